// A hostile game in the desktop app (the test build under Xvfb, the simulator on 127.0.0.1:4400 behind the
// loopback bridge): a character plays while the game floods it with repeated negotiation requests, with
// one line that never ends and with a subnegotiation that never ends. Through each flood the page keeps
// painting, its web process stays under a gigabyte, a command typed on the X keyboard right after the
// flood reaches the game within a second, and the view shows what of the flood is game text.
//
// Screenshots are kept in test-artifacts/desktop-hostile/.

import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { MisbehaviourMode } from '../../../sim/control/misbehave';
import type { Sim } from '../../../sim/sim';
import { DesktopClient } from './driver';
import {
  endlessLineShown,
  lastLines,
  peakWebProcessMemory,
  readFrameWatch,
  startFrameWatch,
  typeCommand,
  type EndlessLineShown,
  type Frames,
} from './hostileFlood';
import { logIn, startGameOnLoopback } from './loopbackGame';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/desktop-hostile/', import.meta.url));

const MiB = 1 << 20;
/** The most a web process may take, flood or not. */
const WEB_PROCESS_LIMIT = 1e9;
/** A page that went this long without painting froze. */
const FROZEN_MS = 1_000;
/** How soon after a flood a typed command must reach the game. */
const COMMAND_MS = 1_000;
/** How long the client may take to work through a flood the simulator finished sending. */
const CATCH_UP_MS = 90_000;
/** How long one flood may take in all; a client that takes the game's output slowly fails here. */
const FLOOD_MS = 240_000;

let sim: Sim;
let client: DesktopClient;
let id: string;

interface Survived<T> {
  frames: Frames;
  commandMs: number;
  peakBytes: number;
  /** What `caughtUp` found. */
  caught: T;
}

/** Page script: how many times the game text holds `text`; reads the whole view, so used once at a time. */
const occurrences = (text: string) =>
  `return (document.querySelector('section.pane .term')?.textContent ?? '').split(${JSON.stringify(text)}).length - 1;`;

/**
 * Page script: a second listener of the game's data that counts the bytes delivered to the page and,
 * while `holding`, keeps every delivery unfinished until the test lets them go.
 */
const holdDeliveries = `const pacing = { bytes: 0, held: [], holding: true };
  window.deliveryPacing = pacing;
  pacing.stop = await window.__VARNHOLT_HOST__.listen('net-data', (text) => {
    const list = text.indexOf('"bytes":[') + '"bytes":['.length;
    if (text.charCodeAt(list) !== 93) {
      let bytes = 1;
      for (let at = list; at < text.length; at += 1) if (text.charCodeAt(at) === 44) bytes += 1;
      pacing.bytes += bytes;
    }
    if (pacing.holding) return new Promise((release) => pacing.held.push(release));
    return undefined;
  }, { text: true });
  return true;`;

/** Page script: the bytes the holding listener has been given. */
const deliveredBytes = 'return window.deliveryPacing.bytes;';

/** Page script: lets every held delivery go and holds no more. */
const releaseDeliveries = `const pacing = window.deliveryPacing;
  pacing.holding = false;
  for (const release of pacing.held.splice(0)) release();
  return true;`;

/** Page script: stops the counting listener. */
const stopCounting = 'await window.deliveryPacing.stop(); return true;';

const sleep = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

/** The newest lines of the view from the last that holds `text` on; undefined when none of them does. */
async function newestFrom(text: string): Promise<string | undefined> {
  const newest = await client.eval<string>('main', lastLines(40));
  const at = newest.lastIndexOf(text);
  return at < 0 ? undefined : newest.slice(at);
}

/** Shows `text` as a line of game text, and waits until the view has it. */
async function gameLine(text: string): Promise<void> {
  sim.inject(id, { line: text });
  await client.until(`"${text}" in the view`, () => newestFrom(text));
}

/**
 * Floods the character with `megabytes` of `mode`; once the simulator sent it all, `caughtUp` may wait for
 * the client to show the flood's end, then "look" is typed. What the client went through meanwhile.
 */
async function survive<T = void>(
  mode: MisbehaviourMode,
  megabytes: number,
  caughtUp: () => Promise<T> = async () => undefined as T,
): Promise<Survived<T>> {
  await client.eval('main', startFrameWatch);
  await sim.misbehave(id, mode, { megabytes });
  const caught = await caughtUp();
  const commandMs = await typeCommand(client, sim, id, 'look');
  const frames = await client.eval<Frames>('main', readFrameWatch);
  const survived = { frames, commandMs, peakBytes: peakWebProcessMemory(client), caught };
  console.log(`${mode} of ${megabytes} MB: ${JSON.stringify(survived)}`);
  return survived;
}

/** Waits until the view shows the answer to "look" after the line `marker`. */
async function lookAnswered(marker: string): Promise<void> {
  await client.until(
    'the answer to look',
    async () => (await newestFrom(marker))?.includes('Varnholt Town Square') === true,
  );
}

/** Each check on its own, so that a failure shows every figure that missed. */
function expectResponsive<T>(survived: Survived<T>): void {
  expect.soft(survived.frames.frames).toBeGreaterThan(0);
  expect.soft(survived.frames.longestGapMs).toBeLessThan(FROZEN_MS);
  expect.soft(survived.commandMs).toBeLessThan(COMMAND_MS);
  expect.soft(survived.peakBytes).toBeLessThan(WEB_PROCESS_LIMIT);
}

beforeAll(async () => {
  mkdirSync(artifacts, { recursive: true });
  sim = await startGameOnLoopback();
  client = await DesktopClient.launch();
  await client.pageReady('main');
  id = await logIn(client, sim, 'Aldric', 'greatsword', 'Warrior 6');
});

