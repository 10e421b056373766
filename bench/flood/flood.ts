/**
 * A game's flood, end to end, against a fast terminal client. A loopback game on 127.0.0.1:4400 asks for a
 * name and, once a line comes back, sends 200,000 lines as fast as the socket takes them (every other line
 * coloured, a prompt every 50 lines). The desktop client (the test build, which is the release build plus
 * its test driver, under Xvfb) and TinTin++ (in a detached tmux of 160 x 48) each take the same flood from
 * the same game, several runs each. Prints per run and as medians: time from the flood's first byte to its
 * last line drawn, the longest gap between the client's painted frames, CPU time of the client's processes
 * (host and WebKit's) and of TinTin++ with its terminal (tmux), memory growth, and the ratios.
 *
 *   npm run bench:flood     (flock /tmp/varnholt-desktop.lock npx tsx bench/flood/flood.ts)
 *
 * FLOOD_LINES and FLOOD_RUNS change the flood's length (200,000) and the number of runs (3).
 */
import { execFile } from 'node:child_process';
import { createServer, type Socket } from 'node:net';
import { promisify } from 'node:util';

import { chooseLoopbackGame } from '../../tests/e2e/desktop/loopbackGame';
import { DesktopClient } from '../../tests/e2e/desktop/driver';
import { floodBytes, lastLineText } from './floodText';
import { groupMembers, groupWithEnvironment, usageOf } from './processes';
import { median } from '../median';

const LINES = Number(process.env.FLOOD_LINES ?? 200_000);
const RUNS = Number(process.env.FLOOD_RUNS ?? 3);
const QUESTION = 'By what name do you wish to be known? ';
/** How long after the last line memory is read, so that work the flood left behind is counted. */
const SETTLE_MS = 1000;
const TINTIN = '/usr/games/tt++';
const TMUX_SOCKET = 'varnholt-flood-bench';

const run = promisify(execFile);
const sleep = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));
/** Milliseconds since the epoch, in the same clock as the page's `performance.timeOrigin + now()`. */
const now = () => performance.timeOrigin + performance.now();

const flood = floodBytes(LINES);
const lastLine = lastLineText(LINES);

interface Figures {
  lastLineMs: number;
  longestFrameGapMs: number | null;
  cpuSeconds: number;
  memoryGrowthMb: number;
}

/** The game: asks for a name, and floods once it has a line. Resolves each flood's first byte time. */
class FloodGame {
  private readonly server = createServer((socket) => this.play(socket));
  private firstByte: ((at: number) => void) | null = null;
  private readonly sockets = new Set<Socket>();

  async listen(): Promise<void> {
    await new Promise<void>((resolve, reject) => {
      this.server.once('error', reject);
      this.server.listen(4400, '127.0.0.1', resolve);
    });
  }

  /** The time of the next flood's first byte. */
  nextFlood(): Promise<number> {
    return new Promise((resolve) => (this.firstByte = resolve));
  }

  private play(socket: Socket): void {
    this.sockets.add(socket);
    socket.on('close', () => this.sockets.delete(socket));
    socket.on('error', () => undefined);
    socket.write(QUESTION);
    let started = false;
    socket.on('data', (data: Buffer) => {
      if (started || !data.includes(0x0a)) return;
      started = true;
      this.firstByte?.(now());
      let sent = 0;
      const pump = (): void => {
        while (sent < flood.length) {
          const piece = flood.subarray(sent, sent + 64 * 1024);
          sent += piece.length;
          if (!socket.write(piece)) {
            socket.once('drain', pump);
            return;
          }
        }
      };
      pump();
    });
  }

  async close(): Promise<void> {
    for (const socket of this.sockets) socket.destroy();
    await new Promise<void>((resolve) => this.server.close(() => resolve()));
  }
}

/** Page script: clicks the first button named `name` inside `scope`. */
const click = (name: string, scope = 'document') =>
  `const found = Array.from((${scope}).querySelectorAll('button')).find((b) => b.textContent === ${JSON.stringify(name)} || b.getAttribute('aria-label') === ${JSON.stringify(name)});
  if (!found) return false;
  found.click();
  return true;`;

