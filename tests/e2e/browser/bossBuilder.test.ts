// The Boss Builder in a browser (Debian's Chromium, the built application, the simulator on the engine
// interface) with the implementor Vorhal: a mobile typed with medit opens in the Build window, its special
// procedures open the Boss Builder, a random fight for six characters is generated and added to the draft,
// and once the mobile is saved the game's record holds the very fight the game generated for the seed the
// client sent. The Boss Builder is photographed at 1440 x 880 in test-artifacts/bosses/.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Locator, Page } from 'playwright-core';
import { describe, expect } from 'vitest';
import { generateFight } from '../../../sim/game/boss-fights';
import type { Sim } from '../../../sim/sim';
import { typeCommand } from './commandLine';
import { playInBrowser } from './playing';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/bosses/', import.meta.url));
mkdirSync(artifacts, { recursive: true });

const test = playInBrowser();

const MOB = 3062;
const buildWindow = (page: Page) => page.getByRole('dialog', { name: 'Build', exact: true });
const bossBuilder = (page: Page) => page.getByRole('dialog', { name: `Boss Builder · Mob #${MOB}` });

/** The seed of the last random fight Vorhal's client asked the game for. */
async function lastFightSeed(sim: Sim): Promise<number | undefined> {
  const frames = sim.recorded(await sim.playing('Vorhal')).frames;
  const asked = frames
    .map((frame) => frame.value as { method?: string; params?: { seed?: number } } | undefined)
    .filter((value) => value?.method === 'Builder.BossBuilder.GenerateFight');
  return asked.at(-1)?.params?.seed;
}

/** The procedure names of the rows the builder keeps checked, in order. */
const checkedNames = (builder: Locator) =>
  builder
    .locator('.boss-row')
    .evaluateAll((rows) =>
      rows
        .filter((row) => row.querySelector<HTMLInputElement>('.boss-row__head input')?.checked)
        .map((row) => row.querySelector('code')?.textContent ?? ''),
    );

describe('the Boss Builder in a browser', () => {
  test('opens a mobile typed with medit in the Build window', async ({ app, page, pane, logIn }) => {
    await page.setViewportSize({ width: 1440, height: 880 });
    await page.goto(`${app.origin}/`);
    await logIn(pane(), 'Vorhal', 'worldforge');
    const offer = page.getByRole('dialog', { name: 'Save character' });
    await offer.getByRole('button', { name: 'Not now' }).click();
    await offer.waitFor({ state: 'detached' });
    await page.getByRole('checkbox', { name: 'Build mode' }).check();
    await typeCommand(pane('Vorhal'), `medit ${MOB}`);
    await buildWindow(page)
      .getByRole('heading', { name: `Mob #${MOB}` })
      .waitFor();
  });

  test('generates a fight for six characters and adds it to the draft', async ({ sim, page }) => {
    await buildWindow(page).getByRole('button', { name: '⚔ Boss Builder' }).click();
    const builder = bossBuilder(page);
    await builder.getByText('Brother Aldwin').waitFor();
    // The shared default list arrives and adds its procedures as unchecked rows.
    await expect.poll(() => builder.getByText('Loading shared Boss Builder settings…').count()).toBe(0);
    await expect.poll(() => builder.locator('.boss-row').count()).toBeGreaterThan(0);
    expect(await checkedNames(builder)).toEqual([]);

    await builder.getByRole('button', { name: 'Generate random 6-char fight' }).click();
    await builder.getByRole('status').getByText('6-character fight loaded', { exact: false }).waitFor();
    const seed = await lastFightSeed(sim);
    expect(seed).toBeTypeOf('number');
    const fight = generateFight(Math.min(39, 6 * 3), 6, seed as number);
    if (typeof fight === 'string') throw new Error(fight);
    expect(await checkedNames(builder)).toEqual(fight.entries.map((entry) => entry[0]));
    await page.screenshot({ path: join(artifacts, 'boss-builder-generated-1440x880.png') });

    await builder.getByRole('button', { name: 'Add All' }).click();
    await builder.waitFor({ state: 'detached' });
  });

  test('saves the fight with the mobile, and the game holds the fight it generated', async ({
    sim,
    page,
  }) => {
    const build = buildWindow(page);
    const save = build.getByRole('button', { name: 'Save changes' });
    await save.click();
    await expect.poll(() => save.isDisabled()).toBe(true);
    await expect.poll(() => build.getByRole('button', { name: 'Saving…' }).count()).toBe(0);
    const seed = await lastFightSeed(sim);
    const fight = generateFight(Math.min(39, 6 * 3), 6, seed as number);
    if (typeof fight === 'string') throw new Error(fight);
    const saved = sim.game.prototypes.record('mob', MOB, 'engine')?.['specs'] as
      { list?: unknown } | undefined;
    expect(saved?.list).toEqual(fight.entries);
    // The saved list is what the Boss Builder shows when it opens again.
    await build.getByRole('button', { name: '⚔ Boss Builder' }).click();
    const builder = bossBuilder(page);
    await expect.poll(() => checkedNames(builder)).toEqual(fight.entries.map((entry) => entry[0]));
    await builder.getByRole('button', { name: 'Encounter archetypes' }).click();
    await builder.getByRole('heading', { name: 'War Brute' }).waitFor();
    await page.screenshot({ path: join(artifacts, 'boss-builder-archetypes-1440x880.png') });
    await builder.getByRole('button', { name: 'Close', exact: true }).click();
    await builder.waitFor({ state: 'detached' });
  });
});
