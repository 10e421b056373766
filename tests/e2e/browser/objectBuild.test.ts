// An item edited in a browser (Debian's Chromium, the built application, the simulator on the engine
// interface) by the builder Vorhal: "oedit" opens the short sword in the Build window, its values arrive
// named by the game's catalogue, its attack type and a flag are changed and saved, the game's record and
// a second reading show them, and the panel lists the shop that sells it. Photographed at 1440 x 880.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Page } from 'playwright-core';
import { expect } from 'vitest';
import { typeCommand } from './commandLine';
import { playInBrowser } from './playing';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/forms/', import.meta.url));
mkdirSync(artifacts, { recursive: true });

const test = playInBrowser();

const buildWindow = (page: Page) => page.getByRole('dialog', { name: 'Build', exact: true });

test("edits an item's attack type and flags in the game, and reads them back", async ({
  sim,
  app,
  page,
  pane,
  logIn,
  problems,
}) => {
  await page.setViewportSize({ width: 1440, height: 880 });
  await page.goto(`${app.origin}/`);
  await logIn(pane(), 'Vorhal', 'worldforge');
  const offer = page.getByRole('dialog', { name: 'Save character' });
  await offer.getByRole('button', { name: 'Not now' }).click();
  await page.getByRole('checkbox', { name: 'Build mode' }).check();

  const build = buildWindow(page);
  const attack = build.getByRole('combobox', { name: 'Attack type' });
  await typeCommand(pane('Vorhal'), 'oedit 3022');
  await build.getByRole('heading', { name: 'Object #3022' }).waitFor();
  await expect.poll(() => attack.locator('option:checked').textContent()).toBe('Slash');
  await build.getByText(/^Sold in shop #\d+ by .+ \(#3060\)$/).waitFor();
  await page.screenshot({ path: join(artifacts, 'object-form-game-1440x880.png') });

  await attack.selectOption({ label: 'Pierce' });
  await build.getByRole('button', { name: /^GLOW: / }).click();
  const save = build.getByRole('button', { name: 'Save changes' });
  await save.click();
  await expect.poll(() => save.isDisabled()).toBe(true);
  const saved = sim.game.prototypes.record('obj', 3022, 'engine');
  expect([saved?.['values'], saved?.['extra']]).toEqual([
    [0, 1, 6, 11],
    ['NOMAGE', 'GLOW'],
  ]);

  await build.getByRole('button', { name: 'Close' }).click();
  await build.waitFor({ state: 'detached' });
  await typeCommand(pane('Vorhal'), 'oedit 3022');
  await build.getByRole('heading', { name: 'Object #3022' }).waitFor();
  await expect.poll(() => attack.locator('option:checked').textContent()).toBe('Pierce');
  await expect(build.getByRole('button', { name: /^GLOW: / }).getAttribute('aria-pressed')).resolves.toBe(
    'true',
  );
  expect(problems).toEqual([]);
});
