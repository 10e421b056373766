// The pieces of the interface that the workbench page shows on their own (the builders' editors and
// dialogs), audited by axe-core in every theme and photographed, in Debian's Chromium. Each family of
// pieces is a test file of its own, which calls `auditFamily` with its name.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, inject, it } from 'vitest';
import { auditInThemes, fileName, themes } from '../axeAudit';
import type { ServedApp } from '../servedApp';
import { openWorkbenchPage, serveWorkbench, showTheme } from './servedWorkbench';
import type { PieceFamily } from './pieces';

const artifacts = fileURLToPath(new URL('../../../../test-artifacts/workbench/', import.meta.url));
const formArtifacts = fileURLToPath(new URL('../../../../test-artifacts/forms/', import.meta.url));

/**
 * A browser of its own (its own profile and storage) with one page and the errors that page logged. Each
 * piece is audited in four themes: a family's pieces one after another would take minutes, so two browsers
 * audit them side by side, each piece in whichever browser is free.
 */
interface Lane {
  readonly page: Page;
  readonly problems: string[];
}
const LANES = 2;

/** Declares the audit of every piece of `family`, one test a piece, in the calling test file. */
export function auditFamily(family: PieceFamily): void {
  const formShots = inject('formShots');
  let app: ServedApp;
  const idle: Lane[] = [];
  const waiting: ((lane: Lane) => void)[] = [];

  async function inLane(use: (lane: Lane) => Promise<void>): Promise<void> {
    const lane = idle.pop() ?? (await new Promise<Lane>((resolve) => waiting.push(resolve)));
    try {
      await use(lane);
    } finally {
      const next = waiting.shift();
      if (next) next(lane);
      else idle.push(lane);
    }
  }

  beforeAll(async () => {
    app = await serveWorkbench();
    mkdirSync(artifacts, { recursive: true });
    mkdirSync(formArtifacts, { recursive: true });
    // One after another: each browser's profile folder is named by how many were open before it.
    for (let index = 0; index < LANES; index += 1) {
      const browser = index === 0 ? app.context : await app.openAnotherBrowser();
      const problems: string[] = [];
      idle.push({ page: await openWorkbenchPage(browser, { width: 1440, height: 880 }, problems), problems });
    }
  });

  afterAll(async () => {
    await app?.close();
  });

  it.concurrent.for(inject('workbenchPieces')[family])(
    '%s has no serious or critical accessibility finding in any theme',
    (name, { expect }) =>
      inLane(async ({ page, problems }) => {
        await page.goto(`${app.origin}/index.html?piece=${encodeURIComponent(name)}&theme=${themes[0]}`);
        // Dialogs draw outside the root, on their layer; a piece has drawn once the page shows any text.
        await page.waitForFunction(() => document.body.innerText.trim().length > 0);
        await page.screenshot({ path: join(artifacts, fileName(name)), fullPage: true });
        const shot = Object.hasOwn(formShots, name) ? formShots[name] : undefined;
        if (shot) {
          await page.waitForFunction((ready) => document.body.innerText.includes(ready), shot.ready);
          await page.screenshot({ path: join(formArtifacts, shot.file), fullPage: true });
        }
        const failures = await auditInThemes(name, page, (theme) => showTheme(page, theme));
        expect(failures).toEqual([]);
        expect(problems).toEqual([]);
      }),
  );
}
