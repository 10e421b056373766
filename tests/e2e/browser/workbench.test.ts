// The pieces of the interface that the workbench page shows on their own (the builders' editors and
// dialogs), audited by axe-core in every theme and photographed, in Debian's Chromium.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, expect, it } from 'vitest';
import { auditInThemes, fileName, themes } from './axeAudit';
import type { ServedApp } from './servedApp';
import { openWorkbench } from './workbench/servedWorkbench';
import { formShots, pieces } from './workbench/pieces';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/workbench/', import.meta.url));
const formArtifacts = fileURLToPath(new URL('../../../test-artifacts/forms/', import.meta.url));

let app: ServedApp;
let page: Page;
const problems: string[] = [];

beforeAll(async () => {
  ({ app, page } = await openWorkbench({ width: 1440, height: 880 }, problems));
  mkdirSync(artifacts, { recursive: true });
  mkdirSync(formArtifacts, { recursive: true });
});

afterAll(async () => {
  await app?.close();
});

it.each(Object.keys(pieces))(
  '%s has no serious or critical accessibility finding in any theme',
  async (name) => {
    const open = (theme: string) =>
      page.goto(`${app.origin}/index.html?piece=${encodeURIComponent(name)}&theme=${theme}`);
    // Dialogs draw outside the root, on their layer; a piece has drawn once the page shows any text.
    const failures = await auditInThemes(name, page, async (theme) => {
      await open(theme);
      await page.waitForFunction(() => document.body.innerText.trim().length > 0);
    });
    await page.screenshot({ path: join(artifacts, fileName(name)), fullPage: true });
    const shot = Object.hasOwn(formShots, name) ? formShots[name] : undefined;
    if (shot) {
      await open(themes[0]);
      await page.waitForFunction((ready) => document.body.innerText.includes(ready), shot.ready);
      await page.screenshot({ path: join(formArtifacts, shot.file), fullPage: true });
    }
    expect(failures).toEqual([]);
    expect(problems).toEqual([]);
  },
);
