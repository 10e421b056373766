// A group fight in a browser (Debian's Chromium, the built application, the simulator on the engine
// interface): two grouped characters in the party frames with live vitals, the mob in the room dock, a buff
// chip that casts from the right character, a fading buff, chat heard by both characters once, a chat line
// that holds the separator, floating numbers, the meters and the gold rate, and the chat in its own window
// with a tell arriving there and an answer typed there.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Locator, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { startSim, type Sim } from '../../../sim/sim';
import { clickClosingWindow, collectPageErrors, serveApp, type ServedApp } from './servedApp';
import { typeCommand } from './commandLine';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/browser-panels/', import.meta.url));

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

/** Resolves once both characters' windows show `line`, sent after everything the game sent them so far. */
async function handledByBoth(line: string): Promise<void> {
  for (const name of ['Aldric', 'Mirelle']) sim.inject(await sim.playing(name), { line });
  for (const name of ['Aldric', 'Mirelle']) await pane(name).getByText(line).last().waitFor();
}

const roomOf = (name: string) => sim.game.character(name)?.room.vnum;

async function snapshot(name: string, width: number, height: number): Promise<void> {
  await page.setViewportSize({ width, height });
  await page.screenshot({ path: join(artifacts, `${name}-${width}x${height}.png`) });
}

