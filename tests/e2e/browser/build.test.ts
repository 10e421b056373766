// Building in a browser (Debian's Chromium, the built application, the simulator on the engine interface)
// with the builder Vorhal: build mode on, the Tools menu's "Build" opens the Build window with nothing picked,
// typed edit commands open it instead of the game's editors while the rest still reach the game; a mobile's
// flag, dice and Forge rule are edited and saved, and the game's record and a second reading show them;
// leaving unsaved edits asks first; a room's exits say how they pair, and its new name shows when Vorhal looks;
// a click on a reference in the game text opens what it names, and a right click travels there; a room the
// game says does not exist is made only once the builder agrees. The three
// forms are photographed at 1440 x 880 in test-artifacts/build/ and audited by axe-core in every theme.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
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

/** A flag chip of the open form; its accessible name starts with the flag. */
const flag = (build: Locator, name: string) => build.getByRole('button', { name: new RegExp(`^${name}: `) });

/** Saves the open draft and waits until the game has taken it and the form has read it back. */
async function saveDraft(build: Locator): Promise<void> {
  const save = build.getByRole('button', { name: 'Save changes' });
  await save.click();
  await expect.poll(() => save.isDisabled()).toBe(true);
  await expect.poll(() => build.getByRole('button', { name: 'Saving…' }).count()).toBe(0);
}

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
    await play(vorhal, 'trigedit new', "Huh? Type 'help' for the list of commands.");
    await expect(sentLines(sim)).resolves.toContain('trigedit new');
  });

  test('opens the Build window from the Tools menu with nothing picked yet', async ({ page }) => {
    await page.getByRole('button', { name: 'Tools' }).click();
    await page
      .getByRole('dialog', { name: 'Tools' })
      .getByRole('button', { name: 'Build', exact: true })
      .click();
    const build = buildWindow(page);
    await build
      .getByText('Pick something on the left to edit it, or make a new one.', { exact: false })
      .waitFor();
    await build.getByRole('button', { name: 'Close' }).click();
    await build.waitFor({ state: 'detached' });
  });

  test('opens the Build window on a mobile typed with medit, without telling the game', async ({
    sim,
    page,
    pane,
  }) => {
    await typeCommand(pane('Vorhal'), 'medit 3063');
    await buildWindow(page).getByRole('heading', { name: 'Mob #3063' }).waitFor();
    await expect(sentLines(sim)).resolves.not.toContain('medit 3063');
  });

  test('saves a flag, dice and a Forge rule into the game, and shows them when the mobile opens again', async ({
    sim,
    page,
    pane,
  }) => {
    const build = buildWindow(page);
    await flag(build, 'MEM').click();
    await build.getByRole('spinbutton', { name: 'Hit points bonus' }).fill('75');
    await build.getByRole('checkbox', { name: /This mob has its own rule/ }).check();
    await build
      .getByRole('group', { name: 'Forged drops from this mob' })
      .getByLabel('Chance %')
      .fill('12.5');
    await saveDraft(build);
    const saved = sim.game.prototypes.record('mob', 3063, 'engine');
    expect([
      saved?.['flags'],
      saved?.['hitdice'],
      (saved?.['forge'] as { chance?: number } | null)?.chance,
    ]).toEqual([['ISNPC', 'SNTNL', 'MEM'], [15, 10, 75], 125]);
    // The picture shows the edited flags, dice and Forge rule.
    await flag(build, 'MEM').scrollIntoViewIfNeeded();
    await page.screenshot({ path: join(artifacts, 'mob-form-1440x880.png') });

    // A second reading, in a window that starts afresh.
    await build.getByRole('button', { name: 'Close' }).click();
    await build.waitFor({ state: 'detached' });
    await typeCommand(pane('Vorhal'), 'medit 3063');
    await build.getByRole('heading', { name: 'Mob #3063' }).waitFor();
    await expect(flag(build, 'MEM').getAttribute('aria-pressed')).resolves.toBe('true');
    await expect(build.getByRole('spinbutton', { name: 'Hit points bonus' }).inputValue()).resolves.toBe(
      '75',
    );
    await expect(
      build.getByRole('checkbox', { name: /This mob has its own rule/ }).isChecked(),
    ).resolves.toBe(true);
  });

  test('asks before a typed command leaves unsaved edits, and keeps them when the builder cancels', async ({
    sim,
    page,
    pane,
  }) => {
    const build = buildWindow(page);
    await flag(build, 'SCAV').click();
    await typeCommand(pane('Vorhal'), 'oedit 3022');
    const leave = page.getByRole('alertdialog', { name: 'Leave these unsaved edits?' });
    await leave
      .getByText('Your draft has not been saved. Cancel to keep editing or Save changes first.')
      .waitFor();
    await leave.getByRole('button', { name: 'Cancel' }).click();
    await leave.waitFor({ state: 'detached' });
    await expect(flag(build, 'SCAV').getAttribute('aria-pressed')).resolves.toBe('true');
    await expect(build.getByRole('heading', { name: 'Mob #3063' }).count()).resolves.toBe(1);

    await typeCommand(pane('Vorhal'), 'oedit 3022');
    await leave.getByRole('button', { name: 'Discard edits and continue' }).click();
    await build.getByRole('heading', { name: 'Object #3022' }).waitFor();
    expect(sim.game.prototypes.record('mob', 3063, 'engine')?.['flags']).not.toContain('SCAV');
    await page.screenshot({ path: join(artifacts, 'object-form-1440x880.png') });
  });

  test('opens the room a reference in the game text names, with how its exits pair', async ({
    page,
    pane,
  }) => {
    const vorhal = pane('Vorhal');
    await play(vorhal, 'look', 'The Workshop');
    await gameText(vorhal).locator('[data-ref="room:1201"]').last().click();
    const build = buildWindow(page);
    await build.getByRole('heading', { name: 'Room #1201' }).waitFor();
    const directions = build.getByRole('group', { name: 'Directions' });
    await directions.getByRole('button', { name: /#1202$/ }).click();
    await build.getByText('east · Two-way matched · The Storeroom').waitFor();
    await directions.getByRole('button', { name: /#1200$/ }).click();
    await build.getByText('west · Two-way matched · The God Complex').waitFor();
    await page.screenshot({ path: join(artifacts, 'room-form-1440x880.png') });

    // A new name the game shows to whoever looks.
    await build.getByRole('textbox', { name: 'Name', exact: true }).fill('The Drafting Workshop');
    await saveDraft(build);
    await play(vorhal, 'look', 'The Drafting Workshop');
  });

  test('asks before making a room the game says does not exist, and makes it only on "Create"', async ({
    sim,
    page,
    pane,
  }) => {
    const build = buildWindow(page);
    const ask = page.getByRole('alertdialog', { name: 'Create room #1250?' });
    await typeCommand(pane('Vorhal'), 'redit 1250');
    await ask.getByText('Room 1250 does not exist.').waitFor();
    await ask.getByRole('button', { name: 'Cancel' }).click();
    await ask.waitFor({ state: 'detached' });
    expect(sim.game.prototypes.record('room', 1250, 'engine')).toBeUndefined();

    // The same request again only brings the window forward; a new one asks afresh.
    await typeCommand(pane('Vorhal'), 'redit 1201');
    await build.getByRole('heading', { name: 'Room #1201' }).waitFor();
    await typeCommand(pane('Vorhal'), 'redit 1250');
    await ask.getByRole('button', { name: 'Create' }).click();
    await build.getByRole('heading', { name: 'Room #1250' }).waitFor();
    await build.getByText('Created room #1250.').waitFor();
    expect(sim.game.prototypes.record('room', 1250, 'engine')).toBeDefined();
  });

  test('has no serious or critical accessibility finding with any of the three forms open', async ({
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
    const failures: string[] = [];
    for (const [command, heading] of [
      ['medit 3063', 'Mob #3063'],
      ['oedit 3022', 'Object #3022'],
      ['redit 1201', 'Room #1201'],
    ]) {
      await typeCommand(pane('Vorhal'), command);
      await buildWindow(page).getByRole('heading', { name: heading }).waitFor();
      failures.push(...(await auditInThemes(`Build window, ${heading}`, page, useTheme)));
    }
    await other.close();
    expect(failures).toEqual([]);
  });

  test('travels to a referenced room with a right click', async ({ sim, pane }) => {
    const vorhal = pane('Vorhal');
    await play(vorhal, 'goto 3001', 'Varnholt Town Square');
    await play(vorhal, 'goto 1201', 'The Drafting Workshop');
    expect(roomOf(sim)).toBe(1201);
    const square = gameText(vorhal).locator('[data-ref="room:3001"]').first();
    await square.click({ button: 'right' });
    await vorhal.locator('.travel-notice').getByText('You travel to Varnholt Town Square.').waitFor();
    expect(roomOf(sim)).toBe(3001);
  });
});
