// Pop-outs in a browser (Debian's Chromium, the built application, the simulator on the engine interface):
// a character window popped out of the main window plays through the main window's session, takes a flood
// whole and in order, keeps its scrollback when another pop-out opens, goes back into the grid when it
// closes, and tells when its character's window was closed in the main window.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Locator, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { startSim, type Sim } from '../../../sim/sim';
import { serveApp, type ServedApp } from './servedApp';
import { typeCommand } from './commandLine';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/browser-popouts/', import.meta.url));

/**
 * Installed in every page before its scripts: records the "[flood N]" numbers of the line batches each
 * window posts and receives on the window channel, and to whom the snapshots it hears are addressed.
 */
function recordWindowChannel() {
  // A window opened with an address runs this in its first blank document too, on the same window object.
  if ('channelLog' in window) return;
  const log = {
    posted: [] as number[],
    received: [] as number[],
    snaps: [] as (string | null)[],
    channels: 0,
  };
  (window as unknown as { channelLog: typeof log }).channelLog = log;
  const floodNumbers = (lines: { text: string }[], into: number[]) => {
    for (const line of lines) {
      const found = /^\[flood (\d+)\]/.exec(line.text);
      if (found) into.push(Number(found[1]));
    }
  };
  const Platform = window.BroadcastChannel;
  window.BroadcastChannel = class extends Platform {
    constructor(name: string) {
      super(name);
      log.channels += 1;
      this.addEventListener('message', (event: MessageEvent) => {
        const message = event.data as { t?: string; lines?: { text: string }[]; to?: string };
        if (message?.t === 'lines' && message.lines) floodNumbers(message.lines, log.received);
        if (message?.t === 'snap') log.snaps.push(message.to ?? null);
      });
    }
    postMessage(message: unknown): void {
      const sent = message as { t?: string; lines?: { text: string }[] };
      if (sent?.t === 'lines' && sent.lines) floodNumbers(sent.lines, log.posted);
      super.postMessage(message);
    }
  };
}

interface ChannelLog {
  /** How many channels the page opened. */
  channels: number;
  posted: number[];
  received: number[];
  snaps: (string | null)[];
}

const channelLog = (page: Page) =>
  page.evaluate(() => (window as unknown as { channelLog: ChannelLog }).channelLog);

/** Resolves after the page's next two frames: a scroll asked for before has been made and handled. */
const nextFrames = (page: Page) =>
  page.evaluate(
    () => new Promise<void>((done) => requestAnimationFrame(() => requestAnimationFrame(() => done()))),
  );

let sim: Sim;
let app: ServedApp;
let main: Page;
const problems: string[] = [];

const pane = (page: Page) => page.locator('section.pane');
const gameText = (scope: Locator) => scope.locator('.term');

function watch(page: Page): Page {
  page.on('pageerror', (error) => problems.push(`${page.url()}: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`${page.url()}: ${message.text()}`);
  });
  return page;
}

/** The main window's family, as the address of its first pop-out names it ("?vh-window=…"). */
let family = '';

/** Opens a pop-out of the main window's family from the main window's page, as any window of it opens. */
async function openFromMain(fragment: string): Promise<Page> {
  const [popout] = await Promise.all([
    app.context.waitForEvent('page'),
    main.evaluate(
      ({ query, hash }) => void window.open(`/${query}#${hash}`, `test-${hash}`, 'width=760,height=620'),
      { query: family, hash: fragment },
    ),
  ]);
  return watch(popout);
}

beforeAll(async () => {
  mkdirSync(artifacts, { recursive: true });
  sim = await startSim({ telnetPort: 0, enginePort: 0, roundMs: 0 });
  app = await serveApp(sim.engineUrl, { build: inject('servedBuild') });
  await app.context.addInitScript(recordWindowChannel);
  main = watch(await app.context.newPage());
  await main.setViewportSize({ width: 1280, height: 800 });
  await main.goto(`${app.origin}/`);
  const first = pane(main);
  await gameText(first).getByText('By what name do you wish to be known?').waitFor();
  await typeCommand(first, 'Aldric');
  await first.locator('input[type="password"].cmd').waitFor();
  await typeCommand(first, 'greatsword');
  const offer = main.getByRole('dialog', { name: 'Save character' });
  await offer.getByRole('button', { name: 'Save name' }).click();
  await first.locator('.pane-class', { hasText: 'Warrior 6' }).waitFor();
}, 240_000);

