// The Build window's views in a browser (Debian's Chromium, the built application, the simulator on the engine
// interface) with the builder Vorhal in build mode: the tab strip, typed zedit, hedit and trigedit opening Zone
// commands, Help and Scripts instead of the game's editors (and assedit Assemblies), the zone map in place of
// the room list, a door reset added, moved up and deleted with the
// simulator's list following each step, and a room opened from Zone commands asking before it replaces an
// edited draft. Zone commands and Help are photographed in test-artifacts/build/ and audited by axe-core in
// every theme.
import { mkdirSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import type { Locator, Page } from 'playwright-core';
import { describe, expect } from 'vitest';
import type { Sim } from '../../../sim/sim';
import { auditInThemes, type Theme } from './axeAudit';
import { typeCommand } from './commandLine';
import { playInBrowser } from './playing';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/build/', import.meta.url));
mkdirSync(artifacts, { recursive: true });

const test = playInBrowser();

const buildWindow = (page: Page) => page.getByRole('dialog', { name: 'Build', exact: true });

/** The Zone commands view's lines as the simulator holds them: letter and target of each. */
const zoneLines = (sim: Sim, zone: number) =>
  (sim.game.world.zoneResets(zone) ?? []).map((row) => `${row.c} ${row.v} ${row.to}`);

/** The lines Vorhal's client has sent the game so far. */
async function sentLines(sim: Sim): Promise<readonly string[]> {
  return sim.recorded(await sim.playing('Vorhal')).lines;
}

const tab = (build: Locator, name: string) => build.getByRole('tab', { name, exact: true });

describe("the Build window's views in a browser", () => {
  test('logs the builder in with build mode on', async ({ app, page, pane, logIn }) => {
    await page.setViewportSize({ width: 1440, height: 880 });
    await page.goto(`${app.origin}/`);
    await logIn(pane(), 'Vorhal', 'worldforge');
    const offer = page.getByRole('dialog', { name: 'Save character' });
    await offer.getByRole('button', { name: 'Not now' }).click();
    await offer.waitFor({ state: 'detached' });
    await page.getByRole('checkbox', { name: 'Build mode' }).check();
  });

  test('opens Zone commands of a zone typed with zedit, with every tab beside them', async ({
    sim,
    page,
    pane,
  }) => {
    await typeCommand(pane('Vorhal'), 'zedit 30');
    const build = buildWindow(page);
    await build.getByRole('heading', { name: 'Zone commands', exact: true }).waitFor();
    await expect(sentLines(sim)).resolves.not.toContain('zedit 30');
    await expect(build.getByRole('tab').allTextContents()).resolves.toEqual([
      'Rooms',
      'Mobs',
      'Objects',
      'Zones',
      'Scripts',
      'Assemblies',
      'Help',
      'Zone commands',
    ]);
    await expect(tab(build, 'Zone commands').getAttribute('aria-selected')).resolves.toBe('true');
  });

  /** Zone 30's commands before the door reset is added. */
  let before: string[] = [];

  test('adds a door reset and moves it up, and the game follows each step', async ({ sim, page }) => {
    const build = buildWindow(page);
    before = zoneLines(sim, 30);
    await build.getByRole('button', { name: '+ Door state reset (D)' }).click();
    const form = build.getByRole('form', { name: /^Add after line/ });
    await form.getByLabel('Room number').fill('3001');
    await form.getByRole('button', { name: 'Add command' }).click();
    await expect.poll(() => zoneLines(sim, 30).length).toBe(before.length + 1);
    const added = zoneLines(sim, 30).at(-1);
    expect(added).toMatch(/^D 3001 /);
    const lines = build.locator('.reset-line');
    await expect.poll(() => lines.count()).toBe(before.length + 1);
    await lines.last().scrollIntoViewIfNeeded();
    await page.screenshot({ path: `${artifacts}zone-commands.png` });
    await lines.last().getByRole('button', { name: 'Move up one line' }).click();
    await expect.poll(() => zoneLines(sim, 30).at(-2)).toBe(added);
  });

  test('asks before a room opened from Zone commands replaces an edited draft', async ({
    sim,
    page,
    pane,
  }) => {
    await typeCommand(pane('Vorhal'), 'redit 3001');
    const build = buildWindow(page);
    await build.getByRole('heading', { name: 'Room #3001' }).waitFor();
    const name = build.getByRole('textbox', { name: 'Name' }).first();
    await name.fill('The Busy Workshop');
    const commands = build.getByRole('button', { name: "This room's zone commands" });
    await commands.click();
    await build.getByRole('heading', { name: 'Zone commands for room #3001' }).waitFor();
    await expect(commands.getAttribute('aria-pressed')).resolves.toBe('true');

    await build.getByTitle('Open this room').first().click();
    const leave = page.getByRole('alertdialog', { name: 'Leave these unsaved edits?' });
    await leave.waitFor();
    await leave.getByRole('button', { name: 'Cancel' }).click();
    await commands.click();
    await build.getByRole('heading', { name: 'Room #3001' }).waitFor();
    await expect(name.inputValue()).resolves.toBe('The Busy Workshop');
    expect(sim.game.prototypes.record('room', 3001, 'engine')?.['name']).not.toBe('The Busy Workshop');
    await build.getByRole('button', { name: 'Undo changes' }).click();
  });

  test('deletes the door reset from the whole zone, and the game has its list as before', async ({
    sim,
    page,
    pane,
  }) => {
    await typeCommand(pane('Vorhal'), 'zedit 30');
    const build = buildWindow(page);
    await build.getByRole('heading', { name: 'Zone commands', exact: true }).waitFor();
    const moved = build.locator('.reset-line').nth(before.length - 1);
    await moved.getByRole('button', { name: 'Delete this command' }).click();
    await expect.poll(() => zoneLines(sim, 30)).toEqual(before);
  });

  test('opens Help typed with hedit and Scripts typed with trigedit', async ({ sim, page, pane }) => {
    const build = buildWindow(page);
    await typeCommand(pane('Vorhal'), 'hedit');
    await build.getByRole('searchbox', { name: 'Search help topics alphabetically' }).waitFor();
    await expect(tab(build, 'Help').getAttribute('aria-selected')).resolves.toBe('true');
    await page.screenshot({ path: `${artifacts}help-view.png` });
    await typeCommand(pane('Vorhal'), 'trigedit');
    await expect.poll(() => tab(build, 'Scripts').getAttribute('aria-selected')).toBe('true');
    await expect(sentLines(sim)).resolves.not.toContain('trigedit');
    await typeCommand(pane('Vorhal'), 'assedit');
    await expect.poll(() => tab(build, 'Assemblies').getAttribute('aria-selected')).toBe('true');
    await expect(sentLines(sim)).resolves.not.toContain('assedit');
    await tab(build, 'Rooms').click();
    await build.locator('.build-rows').waitFor();
  });

  test("draws the zone's map in place of the room list, and goes back to the list", async ({ page }) => {
    const build = buildWindow(page);
    await build.getByRole('button', { name: 'World map' }).click();
    await build.getByText('Select a room to edit it.', { exact: false }).waitFor();
    await page.screenshot({ path: `${artifacts}world-map-view.png` });
    await build.getByRole('button', { name: 'Room list' }).click();
    await build.locator('.build-rows').waitFor();
  });

  test('has no serious or critical accessibility finding with Zone commands or Help open', async ({
    app,
    page,
    pane,
  }) => {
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
    const build = buildWindow(page);
    const failures: string[] = [];
    await typeCommand(pane('Vorhal'), 'zedit 30');
    await build.getByRole('heading', { name: 'Zone commands', exact: true }).waitFor();
    failures.push(...(await auditInThemes('Build window, Zone commands', page, useTheme)));
    await typeCommand(pane('Vorhal'), 'hedit');
    await build.getByRole('searchbox', { name: 'Search help topics alphabetically' }).waitFor();
    failures.push(...(await auditInThemes('Build window, Help', page, useTheme)));
    await other.close();
    expect(failures).toEqual([]);
  });
});
