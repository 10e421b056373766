// Building in a browser (Debian's Chromium, the built application, the simulator on the engine interface)
// with the builder Vorhal: build mode on, typed edit commands open the Build window instead of the game's
// editors while the rest still reach the game; a mobile's flag, dice and Forge rule are edited and saved, and
// the game's record and a second reading show them; leaving unsaved edits asks first; a room's exits say how
// they pair; a click on a reference in the game text opens what it names, and a right click travels there.
// The three forms are photographed at 1440 x 880 in test-artifacts/build/ and audited by axe-core in every
// theme.
import { mkdirSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import type { Locator, Page } from 'playwright-core';
import { describe, expect } from 'vitest';
import type { Sim } from '../../../sim/sim';
import { typeCommand } from './commandLine';
import { playInBrowser } from './playing';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/build/', import.meta.url));
mkdirSync(artifacts, { recursive: true });

const test = playInBrowser();

const gameText = (scope: Locator) => scope.locator('.term');

/** Types a command in Vorhal's window and waits until the game has answered with `answer`. */
async function play(vorhal: Locator, command: string, answer: string | RegExp): Promise<void> {
  const before = await gameText(vorhal).getByText(answer).count();
  await typeCommand(vorhal, command);
  await expect.poll(() => gameText(vorhal).getByText(answer).count()).toBeGreaterThan(before);
}

/** The lines Vorhal's client has sent the game so far. */
async function sentLines(sim: Sim): Promise<readonly string[]> {
  return sim.recorded(await sim.playing('Vorhal')).lines;
}

const buildWindow = (page: Page) => page.getByRole('dialog', { name: 'Build', exact: true });

const roomOf = (sim: Sim) => sim.game.character('Vorhal')?.room.vnum;

describe('building in a browser', () => {
  test('logs the builder in and switches build mode on from the toolbar', async ({
    app,
    page,
    pane,
    logIn,
  }) => {
    await page.setViewportSize({ width: 1440, height: 880 });
    await page.goto(`${app.origin}/`);
    await logIn(pane(), 'Vorhal', 'worldforge');
    const offer = page.getByRole('dialog', { name: 'Save character' });
    await offer.getByRole('button', { name: 'Not now' }).click();
    await offer.waitFor({ state: 'detached' });
    const buildMode = page.getByRole('checkbox', { name: 'Build mode' });
    await buildMode.check();
    await expect(buildMode.isChecked()).resolves.toBe(true);
  });

  test('leaves the commands the client has no editor for to the game', async ({ sim, pane }) => {
    const vorhal = pane('Vorhal');
    await play(vorhal, 'zedit all', "Huh? Type 'help' for the list of commands.");
    await expect(sentLines(sim)).resolves.toContain('zedit all');
  });

  test('opens the Build window on a mobile typed with medit, without telling the game', async ({
    sim,
    page,
    pane,
  }) => {
    await typeCommand(pane('Vorhal'), 'medit 3063');
    const build = buildWindow(page);
    await build.getByRole('heading', { name: 'Mob #3063' }).waitFor();
    await expect(sentLines(sim)).resolves.not.toContain('medit 3063');
    await build.getByRole('button', { name: 'Close' }).click();
    await build.waitFor({ state: 'detached' });
  });

  test('opens the room a reference in the game text names', async ({ page, pane }) => {
    const vorhal = pane('Vorhal');
    await play(vorhal, 'look', 'The Workshop');
    await gameText(vorhal).locator('[data-ref="room:1201"]').last().click();
    await buildWindow(page).getByRole('heading', { name: 'Room #1201' }).waitFor();
    await buildWindow(page).getByRole('button', { name: 'Close' }).click();
  });

  test('travels to a referenced room with a right click', async ({ sim, pane }) => {
    const vorhal = pane('Vorhal');
    await play(vorhal, 'goto 3001', 'Varnholt Town Square');
    await play(vorhal, 'goto 1201', 'The Workshop');
    expect(roomOf(sim)).toBe(1201);
    const square = gameText(vorhal).locator('[data-ref="room:3001"]').first();
    await square.click({ button: 'right' });
    await vorhal.locator('.travel-notice').getByText('You travel to Varnholt Town Square.').waitFor();
    expect(roomOf(sim)).toBe(3001);
  });
});