afterAll(async () => {
  await app?.close();
  await sim?.stop();
});

describe('a character window in its own browser window', () => {
  let popout: Page;
  let id: string;
  /** The pop-out's Auto tooltip, which tells whether the character's profile has rules. */
  let autoTitle: string | null = null;

  it('leaves the grid for a window of its own that shows the same character', async () => {
    id = await sim.playing('Aldric');
    const [opened] = await Promise.all([
      app.context.waitForEvent('page'),
      pane(main).getByRole('button', { name: 'Pop out' }).click(),
    ]);
    popout = watch(opened);
    await popout.waitForLoadState();
    const address = new URL(popout.url());
    expect(address.hash).toBe('#pane=s1');
    expect(address.searchParams.get('vh-window')).toMatch(/^[a-f0-9]{32}$/);
    family = address.search;
    await pane(popout).locator('.pane-name', { hasText: 'Aldric' }).waitFor();
    await expect(popout.title()).resolves.toBe('Aldric · Varnholt');
    await main.getByText('Every character is in its own window.').waitFor();
    await expect(pane(main).count()).resolves.toBe(0);
  });

  it("shows what the game sends, and sends what is typed through the main window's session", async () => {
    sim.inject(id, { line: 'A crow caws from the old watchtower.' });
    await gameText(pane(popout)).getByText('A crow caws from the old watchtower.').waitFor();

    await typeCommand(pane(popout), 'say hello from the pop-out');
    await sim.received(id, 'say hello from the pop-out');
    // One connection plays the character: the pop-out opened none of its own.
    expect(sim.clients().filter((client) => client.open)).toHaveLength(1);
    await popout.screenshot({ path: join(artifacts, '1-character-popout.png') });
  });

  it("switches the character's Auto through the main window", async () => {
    const auto = (page: Page, state: 'ON' | 'OFF') =>
      pane(page).getByRole('button', { name: `Autopilot for Aldric: ${state}`, pressed: state === 'ON' });
    await auto(popout, 'OFF').click();
    // The button shows what the main window took, which comes back in its state.
    await auto(popout, 'ON').waitFor();
    const stored = await main.evaluate(() => localStorage.getItem('profiles.v1') ?? '{}');
    expect((JSON.parse(stored) as { auto?: unknown }).auto).toEqual({ aldric: true });
    autoTitle = await auto(popout, 'ON').getAttribute('title');
    expect(autoTitle).toMatch(/^Autopilot: /);
    await pane(popout)
      .locator('.pane-head')
      .screenshot({ path: join(artifacts, '1-auto-on.png') });
  });

  it('takes a flood of 50,000 lines whole and in order', async () => {
    const report = await sim.misbehave(id, 'flood', { megabytes: 6.6 });
    expect(report.pieces).toBeGreaterThan(1);
    // The game's next line comes after the flood: once the pop-out shows it, the main window has posted all
    // it will of the flood and the pop-out has taken all of that.
    const after = 'The last of the torches gutters out.';
    sim.inject(id, { line: after });
    await gameText(pane(popout)).getByText(after).waitFor({ timeout: 120_000 });
    const { posted } = await channelLog(main);
    const { received } = await channelLog(popout);
    expect(posted.length).toBeGreaterThanOrEqual(50_000);
    expect(received.length).toBe(posted.length);
    expect(received.every((number, at) => number === at)).toBe(true);
    const last = posted.length - 1;
    await gameText(pane(popout))
      .getByText(`[flood ${String(last).padStart(7, '0')}]`)
      .waitFor({ timeout: 30_000 });

    // Reading back pages in older lines from the pop-out's own scrollback, whole and in their colours.
    const older = `[flood ${String(last - 4_000).padStart(7, '0')}]`;
    const term = gameText(pane(popout));
    const olderLine = term.locator('.line', { hasText: older });
    await term.hover();
    for (let step = 0; step < 60 && (await olderLine.count()) === 0; step += 1) {
      await popout.mouse.wheel(0, -20_000);
      await nextFrames(popout);
    }
    await expect(olderLine.textContent()).resolves.toBe(
      `${older} The goblins pour out of the hills and the torches gutter in the wind.`,
    );
    const colours = await olderLine
      .locator('span')
      .evaluateAll((spans) =>
        spans.filter((span) => span.textContent?.trim()).map((span) => getComputedStyle(span).color),
      );
    expect(new Set(colours).size).toBe(3);
    await olderLine.scrollIntoViewIfNeeded();
    await popout.screenshot({ path: join(artifacts, '1b-popout-read-back.png') });
  }, 180_000);

  it('keeps its scrollback when another pop-out opens, which takes the snapshots for itself', async () => {
    await pane(popout).evaluate((element) => (element.dataset.before = 'chat'));
    const snapsBefore = (await channelLog(popout)).snaps.length;
    const chat = await openFromMain('chat');
    await chat.getByRole('heading', { name: 'Chat' }).waitFor();
    await expect(chat.title()).resolves.toBe('Chat · Varnholt');
    const chatLog = await channelLog(chat);
    expect(chatLog.channels).toBe(1);
    expect(chatLog.snaps).toHaveLength(1);
    expect(chatLog.snaps[0]).not.toBeNull();
    // The chat's snapshot went past the character pop-out, which did not start its text again.
    const heard = (await channelLog(popout)).snaps.slice(snapsBefore);
    expect(heard).toEqual([chatLog.snaps[0]]);
    await expect(pane(popout).evaluate((element) => element.dataset.before)).resolves.toBe('chat');
    await chat.screenshot({ path: join(artifacts, '2-chat-popout.png') });
    await chat.close({ runBeforeUnload: true });
  });

  it("shows the party, the room and the master's map in the frames pop-out", async () => {
    const frames = await openFromMain('frames');
    await frames.getByRole('heading', { name: 'Party and enemies' }).waitFor();
    await expect(frames.title()).resolves.toBe('Party and enemies · Varnholt');
    await frames.getByRole('region', { name: 'Party' }).getByText('Aldric').first().waitFor();
    await frames.getByRole('region', { name: 'Room' }).waitFor();
    await frames.getByRole('region', { name: 'Map of Aldric' }).locator('.zone-map').waitFor();
    await frames.screenshot({ path: join(artifacts, '3-frames-popout.png') });
    await frames.close({ runBeforeUnload: true });
  });

  it('goes back into the grid when its window closes', async () => {
    await popout.close({ runBeforeUnload: true });
    await pane(main).locator('.pane-name', { hasText: 'Aldric' }).waitFor();
    await expect(main.getByText('Every character is in its own window.').count()).resolves.toBe(0);
    // The Auto switched in the pop-out is the main window's own switch, rules and all.
    const auto = pane(main).getByRole('button', { name: 'Autopilot for Aldric: ON', pressed: true });
    await expect(auto.getAttribute('title')).resolves.toBe(autoTitle);
    await auto.click();
    await pane(main).getByRole('button', { name: 'Autopilot for Aldric: OFF' }).waitFor();
  });

  it("tells when its character's window was closed in the main window", async () => {
    const second = await openFromMain('pane=s1');
    await pane(second).locator('.pane-name', { hasText: 'Aldric' }).waitFor();
    sim.inject(id, { line: 'The wind turns cold.' });
    for (const page of [main, second]) await gameText(pane(page)).getByText('The wind turns cold.').waitFor();

    await pane(main).getByRole('button', { name: 'Close this window' }).click();
    await second.getByText("That character's window was closed.").waitFor();
    await second.screenshot({ path: join(artifacts, '4-character-closed.png') });
    await second.close();
  });

  it('shows no page errors in any window', () => {
    expect(problems).toEqual([]);
  });
});
