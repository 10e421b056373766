// The autopilot in a real browser against the simulator: a grouped Warrior and Cleric fight the goblin
// chieftain; the Cleric's rule heals whoever of the party falls below half health, naming that character;
// a thief's autopilot has the game envenom her blade on request; it holds once nobody has typed for a while
// and resumes on typing; Ctrl+. switches it off.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Locator, Page } from 'playwright-core';
import { describe, expect } from 'vitest';
import type { Character } from '../../../sim/game/beings';
import { experienceTable } from '../../../sim/game/classes';
import type { Sim } from '../../../sim/sim';
import { typeCommand } from './commandLine';
import { fenceTrigger, passFence } from './fence';
import { playInBrowser } from './playing';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/browser-autopilot/', import.meta.url));

const heal = "cast 'cure light' $matched";
const healAldric = "cast 'cure light' Aldric";
const idleHold = 'Autopilot is holding: nobody has typed for a while. Type anything to resume.';
const chieftainsHall = 3206;

const everyone = {
  id: 'everyone',
  name: 'Everyone',
  classes: [],
  triggers: [fenceTrigger],
  aliases: [],
  requests: [],
  pauseBelow: 25,
  autopilot: [
    {
      id: 'r-envenom',
      enabled: true,
      command: 'envenom',
      every: 2.7,
      when: [
        { kind: 'ability-known', value: 'envenom' },
        { kind: 'weapon-can-envenom', value: 1 },
        { kind: 'movement-atleast', value: 15 },
      ],
    },
    { id: 'r-heal', enabled: true, command: heal, every: 3, when: [{ kind: 'ally-below', value: 50 }] },
  ],
};

const it = playInBrowser();

let sim: Sim;
let page: Page;
/** The character window showing `name`. */
let pane: (name: string) => Locator;
let aldric: string;
let mirelle: string;

const character = (name: string) => {
  const found = sim.game.character(name);
  if (!found) throw new Error(`${name} is not in the game.`);
  return found;
};
const chieftainAlive = () =>
  sim.game.world.room(chieftainsHall)?.mobs.some((mob) => mob.name === 'the goblin chieftain') ?? false;
const envenomRequests = (id: string) =>
  sim.recorded(id).frames.filter(({ value }) => {
    const frame = value as { type?: unknown; method?: unknown } | null;
    return frame?.type === 'request' && frame.method === 'Autopilot.Envenom';
  });
const casts = () => sim.recorded(mirelle).lines.filter((line) => line.startsWith("cast '"));

/** Fights on, a round at a time, until Aldric is below half health with the chieftain still standing. */
async function fightUntilAldricIsHurt(): Promise<void> {
  for (let round = 0; round < 40 && character('Aldric').hp * 2 >= character('Aldric').maxHp; round += 1) {
    sim.advance(1);
  }
  expect(character('Aldric').hp * 2).toBeLessThan(character('Aldric').maxHp);
  expect(chieftainAlive()).toBe(true);
}

/** The character gains the experience for `level`, rising to it as after a fight. */
function trainTo(ch: Character, level: number): void {
  sim.game.gainExperience(ch, (experienceTable[level] ?? 0) - ch.exp, 'training');
}

/** Longer than any rule's pause: the page's clock moved on this far gives every rule its turn. */
const everyPauseMs = 3_500;

/**
 * Moves the page's clock on by `everyPauseMs`, running the autopilot's beat all the way, after the page has
 * taken all the game sent so far and before it has answered the fence: whatever the autopilot sent on the
 * way has reached the game.
 */
async function runTheBeat(...ids: string[]): Promise<void> {
  await passFence(sim, ...ids);
  await page.clock.runFor(everyPauseMs);
  await passFence(sim, ...ids);
}

it.beforeAll(async ({ app, sim: game, page: window, pane: paneOf, logInSaved }) => {
  sim = game;
  page = window;
  pane = paneOf;
  mkdirSync(artifacts, { recursive: true });
  await page.setViewportSize({ width: 1440, height: 880 });
  // The page's clock runs at its natural pace until a test moves it on: through the autopilot's beat, or
  // past the idle time.
  await page.clock.install();
  await page.goto(`${app.origin}/`);
  await page.evaluate((profile) => {
    localStorage.setItem('characters.names.v1', JSON.stringify(['Aldric', 'Mirelle', 'Tamsin']));
    localStorage.setItem('prefs.v1', JSON.stringify({ autopilotIdle: 1 }));
    localStorage.setItem(
      'profiles.v1',
      JSON.stringify({ profiles: [profile], auto: { mirelle: true, tamsin: true } }),
    );
  }, everyone);
  await page.reload();
  await logInSaved('Aldric', 'greatsword');
  await page.getByRole('button', { name: 'Add or connect character' }).click();
  await logInSaved('Mirelle', 'sunlight');
  aldric = await sim.playing('Aldric');
  mirelle = await sim.playing('Mirelle');
});