/** The sum of the bracketed amounts in a pane's lines where `who` hits the rabbit. */
async function dealtInText(name: string, line: RegExp): Promise<number> {
  const text = (await pane(name).locator('.term').textContent()) ?? '';
  return [...text.matchAll(line)].reduce((sum, match) => sum + Number(match[1]), 0);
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

describe('a group fight with the side panel, chat and overlay', () => {
  it('shows two grouped characters in the party frames and the mob in the room dock', async () => {
    await page.goto(`${app.origin}/`);
    await page.evaluate(() =>
      localStorage.setItem(
        'prefs.v1',
        JSON.stringify({ chatInput: true, combatHud: { enabled: true, scrolling: true } }),
      ),
    );
    await page.reload();
    await logIn(page.locator('section.pane').first(), 'Aldric', 'greatsword');
    await page
      .getByRole('dialog', { name: 'Save character' })
      .getByRole('button', { name: 'Not now' })
      .click();

    await page.getByRole('button', { name: 'Add or connect character' }).click();
    await page
      .getByRole('dialog', { name: 'Choose character' })
      .getByRole('button', { name: 'New character', exact: true })
      .click();
    await logIn(page.locator('section.pane').nth(1), 'Mirelle', 'sunlight');

    await typeCommand(pane('Mirelle'), 'east;east;follow aldric');
    await sim.until(() => roomOf('Mirelle') === 3001);
    await typeCommand(pane('Aldric'), 'group mirelle');
    await partyFrame('Mirelle').waitFor();
    await typeCommand(pane('Aldric'), 'north;north;north');
    await sim.until(() => roomOf('Mirelle') === 3101 && roomOf('Aldric') === 3101);

    await expect(page.locator('.dock-party .unit').count()).resolves.toBe(2);
    await expect.poll(() => partyFrame('Aldric').getAttribute('title')).toMatch(/^Aldric: \d+\/\d+ hp$/);
    await expect(partyFrame('Aldric').locator('.unit-line').textContent()).resolves.toBe('Tank · Warrior');
    await page.locator('.dock-room .unit', { hasText: 'a grey rabbit' }).waitFor();
  });

  it('casts a missing buff from the cleric with one click, and flags it as it fades', async () => {
    const mirelle = await sim.playing('Mirelle');
    await page.locator('.dock-party').getByRole('button', { name: 'Cast bless on Aldric' }).click();
    await sim.until(() => sim.recorded(mirelle).lines.includes("cast 'bless' Aldric"));
    const chip = page.locator('.dock-party').getByRole('button', { name: 'Refresh bless on Aldric' });
    await chip.waitFor();
    await expect(chip.getAttribute('class')).resolves.not.toContain('soon');
    // Two seconds a round: 95 rounds leave 50 of bless's 240 seconds.
    sim.advance(95);
    await expect.poll(() => chip.getAttribute('class')).toContain('soon');
    await expect(chip.locator('.timer').textContent()).resolves.toMatch(/^\d+s$/);
  });

  it('hears channel talk from both characters once, and sends a chat line with a separator as one command', async () => {
    await typeCommand(pane('Aldric'), 'gossip ready when you are');
    await typeCommand(pane('Mirelle'), 'gossip blessings upon us');
    const chat = page.locator('section.chat');
    await chat.locator('p', { hasText: 'blessings upon us' }).waitFor();
    await chat.locator('p', { hasText: 'ready when you are' }).waitFor();
    await expect(chat.locator('p', { hasText: 'ready when you are' }).count()).resolves.toBe(1);
    await expect(chat.locator('p', { hasText: 'blessings upon us' }).count()).resolves.toBe(1);
    await expect(chat.locator('p', { hasText: 'ready when you are' }).textContent()).resolves.toMatch(
      /\[gossip\] (Aldric gossips|You gossip)/,
    );
    await expect(chat.locator('p', { hasText: 'blessings upon us' }).textContent()).resolves.toMatch(
      /\[gossip\] (Mirelle gossips|You gossip)/,
    );

    const aldric = await sim.playing('Aldric');
    const message = chat.getByRole('textbox', { name: 'Chat message' });
    await message.fill('gossip ok; drop all');
    await message.press('Enter');
    await sim.until(() => sim.recorded(aldric).lines.includes('gossip ok; drop all'));
    expect(sim.recorded(aldric).lines).not.toContain('drop all');
  });

  it('floats numbers during the fight, totals each character in the meters, and rates the gold', async () => {
    await typeCommand(pane('Aldric'), 'kill rabbit');
    await typeCommand(pane('Mirelle'), 'kill rabbit');
    const room = sim.game.world.room(3101);
    let sawNumbers = false;
    for (let round = 0; round < 60 && (room?.mobs.length ?? 0) > 0; round += 1) {
      sim.advance(1);
      // One round at a time, so that the numbers are looked for while the round's are still afloat.
      await handledByBoth(`A leaf falls (round ${round + 1}).`);
      if (!sawNumbers && (await page.locator('.combat-number').count()) > 0) {
        sawNumbers = true;
        await snapshot('fight', 1440, 880);
        await snapshot('fight', 720, 480);
        await page.setViewportSize({ width: 1440, height: 880 });
      }
    }
    expect(room?.mobs.length).toBe(0);
    expect(sawNumbers).toBe(true);

    await pane('Aldric').getByText('is dead! R.I.P.').first().waitFor();
    const meters = page.locator('.dock-meters');
    const total = (name: string) =>
      meters
        .locator('.meter-row', { has: page.locator('.meter-name', { hasText: name }) })
        .locator('.meter-figures')
        .textContent()
        .then((text) => Number((text ?? '').split(' · ')[0]));
    const aldricDealt = await dealtInText('Aldric', /You \w+ a grey rabbit\. \[(\d+)\]/g);
    expect(aldricDealt).toBeGreaterThan(0);
    await expect.poll(() => total('Aldric')).toBe(aldricDealt);
    const mirelleDealt = await dealtInText('Mirelle', /You \w+ a grey rabbit\. \[(\d+)\]/g);
    if (mirelleDealt > 0) await expect.poll(() => total('Mirelle')).toBe(mirelleDealt);

    const gold = page.locator('.gold-summary');
    await expect.poll(() => gold.locator('strong').textContent()).toBe('1');
    const rate = Number(((await gold.locator('.gold-rate').textContent()) ?? '').split(' ')[0]);
    expect(rate).toBeGreaterThan(0);
    await snapshot('after-fight', 1440, 880);
    expect(problems).toEqual([]);
  });

  it('moves the overlay panels by their grips once unlocked, and keeps where they were put', async () => {
    const overlay = pane('Aldric').locator('.combat-hud');
    const party = overlay.getByRole('region', { name: 'Party overlay' });
    await party.locator('.unit-name', { hasText: 'Mirelle' }).waitFor();
    await overlay.getByRole('region', { name: 'Enemy overlay' }).getByText('In the room').waitFor();
    const stored = () =>
      page.evaluate(
        () => (JSON.parse(localStorage.getItem('prefs.v1') ?? '{}') as { combatHud?: unknown }).combatHud,
      );

    const lockedGrip = party.getByRole('button', { name: 'Locked party overlay' });
    const before = await party.boundingBox();
    const locked = await lockedGrip.boundingBox();
    if (before === null || locked === null) throw new Error('The party overlay is not on the page.');
    await page.mouse.move(locked.x + 20, locked.y + 5);
    await page.mouse.down();
    await page.mouse.move(locked.x + 120, locked.y + 105, { steps: 4 });
    await page.mouse.up();
    await expect(party.boundingBox()).resolves.toEqual(before);

    await overlay.getByRole('button', { name: 'Move frames' }).click();
    const grip = party.getByRole('button', { name: 'Move party overlay' });
    const start = await grip.boundingBox();
    if (start === null) throw new Error('The party overlay grip is not on the page.');
    await page.mouse.move(start.x + 20, start.y + 5);
    await page.mouse.down();
    await page.mouse.move(start.x + 120, start.y + 105, { steps: 4 });
    await page.mouse.up();
    await expect
      .poll(() => party.boundingBox().then((box) => box && [box.x - before.x, box.y - before.y]))
      .toEqual([expect.closeTo(100, 0), expect.closeTo(100, 0)]);
    const moved = (await stored()) as { positions: { party: { x: number; y: number } } };
    expect(moved.positions.party.x).toBeGreaterThan(0);
    expect(moved.positions.party.y).toBeGreaterThan(0);

    await grip.press('ArrowLeft');
    await expect
      .poll(() => stored().then((hud) => (hud as typeof moved).positions.party.x))
      .toBeCloseTo(moved.positions.party.x - 0.02, 5);
    await snapshot('overlay-moved', 1440, 880);
    await overlay.getByRole('button', { name: 'Lock frames' }).click();
    await party.getByRole('button', { name: 'Locked party overlay' }).waitFor();
  });

  it('shows the chat in its own window: the talk so far, a tell as it arrives, and an answer typed there', async () => {
    const docked = page.locator('.chat-dock');
    const [chatWindow] = await Promise.all([
      app.context.waitForEvent('page'),
      docked.getByRole('button', { name: 'Pop out' }).click(),
    ]);
    collectPageErrors(chatWindow, problems);
    await chatWindow.setViewportSize({ width: 720, height: 480 });
    const chat = chatWindow.getByRole('region', { name: 'Chat' });
    await chat.locator('p', { hasText: 'blessings upon us' }).waitFor();
    await expect(chatWindow.title()).resolves.toBe('Chat · Varnholt');
    await expect(docked.count()).resolves.toBe(0);

    await typeCommand(pane('Mirelle'), 'tell aldric meet me at the gate');
    const tell = chat.locator('p.ch-tell', { hasText: 'meet me at the gate' });
    await expect.poll(() => tell.count()).toBe(2);
    await expect(tell.allTextContents()).resolves.toEqual([
      expect.stringMatching(/\[tell\] You tell Aldric, 'meet me at the gate'$/),
      expect.stringMatching(/\[tell\] Mirelle tells you, 'meet me at the gate'$/),
    ]);
    await chat.getByRole('tab', { name: 'Tells' }).click();
    await expect(chat.locator('p.ch-gossip').count()).resolves.toBe(0);

    const aldric = await sim.playing('Aldric');
    await chat.getByRole('combobox').selectOption({ label: 'Aldric' });
    const message = chat.getByRole('textbox', { name: 'Chat message' });
    await expect(message.getAttribute('placeholder')).resolves.toBe('reply …');
    await message.fill('on my way');
    await message.press('Enter');
    await sim.until(() => sim.recorded(aldric).lines.includes('reply on my way'));
    await chat.locator('p.ch-tell', { hasText: "Aldric tells you, 'on my way'" }).waitFor();
    await chatWindow.screenshot({ path: join(artifacts, 'chat-popout-720x480.png') });
    await chatWindow.setViewportSize({ width: 1440, height: 880 });
    await chatWindow.screenshot({ path: join(artifacts, 'chat-popout-1440x880.png') });

    await clickClosingWindow(chatWindow, chat.getByRole('button', { name: 'Hide chat' }));
    await expect(docked.count()).resolves.toBe(0);
    expect(problems).toEqual([]);
  });

  it("shows a mage's attunement in its pane, the mark its missile leaves and the insight it shares", async () => {
    await page.getByRole('button', { name: 'Add or connect character' }).click();
    await page
      .getByRole('dialog', { name: 'Choose character' })
      .getByRole('button', { name: 'New character', exact: true })
      .click();
    await logIn(page.locator('section.pane').nth(2), 'Sefa', 'fireball');
    const block = pane('Sefa').locator('.mage-block');
    await expect(block.textContent()).resolves.toBe('Mage');
    await typeCommand(pane('Sefa'), 'attune fire');
    await expect.poll(() => block.getAttribute('title')).toBe('fire attunement active');
    await expect(block.textContent()).resolves.toBe('Fire');
    await expect(block.getAttribute('class')).resolves.toBe('mage-block school-fire');

    await typeCommand(pane('Sefa'), 'north;north;north');
    await sim.until(() => roomOf('Sefa') === 3101);
    const room = sim.game.world.room(3101);
    for (let round = 0; round < 60 && (room?.mobs.length ?? 0) === 0; round += 1) sim.advance(1);
    const rabbit = room?.mobs[0];
    if (rabbit === undefined) throw new Error('No rabbit came back to the forest edge.');
    // Sturdy enough that the missile cannot kill it before its mark is seen.
    rabbit.hp = 500;
    await typeCommand(pane('Sefa'), "cast 'magic missile' rabbit");
    const marked = page.locator('.dock-room .unit.enemy', { hasText: 'a grey rabbit' });
    const mark = marked.locator('.mark');
    await expect.poll(() => mark.textContent()).toBe(' · Ally fire mark · 3r');
    await expect(mark.getAttribute('title')).resolves.toBe(
      "Another mage's fire mark · Burning · 3 rounds remaining",
    );
    await expect(marked.locator('.effects').textContent()).resolves.toBe(' · burning');
    await typeCommand(pane('Sefa'), 'insight rabbit');
    const insight = marked.getByRole('group', { name: 'Arcane Insight shared by Sefa' });
    await expect.poll(() => insight.locator('.insight-effect').allTextContents()).toEqual(['fire mark']);
    await snapshot('mage', 1440, 880);
    await snapshot('mage', 720, 480);
    await page.setViewportSize({ width: 1440, height: 880 });
    sim.advance(3);
    await expect.poll(() => mark.count()).toBe(0);
    expect(problems).toEqual([]);
  });

  it("carries the master's overlay into its own window, fed from the main window", async () => {
    const [opened] = await Promise.all([
      app.context.waitForEvent('page'),
      pane('Aldric').getByRole('button', { name: 'Pop out' }).click(),
    ]);
    collectPageErrors(opened, problems);
    await opened.setViewportSize({ width: 760, height: 620 });
    const overlay = opened.locator('section.pane .combat-hud');
    const party = overlay.getByRole('region', { name: 'Party overlay' });
    await party.locator('.unit-name', { hasText: 'Mirelle' }).waitFor();
    const enemies = overlay.getByRole('region', { name: 'Enemy overlay' });
    await enemies.locator('.unit.enemy', { hasText: 'a grey rabbit' }).waitFor();

    // The overlay's switch writes the shared preferences: the main window reads the change too.
    await overlay.getByRole('button', { name: 'Move frames' }).click();
    await party.getByRole('button', { name: 'Move party overlay' }).waitFor();
    await expect
      .poll(() =>
        page.evaluate(
          () =>
            (JSON.parse(localStorage.getItem('prefs.v1') ?? '{}') as { combatHud?: { unlocked?: boolean } })
              .combatHud?.unlocked,
        ),
      )
      .toBe(true);
    await overlay.getByRole('button', { name: 'Lock frames' }).click();

    // The fight is played in the main window; its hits reach the pop-out's overlay through the hub. A hit's
    // number rises and goes within seconds: the pop-out notes that one was shown, however late it is looked at.
    await opened.evaluate(() => {
      const seen = new MutationObserver(() => {
        if (!document.querySelector('.combat-number.outgoing')) return;
        seen.disconnect();
        document.body.dataset.hitShown = 'true';
      });
      seen.observe(document.body, { childList: true, subtree: true });
    });
    const hitShown = () => opened.evaluate(() => document.body.dataset.hitShown === 'true');
    const aldric = await sim.playing('Aldric');
    await typeCommand(opened.locator('section.pane'), 'kill rabbit');
    for (let round = 1; round <= 20 && !(await hitShown()); round += 1) {
      sim.advance(1);
      // The game's next line comes after the round's news and reaches the pop-out the same way: once it
      // shows there, the pop-out has taken the round.
      const after = `The grass stirs in the wind (round ${round}).`;
      sim.inject(aldric, { line: after });
      await opened.locator('section.pane').getByText(after).waitFor();
    }
    await opened.waitForFunction(() => document.body.dataset.hitShown === 'true');
    await opened.screenshot({ path: join(artifacts, 'pane-popout-overlay-760x620.png') });
    await clickClosingWindow(opened, opened.getByRole('button', { name: 'Close this window' }));
    expect(problems).toEqual([]);
  });
});
