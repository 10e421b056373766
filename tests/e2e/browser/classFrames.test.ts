// A bard and a monk in a browser (Debian's Chromium, the built application, the simulator on the engine
// interface): the bard's songs on its party frame, started with a click and ended with a right click, and
// the monk's ki filling its pane's meter and its frame's pips as its blows land, in its discipline, and a
// paladin's guardian and a druid's spirit called from their frames; then, in a second main window, a ninja's
// shadow points and clone, an antipaladin's demon, and a mage's wand and channelled spell.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Locator, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { startSim, type Sim } from '../../../sim/sim';
import { collectPageErrors, serveApp, type ServedApp } from './servedApp';
import { typeCommand } from './commandLine';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/browser-class-frames/', import.meta.url));

let sim: Sim;
let app: ServedApp;
let page: Page;
const problems: string[] = [];

const pane = (name: string) =>
  page.locator('section.pane', { has: page.locator('.pane-name', { hasText: name }) });
const partyFrame = (name: string) =>
  page.locator('.dock-party .unit', { has: page.locator('.unit-name', { hasText: name }) });

async function logIn(scope: Locator, name: string, password: string): Promise<void> {
  await scope.getByText('By what name do you wish to be known?').waitFor();
  await typeCommand(scope, name);
  await scope.locator('input[type="password"].cmd').waitFor();
  await typeCommand(scope, password);
  await pane(name).locator('.pane-class').waitFor();
}

/** Logs a new character in to the window's next slot, where it walks (`path`) to the leader and joins its group. */
async function joinGroup(
  leader: string,
  name: string,
  password: string,
  slot: number,
  path = '',
): Promise<void> {
  await page.getByRole('button', { name: 'Add or connect character' }).click();
  await page
    .getByRole('dialog', { name: 'Choose character' })
    .getByRole('button', { name: 'New character', exact: true })
    .click();
  await logIn(page.locator('section.pane').nth(slot), name, password);
  await typeCommand(pane(name), `${path}follow ${leader.toLowerCase()}`);
  await sim.until(() => sim.game.character(name)?.leader?.name === leader);
  await typeCommand(pane(leader), `group ${name.toLowerCase()}`);
  await partyFrame(name).waitFor();
}

async function snapshot(name: string, width: number, height: number): Promise<void> {
  await page.setViewportSize({ width, height });
  await page.screenshot({ path: join(artifacts, `${name}-${width}x${height}.png`) });
}

beforeAll(async () => {
  mkdirSync(artifacts, { recursive: true });
  sim = await startSim({ telnetPort: 0, enginePort: 0, roundMs: 0 });
  app = await serveApp(sim.engineUrl, { build: inject('servedBuild') });
  page = await app.context.newPage();
  await page.setViewportSize({ width: 1440, height: 880 });
  collectPageErrors(page, problems);
});

afterAll(async () => {
  await app?.close();
  await sim?.stop();
});

