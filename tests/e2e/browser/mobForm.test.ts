// A builder's main path through the mobile form, in Debian's Chromium on the workbench page, over an engine's
// catalogues: the named drops name their items once the game has read them, turning MH1 on asks about its XP
// bonus, dice beyond the engine's limits are marked, and a Forge chance below the smallest step is kept at
// 0.1%. The form sends nothing itself; a game made of fixtures answers the items it reads. The form and the
// XP question are audited by axe-core in every theme and photographed at the main window's size.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, expect, it } from 'vitest';
import { auditInThemes, themes, type Theme } from './axeAudit';
import type { ServedApp } from './servedApp';
import { openWorkbench, showTheme } from './workbench/servedWorkbench';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/forms/', import.meta.url));
const piece = 'Mobile form, level-39 raid boss';

let app: ServedApp;
let page: Page;
const problems: string[] = [];

beforeAll(async () => {
  ({ app, page } = await openWorkbench({ width: 1440, height: 880 }, problems));
  mkdirSync(artifacts, { recursive: true });
});

afterAll(async () => {
  await app?.close();
});

const chip = (flag: string) =>
  page.getByRole('button', { name: new RegExp(`^${flag.replace('!', '\\!')}: `) });
const askAboutMh1 = async () => {
  await chip('MH1').click();
  await chip('MH1').click();
  await page.getByRole('alertdialog', { name: 'MH1 XP bonus?' }).waitFor();
};

async function openIn(theme: Theme) {
  await page.goto(`${app.origin}/index.html?piece=${encodeURIComponent(piece)}&theme=${theme}`);
  await page.getByRole('button', { name: 'a crown of bent nails' }).waitFor();
}

it('edits a raid boss through its main path, with no serious or critical accessibility finding', async () => {
  const inTheme = (theme: Theme) => showTheme(page, theme);
  await openIn(themes[0]);
  const failures = await auditInThemes('Mobile form', page, inTheme, artifacts);
  await askAboutMh1();
  failures.push(...(await auditInThemes('MH1 XP bonus question', page, inTheme, artifacts)));
  expect(failures).toEqual([]);

  await openIn('dark');
  await page.getByRole('button', { name: 'the Ember Warden’s greathelm' }).waitFor();
  // Tall enough for the whole form, so one photograph shows every section of it.
  await page.setViewportSize({ width: 1440, height: 2400 });
  await page.screenshot({ path: join(artifacts, 'mob-form-whole.png') });
  await page.setViewportSize({ width: 1440, height: 880 });

  const experience = page.getByRole('spinbutton', { name: 'Experience' });
  await askAboutMh1();
  await page.getByRole('button', { name: 'Yes' }).click();
  await expect.poll(() => experience.inputValue()).toBe('1125000');
  await expect.poll(() => page.getByRole('alertdialog').count()).toBe(0);

  const damageDice = page.getByRole('spinbutton', { name: 'Damage dice' });
  await damageDice.fill('200');
  await expect.poll(() => damageDice.getAttribute('aria-invalid')).toBe('true');
  await page.getByText('Damage: 230–1830 (avg 1030)').waitFor();

  const chance = page.getByRole('spinbutton', { name: 'Chance %', exact: true });
  await chance.fill('0.04');
  await chance.blur();
  await expect.poll(() => chance.inputValue()).toBe('0.1');

  await page.getByRole('button', { name: 'Add Mythic drop' }).click();
  await page.getByRole('spinbutton', { name: 'Source item #3' }).waitFor();
  expect(problems).toEqual([]);
});
