// The forged loot history in a browser (Debian's Chromium, the built application, the simulator on the engine
// interface) with the implementor Vorhal: the forest's and the cave's mobiles drop forged gear by their zones'
// rules, the Tools menu's "Loot history" opens the window on the newest page of the game's record, "Older
// drops" pages back, "Newest / refresh" returns, and the quality and mobile filters narrow the page as the
// game's record says they should. The window is photographed at 1440 x 880 in test-artifacts/loot-history/
// and audited by axe-core in every theme.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Page } from 'playwright-core';
import { describe, expect } from 'vitest';
import { dropForgedGear } from '../../../sim/game/forge-drops';
import type { Sim } from '../../../sim/sim';
import { auditInThemes, type Theme } from './axeAudit';
import { playInBrowser } from './playing';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/loot-history/', import.meta.url));
mkdirSync(artifacts, { recursive: true });

const test = playInBrowser();

const historyWindow = (page: Page) => page.getByRole('dialog', { name: 'Forged loot history' });
const DROPS = 13;

/** Mobiles of the forest and the cave die `count` times in turn, each dropping gear by its zone's rule. */
function dropGear(sim: Sim, count: number): void {
  const game = sim.game;
  for (const zone of [31, 32])
    game.zoneSettings(zone).forge = { theme: 'verdant', chance: 1000, cap: 'ultra' };
  const victims = [...Array(10).keys()].flatMap((step) =>
    [3101 + step, 3201 + step].flatMap((vnum) => {
      const room = game.world.room(vnum);
      return room ? room.mobs.map((mob) => [mob, room] as const) : [];
    }),
  );
  for (let kill = 0; kill < count; kill++) {
    const [mob, room] = victims[kill % victims.length] ?? [];
    if (mob && room) dropForgedGear(game, mob, room, 'Aldric');
  }
}

/** The rows of the page shown: the first line of each drop's item cell. */
const shownItems = (page: Page) =>
  historyWindow(page)
    .locator('.loot-history-table tbody tr td:nth-child(2) > div:first-child')
    .allTextContents();

describe('the forged loot history in a browser', () => {
  test('opens from the Tools menu on the newest page of the recorded drops', async ({
    sim,
    app,
    page,
    pane,
    logIn,
  }) => {
    dropGear(sim, DROPS);
    const history = sim.game.forge.history;
    expect(history).toHaveLength(DROPS);
    await page.setViewportSize({ width: 1440, height: 880 });
    await page.goto(`${app.origin}/`);
    await logIn(pane(), 'Vorhal', 'worldforge');
    const offer = page.getByRole('dialog', { name: 'Save character' });
    await offer.getByRole('button', { name: 'Not now' }).click();
    await offer.waitFor({ state: 'detached' });
    await page.getByRole('button', { name: 'Tools' }).click();
    await page.getByRole('dialog', { name: 'Tools' }).getByRole('button', { name: 'Loot history' }).click();
    const window = historyWindow(page);
    await window.getByText('10 drops shown, newest first.').waitFor();
    const newest = [...history].reverse().slice(0, 10);
    expect(await shownItems(page)).toEqual(newest.map((row) => `${row.item.name} #${row.item.vnum}`));
    await page.screenshot({ path: join(artifacts, 'loot-history-1440x880.png') });
  });

  test('pages back with "Older drops" and returns with "Newest / refresh"', async ({ page }) => {
    const window = historyWindow(page);
    await window.getByRole('button', { name: 'Older drops' }).click();
    await window.getByText(`${DROPS - 10} drops shown, newest first.`).waitFor();
    expect(await window.getByRole('button', { name: 'Older drops' }).isDisabled()).toBe(true);
    await window.getByRole('button', { name: 'Newest / refresh' }).click();
    await window.getByText('10 drops shown, newest first.').waitFor();
  });

  test('filters by quality and by mobile as the game records them', async ({ sim, page }) => {
    const window = historyWindow(page);
    const history = sim.game.forge.history;
    const quality = history.at(-1)?.item.quality ?? 1;
    const ofQuality = history.filter((row) => row.item.quality === quality).length;
    await window.getByRole('combobox', { name: /^Quality/ }).selectOption(String(quality));
    await window.getByRole('button', { name: 'Apply filters' }).click();
    await window.getByText(`${Math.min(ofQuality, 10)} drops shown, newest first.`).waitFor();
    const mob = history[0]?.mob ?? 0;
    const ofMob = history.filter((row) => row.mob === mob && row.item.quality === quality).length;
    await window.getByRole('spinbutton', { name: /^Mob #/ }).fill(String(mob));
    await window.getByRole('button', { name: 'Apply filters' }).click();
    await expect
      .poll(() => window.locator('.loot-history-results > p').first().textContent())
      .toMatch(ofMob === 0 ? /^0 drops shown/ : new RegExp(`^${Math.min(ofMob, 10)} drops shown`));
    await window.getByRole('combobox', { name: /^Quality/ }).selectOption('');
    await window.getByRole('button', { name: 'Apply filters' }).click();
    const allOfMob = history.filter((row) => row.mob === mob).length;
    await window.getByText(`${Math.min(allOfMob, 10)} drops shown, newest first.`).waitFor();
    const sources = await window
      .locator('.loot-history-table tbody tr td:nth-child(3) > div:first-child')
      .allTextContents();
    expect(new Set(sources)).toEqual(new Set([`${history[0]?.mobName} #${mob}`]));
  });

  test('has no serious or critical accessibility finding in any theme', async ({ app, page }) => {
    const other = await app.context.newPage();
    await other.goto(`${app.origin}/`);
    await page.bringToFront();
    const useTheme = async (theme: Theme) => {
      await other.evaluate((name) => localStorage.setItem('theme', JSON.stringify(name)), theme);
      await expect
        .poll(() => page.evaluate(() => document.documentElement.getAttribute('data-theme')))
        .toBe(theme);
      await page.waitForFunction(() =>
        document.getAnimations().every((animation) => !(animation instanceof CSSTransition)),
      );
    };
    const failures = await auditInThemes('Forged loot history', page, useTheme, artifacts);
    await other.close();
    expect(failures).toEqual([]);
  });

  test('closes on Escape', async ({ page }) => {
    const window = historyWindow(page);
    await window.getByRole('button', { name: 'Newest / refresh' }).focus();
    await page.keyboard.press('Escape');
    await window.waitFor({ state: 'detached' });
  });
});