describe('the autopilot in a group fight', () => {
  it('heals the party member below half health by name, and nobody while everyone is well', async () => {
    await typeCommand(pane('Mirelle'), 'east;east;follow aldric');
    await sim.until(() => character('Mirelle').room.vnum === 3001);
    await typeCommand(pane('Aldric'), 'group mirelle');
    await page.locator('.dock-party .unit', { hasText: 'Mirelle' }).waitFor();
    sim.transfer('Aldric', chieftainsHall);
    sim.transfer('Mirelle', chieftainsHall);
    // The chieftain is aggressive: the next round he goes for Aldric, who was there first.
    sim.advance(1);
    expect(sim.game.world.room(chieftainsHall)?.mobs[0]?.fighting?.name).toBe('Aldric');
    await typeCommand(pane('Mirelle'), 'kill chieftain');
    await sim.until(() => character('Mirelle').fighting !== null);

    // Both in the fight and above half health: the rule does not hold.
    await runTheBeat(aldric, mirelle);
    expect(casts()).toEqual([]);

    await fightUntilAldricIsHurt();
    await sim.until(() => casts().length > 0);
    expect(casts()).toEqual([healAldric]);
    await page.screenshot({ path: join(artifacts, 'healing-1440x880.png') });
  });

  it('has the game envenom a thief’s blade in her fight, once for each coating', async ({ logInSaved }) => {
    await page.getByRole('button', { name: 'Add or connect character' }).click();
    await logInSaved('Tamsin', 'lockpick');
    const tamsin = await sim.playing('Tamsin');
    // Thieves learn envenom at level 16.
    trainTo(character('Tamsin'), 16);
    await pane('Tamsin').getByText('You are now level 16.').waitFor();
    sim.transfer('Tamsin', 3105);
    await typeCommand(pane('Tamsin'), 'kill fox');
    // The simulator notes a request as it arrives, before answering it: the coating shows a moment later.
    await pane('Tamsin').getByText('You coat your blade in poison.').waitFor();
    expect(character('Tamsin').envenomCharges).toBe(3);
    await runTheBeat(tamsin);
    expect(envenomRequests(tamsin)).toHaveLength(1);
    expect(sim.recorded(tamsin).lines).not.toContain('envenom');
    await page.screenshot({ path: join(artifacts, 'envenom-1440x880.png') });
  });

  it('holds once nobody has typed for the idle time, and resumes when someone types', async () => {
    await page.clock.fastForward('01:05');
    await page.getByText(idleHold).first().waitFor();
    const held = casts().length;
    await fightUntilAldricIsHurt();
    await runTheBeat(aldric, mirelle);
    expect(casts().length).toBe(held);
    await page.screenshot({ path: join(artifacts, 'idle-hold-1440x880.png') });

    await typeCommand(pane('Mirelle'), 'look');
    await sim.until(() => casts().length > held);
    expect(casts().slice(held)).toEqual([healAldric]);
  });

  it('switches the autopilot off in every window with Ctrl+.', async ({ problems }) => {
    // The toolbar offers the stop while any window's Auto is on, and drops it once everything stopped.
    const stopButton = page.getByRole('button', { name: 'Stop autopilot' });
    await stopButton.waitFor();
    await pane('Mirelle').locator('.cmd').press('Control+.');
    await stopButton.waitFor({ state: 'detached' });
    await expect
      .poll(() => page.evaluate(() => JSON.parse(localStorage.getItem('profiles.v1') ?? '{}').auto?.mirelle))
      .toBe(false);
    const stopped = casts().length;
    await fightUntilAldricIsHurt();
    await runTheBeat(aldric, mirelle);
    expect(casts().length).toBe(stopped);
    expect(problems).toEqual([]);
  });
});