const gameText = `return document.querySelector('section.pane .term')?.textContent ?? '';`;

/**
 * Page script: watches for the last line and times the frames. The line counts as drawn when the view puts
 * it into the page; the paint that shows it follows in the same frame. Frame gaps are the times between
 * animation-frame callbacks from the moment the name is sent until the last line is drawn.
 */
const instruments = `
  const term = document.querySelector('section.pane .term');
  const state = { drawnAt: 0, longestGap: 0, lastFrame: 0, frames: 0 };
  window.__floodBench = state;
  const observer = new MutationObserver((records) => {
    for (const record of records) {
      for (const node of record.addedNodes) {
        if ((node.textContent ?? '').includes(${JSON.stringify(lastLine)})) {
          state.drawnAt = performance.timeOrigin + performance.now();
          observer.disconnect();
          return;
        }
      }
    }
  });
  observer.observe(term, { childList: true, subtree: true, characterData: true });
  const frame = (time) => {
    if (state.lastFrame !== 0) state.longestGap = Math.max(state.longestGap, time - state.lastFrame);
    state.lastFrame = time;
    state.frames += 1;
    if (state.drawnAt === 0) requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
  return true;`;

const sendName = `
  const field = document.querySelector('section.pane .cmd');
  const setter = Object.getOwnPropertyDescriptor(Object.getPrototypeOf(field), 'value').set;
  setter.call(field, 'Flood');
  field.dispatchEvent(new Event('input', { bubbles: true }));
  field.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, cancelable: true }));
  return true;`;

async function clientRun(game: FloodGame): Promise<Figures> {
  const client = await DesktopClient.launch();
  try {
    await client.pageReady('main');
    await chooseLoopbackGame(client);
    await client.until('the main application', () => client.eval('main', click('Add or connect character')));
    await client.until('the chooser', () =>
      client.eval(
        'main',
        click('New character with save option', `document.querySelector('[role="dialog"]')`),
      ),
    );
    await client.until('the name question', async () =>
      (await client.eval<string>('main', gameText)).includes(QUESTION.trim()),
    );
    const group = groupWithEnvironment(`HOME=${client.home}`);
    if (group === null) throw new Error('The client’s processes were not found.');
    const members = groupMembers(group);
    await client.eval('main', instruments);

    const before = usageOf(members);
    const firstByte = game.nextFlood();
    await client.eval('main', sendName);
    const drawnAt = await client.until(
      'the last line',
      () => client.eval<number>('main', 'return window.__floodBench.drawnAt || false;'),
      300_000,
    );
    const during = usageOf(members);
    await sleep(SETTLE_MS);
    const after = usageOf(members);
    const longestGap = await client.eval<number>('main', 'return window.__floodBench.longestGap;');
    return {
      lastLineMs: drawnAt - (await firstByte),
      longestFrameGapMs: longestGap,
      cpuSeconds: during.cpuSeconds - before.cpuSeconds,
      memoryGrowthMb: after.pssMb - before.pssMb,
    };
  } finally {
    await client.stop();
  }
}

async function tmux(...args: string[]): Promise<string> {
  return (await run('tmux', ['-L', TMUX_SOCKET, '-f', '/dev/null', ...args])).stdout;
}

async function paneText(): Promise<string> {
  return tmux('capture-pane', '-p', '-t', 'flood');
}

async function until(what: string, check: () => Promise<boolean>, deadlineMs: number, pollMs: number) {
  const deadline = Date.now() + deadlineMs;
  while (!(await check())) {
    if (Date.now() > deadline) throw new Error(`Gave up waiting for ${what}.`);
    await sleep(pollMs);
  }
}

