// A builder's main path through the named Mythic profile editor, in Debian's Chromium on the workbench page:
// roll a new branch for Superior, use it, stage it onto Exceptional and see Exceptional switch to paired
// stats. The editor sends nothing itself, so no game takes part. Each state with a preview or a panel open is
// audited by axe-core in every theme and photographed.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, expect, it } from 'vitest';
import { auditInThemes, themes, type Theme } from './axeAudit';
import type { ServedApp } from './servedApp';
import { openWorkbench, showTheme } from './workbench/servedWorkbench';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/mythic-profile/', import.meta.url));
const piece = 'Mythic profile editor, paired branches at Superior';

let app: ServedApp;
let page: Page;
const problems: string[] = [];

beforeAll(async () => {
  // Tall enough for the whole editor, so a photograph shows every part of it.
  ({ app, page } = await openWorkbench({ width: 1280, height: 2600 }, problems));
  mkdirSync(artifacts, { recursive: true });
});

afterAll(async () => {
  await app?.close();
});

const previewNewBranch = async () => {
  await page.getByRole('button', { name: 'Randomize branch' }).click();
  await page.getByRole('region', { name: 'Superior branch preview' }).waitFor();
};
const openProjection = async () => {
  await page.getByRole('button', { name: 'Use this branch' }).click();
  await page.getByRole('button', { name: 'Apply to higher qualities' }).click();
  await page.getByRole('region', { name: 'Apply branches from Superior' }).waitFor();
};

it('rolls a branch, stages it onto Exceptional, and has no serious or critical accessibility finding', async () => {
  const inTheme = (theme: Theme) => showTheme(page, theme);
  await page.goto(`${app.origin}/index.html?piece=${encodeURIComponent(piece)}&theme=${themes[0]}`);
  await page.getByRole('tab', { name: /^Superior / }).waitFor();
  await previewNewBranch();
  const failures = await auditInThemes('Superior branch preview', page, inTheme, artifacts);
  await openProjection();
  failures.push(...(await auditInThemes('Apply branches from Superior', page, inTheme, artifacts)));
  expect(failures).toEqual([]);

  const preview = page.getByRole('region', { name: 'Apply branches from Superior' });
  const rolled = await page.getByRole('combobox', { name: 'Third stat' }).inputValue();
  await preview.getByText('Exceptional destination').click();
  await preview.getByRole('button', { name: 'Stage selected qualities' }).click();
  await expect.poll(() => preview.count()).toBe(0);

  await page.getByRole('tab', { name: /^Exceptional / }).click();
  await page.getByText('All 1 branch paths').waitFor();
  expect(await page.getByRole('combobox', { name: 'Third stat' }).inputValue()).toBe(rolled);
  await page.screenshot({ path: join(artifacts, 'Exceptional after staging.png') });
  expect(problems).toEqual([]);
});
