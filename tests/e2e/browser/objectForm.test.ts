// A builder's main path through the object form, in Debian's Chromium on the workbench page: the weapon's
// values arrive from the game's catalogue with its unknown attack type preserved, a new attack type is
// chosen, a flag bit and a stat bonus change the live balance, a chip the engine cannot save stays as it
// is, and the load panel lists where the weapon comes from. The form sends nothing itself; a fixture
// session answers its reads. The page is photographed at the main window's size.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, expect, it } from 'vitest';
import type { ServedApp } from './servedApp';
import { openWorkbench } from './workbench/servedWorkbench';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/forms/', import.meta.url));
const piece = 'Object form: a weapon on the engine interface';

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

it("edits a weapon's values, flags and bonuses and lists where it loads", async () => {
  await page.goto(`${app.origin}/index.html?piece=${encodeURIComponent(piece)}`);
  const attack = page.getByRole('combobox', { name: 'Attack type' });
  await attack.waitFor();
  await page.screenshot({ path: join(artifacts, 'object-form.png') });

  expect(await attack.inputValue()).toBe('14');
  expect(await attack.locator('option:checked').textContent()).toBe(
    'Unknown existing value (14) — preserved',
  );
  await attack.selectOption('3');
  expect(await attack.locator('option', { hasText: 'Unknown existing value' }).count()).toBe(0);

  const balance = page.getByRole('region', { name: 'Live draft balance summary' });
  await page.getByRole('checkbox', { name: 'Frost' }).check();
  await page.getByRole('spinbutton', { name: 'Stat bonus 1 amount' }).fill('5');
  await expect.poll(() => balance.textContent()).toContain('Effective average: 18.5 (including 5 damroll)');

  const locked = page.getByRole('button', { name: /^NOINVIS: / });
  await locked.focus();
  await page.getByRole('tooltip').getByText('This flag is preserved but editing is unavailable.').waitFor();
  await page.keyboard.press('Enter');
  expect(await locked.getAttribute('aria-pressed')).toBe('false');
  await page.getByRole('button', { name: /^NOSELL: / }).click();
  expect(await page.getByRole('button', { name: /^NOSELL: / }).getAttribute('aria-pressed')).toBe('true');

  const loads = page.getByRole('region', { name: 'Where it loads' });
  await loads.getByText('Sold in shop #7 by the weaponsmith (#3005)').waitFor();
  expect(await loads.getByRole('button', { name: 'Zone 41 line 6' }).isDisabled()).toBe(true);
  await page.screenshot({ path: join(artifacts, 'object-form-edited.png'), fullPage: true });
  expect(problems).toEqual([]);
});