describe('a bard and a monk in the party frames', () => {
  it('plays and ends the bard’s songs from its frame', async () => {
    await page.goto(`${app.origin}/`);
    await logIn(page.locator('section.pane').first(), 'Brannoc', 'harmony');
    await page
      .getByRole('dialog', { name: 'Save character' })
      .getByRole('button', { name: 'Not now' })
      .click();
    await page.getByRole('button', { name: 'Add or connect character' }).click();
    await page
      .getByRole('dialog', { name: 'Choose character' })
      .getByRole('button', { name: 'New character', exact: true })
      .click();
    await logIn(page.locator('section.pane').nth(1), 'Kesh', 'stillwater');
    await typeCommand(pane('Kesh'), 'follow brannoc');
    await typeCommand(pane('Brannoc'), 'group kesh');
    await partyFrame('Kesh').waitFor();

    const brannoc = await sim.playing('Brannoc');
    const songs = partyFrame('Brannoc').getByRole('group', { name: "Brannoc's combat harmonies" });
    const march = songs.getByRole('button', { name: 'war march' });
    await expect(march.getAttribute('title')).resolves.toBe('war march · Click to play · Right-click to end');
    await march.click();
    await sim.until(() => sim.recorded(brannoc).lines.includes("play 'war march'"));
    await expect.poll(() => march.getAttribute('aria-pressed')).toBe('true');
    await expect(march.getAttribute('title')).resolves.toBe('war march · Playing · Right-click to end');
    await march.click({ button: 'right' });
    await sim.until(() => sim.recorded(brannoc).lines.includes('end war march'));
    await expect.poll(() => march.getAttribute('aria-pressed')).toBe('false');
    expect(sim.recorded(brannoc).lines.filter((line) => line.startsWith('play'))).toEqual([
      "play 'war march'",
    ]);
  });

  it("fills the monk's ki as its blows land, in its pane and on its frame", async () => {
    await typeCommand(pane('Kesh'), 'discipline flow');
    await expect.poll(() => partyFrame('Kesh').locator('.unit-line').textContent()).toBe('Monk · flow');
    const meter = pane('Kesh').locator('.vitals .ki-meter');
    await expect(meter.getAttribute('aria-label')).resolves.toBe('ki 0 of 5');

    await typeCommand(pane('Brannoc'), 'north;north;north');
    await sim.until(() => sim.game.character('Kesh')?.room.vnum === 3101);
    const room = sim.game.world.room(3101);
    const monk = sim.game.character('Kesh');
    await typeCommand(pane('Kesh'), 'kill rabbit');
    // The rounds below pass at once: the fight must have begun before them.
    await sim.until(() => (monk?.fighting ?? null) !== null);
    for (let round = 0; round < 30 && (monk?.ki ?? 0) < 2 && (room?.mobs.length ?? 0) > 0; round += 1)
      sim.advance(1);
    const ki = monk?.ki ?? 0;
    expect(ki).toBeGreaterThan(0);
    await expect.poll(() => meter.getAttribute('aria-label')).toBe(`ki ${ki} of 5`);
    await expect(meter.getAttribute('title')).resolves.toBe(`flow: ki ${ki}/5`);
    await expect(partyFrame('Kesh').locator('.ki-meter .pip.lit').count()).resolves.toBe(ki);
    await snapshot('bard-and-monk', 1440, 880);
    await snapshot('bard-and-monk', 720, 480);
    expect(problems).toEqual([]);
  });

  it("calls a paladin's guardian and a druid's spirit from their frames", async () => {
    await page.setViewportSize({ width: 1440, height: 880 });
    await joinGroup('Brannoc', 'Oswin', 'dawnlight', 2, 'north;north;north;');
    await joinGroup('Brannoc', 'Fenna', 'greenwood', 3, 'north;north;north;');

    const oswin = await sim.playing('Oswin');
    const angel = partyFrame('Oswin').locator('.companion');
    await expect(angel.getAttribute('title')).resolves.toBe('Click to summon your guardian');
    await angel.click();
    await sim.until(() => sim.recorded(oswin).lines.includes("cast 'guardian angel'"));
    await expect.poll(() => angel.getAttribute('title')).toBe('Guardian summoned');
    await expect(angel.textContent()).resolves.toBe('Angel');

    const fenna = await sim.playing('Fenna');
    const spirit = partyFrame('Fenna').locator('.companion');
    await expect(spirit.getAttribute('title')).resolves.toBe('Click to call your spirit companion');
    await spirit.click();
    await sim.until(() => sim.recorded(fenna).lines.includes('spiritbond'));
    await expect.poll(() => spirit.textContent()).toBe('Spirit 100%');
    await expect(spirit.getAttribute('title')).resolves.toBe('a spirit wolf: 100%');
    await partyFrame('Fenna').scrollIntoViewIfNeeded();
    await snapshot('guardian-and-spirit', 1440, 880);
    await snapshot('guardian-and-spirit', 720, 480);
    expect(problems).toEqual([]);
  });
});