afterAll(async () => {
  await client?.stop();
  await sim?.stop();
});

describe('a hostile game in the desktop app', () => {
  it(
    'lets the game send no more than about a mebibyte ahead of what the page has handled',
    async () => {
      const megabytes = 8;
      await gameLine('Before the held line.');
      await client.eval('main', holdDeliveries);
      const sent = sim.misbehave(id, 'endless-line', { megabytes });
      // While the page holds its deliveries the host stops reading: what reached the page stays put.
      await sleep(2_000);
      const held = await client.eval<number>('main', deliveredBytes);
      await sleep(1_000);
      expect(await client.eval<number>('main', deliveredBytes)).toBe(held);
      expect(held).toBeGreaterThan(0);
      expect(held).toBeLessThan(1.5 * MiB);
      // Once they are let go, the rest follows.
      await client.eval('main', releaseDeliveries);
      expect((await sent).textBytes).toBe(megabytes * MiB);
      await client.until('every byte delivered', async () =>
        (await client.eval<number>('main', deliveredBytes)) >= megabytes * MiB ? true : undefined,
      );
      await client.eval('main', stopCounting);
      sim.inject(id, { text: '\nAfter the held line.\n' });
      await client.until('the line after the held one', () => newestFrom('After the held line.'));
    },
    FLOOD_MS,
  );

  it(
    'keeps nothing of a flood in the host once the page has handled it',
    async () => {
      const megabytes = 8;
      await gameLine('Before the kept flood.');
      const before = await client.heapInUse();
      // Counted without holding: every delivery is handled as it comes.
      await client.eval('main', holdDeliveries);
      await client.eval('main', releaseDeliveries);
      const { sent } = await sim.misbehave(id, 'flood', { megabytes });
      await client.until('every byte delivered', async () =>
        (await client.eval<number>('main', deliveredBytes)) >= sent ? true : undefined,
      );
      await client.eval('main', stopCounting);
      await gameLine('After the kept flood.');
      // While a flood is under way the host holds what the page has not yet taken (about a mebibyte of the
      // game's bytes, as their text); afterwards it holds none of it. A host that kept each delivery would
      // have grown by several times the flood.
      const grown = (await client.heapInUse()) - before;
      console.log(`host heap growth after a ${megabytes} MiB flood: ${(grown / MiB).toFixed(1)} MiB`);
      expect(grown).toBeLessThan(sent / 4);
    },
    FLOOD_MS,
  );
});

// The floods at full size push hundreds of megabytes through the client and judge it by wall-clock limits
// (frame gaps and a typed command under a second), which a loaded machine can miss without any fault in
// the client; they run on request, by scripts/test-hostile, rather than in every run of the suite.
describe.runIf(process.env.VARNHOLT_HOSTILE_FLOODS === '1')('a hostile game flooding the desktop app', () => {
  it(
    'stays responsive through 12 MB of repeated DO NAWS and shows the text around them',
    async () => {
      await gameLine('Before the negotiation flood.');
      const survived = await survive('negotiation-flood', 12, () => gameLine('After the negotiation flood.'));
      await client.snapshot('main', join(artifacts, '1-negotiation-flood.png'));
      expectResponsive(survived);
      // Nothing of the requests shows as text between the lines around them.
      const around = (await newestFrom('Before the negotiation flood.'))?.split('\n');
      expect(around?.slice(0, 2)).toEqual(['Before the negotiation flood.', 'After the negotiation flood.']);
      await lookAnswered('After the negotiation flood.');
    },
    FLOOD_MS,
  );

  it(
    'stays responsive through a 100 MB line without a line break and shows the line’s end in order',
    async () => {
      const megabytes = 100;
      const total = megabytes * MiB;
      await gameLine('Before the endless line.');
      const survived = await survive('endless-line', megabytes, () => {
        // A line break ends what is left of the endless line and shows where it stopped. The view draws the
        // newest lines of a flood first and the older ones above them in the frames after, so the end of
        // the line is looked at once a megabyte of it is drawn (or all of it, when it is shorter).
        sim.inject(id, { text: '\nAfter the endless line.\n' });
        return client.until(
          'the end of the endless line',
          async () => {
            const shown = await client.eval<EndlessLineShown | null>(
              'main',
              endlessLineShown(total, 'Before the endless line.', 'After the endless line.'),
            );
            return shown !== null && (shown.characters >= MiB || shown.reachesBefore) ? shown : undefined;
          },
          CATCH_UP_MS,
        );
      });
      await client.snapshot('main', join(artifacts, '2-endless-line.png'));
      expectResponsive(survived);
      const { characters, reachesBefore } = survived.caught;
      // At least its last megabyte is shown in order right before the line that followed, and when the view
      // holds all of it, not a character is missing.
      expect(characters).toBeGreaterThanOrEqual(MiB);
      if (reachesBefore) expect(characters).toBe(total);
      await lookAnswered('After the endless line.');
    },
    FLOOD_MS,
  );

  it(
    'stays responsive through a 200 MB subnegotiation that never ends and shows none of it, but what follows',
    async () => {
      await gameLine('Before the endless subnegotiation.');
      const survived = await survive('endless-subnegotiation', 200);
      await client.snapshot('main', join(artifacts, '3-endless-subnegotiation.png'));
      expectResponsive(survived);
      // The message's body is no game text.
      expect(await client.eval<number>('main', occurrences('x'.repeat(64)))).toBe(0);
      expect(await client.eval<number>('main', occurrences('Before the endless subnegotiation.'))).toBe(1);
      // The game's next command (a message or a prompt mark) ends the subnegotiation, and its answer shows.
      await lookAnswered('Before the endless subnegotiation.');
    },
    FLOOD_MS,
  );
});