/** TinTin++ in tmux; its last line counts as drawn when tmux's screen shows it (polled every 5 ms). */
async function tintinRun(game: FloodGame): Promise<Figures> {
  await tmux(
    'new-session',
    '-d',
    '-s',
    'flood',
    '-x',
    '160',
    '-y',
    '48',
    TINTIN,
    '-G',
    '-e',
    '#session flood 127.0.0.1 4400',
  );
  try {
    await until(
      'TinTin++ to show the name question',
      async () => (await paneText()).includes(QUESTION.trim()),
      30_000,
      50,
    );
    const members = [
      Number(await tmux('display', '-p', '-t', 'flood', '#{pid}')),
      Number(await tmux('display', '-p', '-t', 'flood', '#{pane_pid}')),
    ];
    const before = usageOf(members);
    const firstByte = game.nextFlood();
    await tmux('send-keys', '-t', 'flood', 'Flood', 'Enter');
    await until(
      'TinTin++ to draw the last line',
      async () => (await paneText()).includes(lastLine),
      300_000,
      5,
    );
    const drawnAt = now();
    const during = usageOf(members);
    await sleep(SETTLE_MS);
    const after = usageOf(members);
    return {
      lastLineMs: drawnAt - (await firstByte),
      longestFrameGapMs: null,
      cpuSeconds: during.cpuSeconds - before.cpuSeconds,
      memoryGrowthMb: after.pssMb - before.pssMb,
    };
  } finally {
    await tmux('kill-server').catch(() => undefined);
  }
}

function medians(runs: Figures[]): Figures {
  return {
    lastLineMs: median(runs.map((r) => r.lastLineMs)),
    longestFrameGapMs:
      runs[0].longestFrameGapMs === null ? null : median(runs.map((r) => r.longestFrameGapMs ?? 0)),
    cpuSeconds: median(runs.map((r) => r.cpuSeconds)),
    memoryGrowthMb: median(runs.map((r) => r.memoryGrowthMb)),
  };
}

function print(prefix: string, figures: Figures): void {
  console.log(`${prefix}_last_line: ${figures.lastLineMs.toFixed(0)} ms`);
  if (figures.longestFrameGapMs !== null)
    console.log(`${prefix}_longest_frame_gap: ${figures.longestFrameGapMs.toFixed(0)} ms`);
  console.log(`${prefix}_cpu: ${figures.cpuSeconds.toFixed(2)} s`);
  console.log(`${prefix}_memory_growth: ${figures.memoryGrowthMb.toFixed(1)} MB`);
}

const game = new FloodGame();
await game.listen();
try {
  console.log(
    `flood: ${LINES} lines, ${(flood.length / 1e6).toFixed(1)} MB, ${RUNS} runs each, medians below`,
  );
  console.log(
    'leaves out: start-up and the name exchange; memory is PSS read ' +
      `${SETTLE_MS} ms after the last line (shared pages counted once); CPU runs from sending the name to the ` +
      'last line drawn; TinTin++ keeps its default scrollback; the client is the test build (release code ' +
      'plus its driver); the game server’s own CPU',
  );
  const client: Figures[] = [];
  const tintin: Figures[] = [];
  for (let n = 1; n <= RUNS; n += 1) {
    client.push(await clientRun(game));
    print(`run${n}_client`, client[n - 1]);
    tintin.push(await tintinRun(game));
    print(`run${n}_tintin`, tintin[n - 1]);
  }
  const ours = medians(client);
  const theirs = medians(tintin);
  print('client', ours);
  print('tintin', theirs);
  console.log(`ratio_last_line: ${(ours.lastLineMs / theirs.lastLineMs).toFixed(2)} x (target <= 0.7)`);
  console.log(`ratio_cpu: ${(ours.cpuSeconds / theirs.cpuSeconds).toFixed(2)} x (target <= 1.5)`);
  console.log(
    `target_frame_gap: ${(ours.longestFrameGapMs ?? 0) <= 100 ? 'met' : 'missed'} (no gap over 100 ms)`,
  );
  console.log(`target_memory_growth: ${ours.memoryGrowthMb < 100 ? 'met' : 'missed'} (under 100 MB)`);
} finally {
  await game.close();
}