describe('a ninja, an antipaladin and a mage with a wand in the party frames', () => {
  it("shows the ninja's shadow points and clone, calls the antipaladin's demon, and follows the wand and a channel", async () => {
    // A second main window of its own: the first one already plays four characters.
    page = await app.context.newPage();
    await page.setViewportSize({ width: 1440, height: 880 });
    collectPageErrors(page, problems);
    await page.goto(`${app.origin}/`);
    await logIn(page.locator('section.pane').first(), 'Morgrath', 'bloodoath');
    await page
      .getByRole('dialog', { name: 'Save character' })
      .getByRole('button', { name: 'Not now' })
      .click();
    await joinGroup('Morgrath', 'Ryo', 'nightfall', 1);
    await joinGroup('Morgrath', 'Ilse', 'hoarfrost', 2);

    // The ninja's mana is its shadow points, in its pane and on its frame; its clone is a buff like any other.
    await pane('Ryo').getByRole('group', { name: 'Health, shadow points and movement' }).waitFor();
    const ryo = sim.game.character('Ryo');
    await expect
      .poll(() => partyFrame('Ryo').locator('.unit-bar.mana').getAttribute('title'))
      .toBe(`Shadow points ${ryo?.mana}/${ryo?.maxMana}`);
    await typeCommand(pane('Ryo'), 'clone');
    await expect.poll(() => partyFrame('Ryo').locator('.buff-chip.on', { hasText: 'clone' }).count()).toBe(1);
    await expect
      .poll(() => partyFrame('Ryo').locator('.unit-bar.mana').getAttribute('title'))
      .toBe(`Shadow points ${ryo?.mana}/${ryo?.maxMana}`);

    // The antipaladin's guardian is a demon, called from its frame.
    const morgrath = await sim.playing('Morgrath');
    const demon = partyFrame('Morgrath').locator('.companion');
    await expect(demon.textContent()).resolves.toBe('Demon');
    await expect(demon.getAttribute('title')).resolves.toBe('Click to summon your guardian');
    await demon.click();
    await sim.until(() => sim.recorded(morgrath).lines.includes("cast 'infernal pact'"));
    await expect.poll(() => demon.getAttribute('title')).toBe('Guardian summoned');

    // The mage's wand and its channel, in its pane's block and on its frame, round by round.
    const block = pane('Ilse').locator('.mage-block');
    const line = partyFrame('Ilse').locator('.unit-line');
    await expect(block.textContent()).resolves.toBe('Mage');
    await typeCommand(pane('Ilse'), 'hold wand');
    await expect.poll(() => block.textContent()).toBe('MageWand');
    await expect.poll(() => line.textContent()).toBe('Magic User · Wand');

    await typeCommand(pane('Morgrath'), 'north;north;north');
    await sim.until(() => sim.game.character('Ilse')?.room.vnum === 3101);
    const room = sim.game.world.room(3101);
    for (let round = 0; round < 60 && (room?.mobs.length ?? 0) === 0; round += 1) sim.advance(1);
    const rabbit = room?.mobs[0];
    if (rabbit === undefined) throw new Error('No rabbit came back to the forest edge.');
    rabbit.hp = 1000;
    await typeCommand(pane('Ilse'), "cast 'ice storm' rabbit");
    await expect.poll(() => block.getAttribute('title')).toBe('Channeling · 3 rounds remaining');
    await expect(block.textContent()).resolves.toBe('MageWandChannel 3');
    await expect.poll(() => line.textContent()).toBe('Magic User · Wand · Channel 3');
    sim.advance(1);
    await expect.poll(() => block.getAttribute('title')).toBe('Channeling · 2 rounds remaining');
    await expect.poll(() => line.textContent()).toBe('Magic User · Wand · Channel 2');
    await snapshot('ninja-antipaladin-mage', 1440, 880);
    await snapshot('ninja-antipaladin-mage', 720, 480);
    await page.setViewportSize({ width: 1440, height: 880 });

    // Anything else the mage does breaks the channel.
    await typeCommand(pane('Ilse'), 'score');
    await expect.poll(() => block.getAttribute('title')).toBe('Mage');
    await expect(line.textContent()).resolves.toBe('Magic User · Wand');
    expect(problems).toEqual([]);
  });
});
