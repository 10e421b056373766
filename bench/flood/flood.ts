/**
 * A game's flood, end to end, against a fast terminal client. A loopback game on 127.0.0.1:4400 asks for a
 * name and, once a line comes back, sends 200,000 lines as fast as the socket takes them (every other line
 * coloured, a prompt every 50 lines). The desktop client (the test build, which is the release build plus
 * its test driver, under Xvfb) and TinTin++ (in a detached tmux of 160 x 48) each take the same flood from
 * the same game, several runs each. Prints per run and as medians: time from the flood's first byte to its
 * last line drawn, the longest gap between the client's painted frames (with how many it painted and how
 * many gaps were over 100 ms), CPU time of the client's processes (host and WebKit's, in all and each by
 * name) and of TinTin++ with its terminal (tmux), memory growth likewise (read twice: soon after the last line,
 * and again once the processes have gone quiet and sat idle long enough for the page's garbage collector and
 * WebKit's allocator to give back what the flood left as garbage), how long after the last line they went
 * quiet, the ratios and the load average.
 *
 *   npm run bench:flood     (flock /tmp/varnholt-desktop.lock npx tsx bench/flood/flood.ts)
 *
 * FLOOD_LINES and FLOOD_RUNS change the flood's length (200,000) and the number of runs (3).
 */
import { execFile } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createServer, type Socket } from 'node:net';
import { promisify } from 'node:util';

import { chooseLoopbackGame } from '../../tests/e2e/desktop/loopbackGame';
import { DesktopClient } from '../../tests/e2e/desktop/driver';
import { floodBytes, lastLineText } from './floodText';
import { groupMembers, groupWithEnvironment, usageByProcess, usageOf, type Usage } from './processes';
import { median } from '../median';

const LINES = Number(process.env.FLOOD_LINES ?? 200_000);
const RUNS = Number(process.env.FLOOD_RUNS ?? 3);
const QUESTION = 'By what name do you wish to be known? ';
/** How long after the last line memory is read, so that work the flood left behind is counted. */
const SETTLE_MS = 1000;
/**
 * Memory is read again once the processes have gone quiet (used under QUIET_CPU_S of CPU in a second; the
 * page may still be working through the flood after its last line is drawn) and then sat idle for IDLE_MS.
 * JavaScriptCore collects a quiet heap on timers and WebKit's allocator returns freed pages on its own
 * schedule, both within a few seconds; what is still there after this is what the scrollback really keeps.
 * Processes that are not quiet within QUIET_LIMIT_MS are read anyway.
 */
const QUIET_CPU_S = 0.03;
const QUIET_LIMIT_MS = 90_000;
const IDLE_MS = 5000;
const TINTIN = '/usr/games/tt++';
const TMUX_SOCKET = 'varnholt-flood-bench';

const run = promisify(execFile);
const sleep = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));
/** Milliseconds since the epoch, in the same clock as the page's `performance.timeOrigin + now()`. */
const now = () => performance.timeOrigin + performance.now();

const flood = floodBytes(LINES);
const lastLine = lastLineText(LINES);

interface ProcessFigures {
  cpuSeconds: number;
  /** Read SETTLE_MS after the last line. */
  memoryGrowthMb: number;
  /** Read again once the processes were quiet and then idle for IDLE_MS. */
  settledGrowthMb: number;
}

/** The frames the client painted while the flood came (none for TinTin++, which has no frames to time). */
interface FrameFigures {
  longestGapMs: number;
  painted: number;
  gapsOver100Ms: number;
}

interface Figures extends ProcessFigures {
  lastLineMs: number;
  /** From the last line drawn until the processes went quiet. */
  quietAfterMs: number;
  frames: FrameFigures | null;
  /** The client's figures per process, by command name (the host, WebKit's web and network processes). */
  byProcess: Map<string, ProcessFigures>;
}

/** Readings of the processes' usage in the course of one run, each by process name. */
interface Readings {
  before: Map<string, Usage>;
  /** When the last line was drawn. */
  during: Map<string, Usage>;
  /** SETTLE_MS later. */
  after: Map<string, Usage>;
  /** Once they were quiet and then idle for IDLE_MS. */
  settled: Map<string, Usage>;
}

/**
 * Reads `read` when the last line is drawn, SETTLE_MS later, and again once `members` were quiet and then
 * idle for IDLE_MS; says when they went quiet.
 */
async function readAfterFlood<T>(members: number[], read: () => T) {
  const lastLine = Date.now();
  const during = read();
  await sleep(SETTLE_MS);
  const after = read();
  let cpu = usageOf(members).cpuSeconds;
  for (;;) {
    await sleep(1000);
    const next = usageOf(members).cpuSeconds;
    const quiet = next - cpu < QUIET_CPU_S;
    cpu = next;
    if (quiet || Date.now() - lastLine > QUIET_LIMIT_MS) break;
  }
  const quietAfterMs = Date.now() - lastLine;
  await sleep(IDLE_MS);
  return { during, after, settled: read(), quietAfterMs };
}

/** CPU from `before` to `during`, memory growth from `before` to `after` and to `settled`, per process. */
function split({ before, during, after, settled }: Readings) {
  const byProcess = new Map<string, ProcessFigures>();
  for (const [name, start] of before) {
    const growth = (reading: Map<string, Usage>) => (reading.get(name)?.pssMb ?? start.pssMb) - start.pssMb;
    byProcess.set(name, {
      cpuSeconds: (during.get(name)?.cpuSeconds ?? start.cpuSeconds) - start.cpuSeconds,
      memoryGrowthMb: growth(after),
      settledGrowthMb: growth(settled),
    });
  }
  return byProcess;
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
  const state = { drawnAt: 0, longestGap: 0, lastFrame: 0, frames: 0, longGaps: 0 };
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
    if (state.lastFrame !== 0 && time - state.lastFrame > 100) state.longGaps += 1;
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

    const before = usageByProcess(members);
    const firstByte = game.nextFlood();
    await client.eval('main', sendName);
    const drawnAt = await client.until(
      'the last line',
      () => client.eval<number>('main', 'return window.__floodBench.drawnAt || false;'),
      300_000,
    );
    const { quietAfterMs, ...readings } = await readAfterFlood(members, () => usageByProcess(members));
    const frames = await client.eval<FrameFigures>(
      'main',
      'const s = window.__floodBench; return { longestGapMs: s.longestGap, painted: s.frames, gapsOver100Ms: s.longGaps };',
    );
    const byProcess = split({ before, ...readings });
    const sum = (field: keyof ProcessFigures) =>
      [...byProcess.values()].reduce((total, u) => total + u[field], 0);
    return {
      lastLineMs: drawnAt - (await firstByte),
      quietAfterMs,
      frames,
      cpuSeconds: sum('cpuSeconds'),
      memoryGrowthMb: sum('memoryGrowthMb'),
      settledGrowthMb: sum('settledGrowthMb'),
      byProcess,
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
    const { during, after, settled, quietAfterMs } = await readAfterFlood(members, () => usageOf(members));
    return {
      lastLineMs: drawnAt - (await firstByte),
      quietAfterMs,
      frames: null,
      cpuSeconds: during.cpuSeconds - before.cpuSeconds,
      memoryGrowthMb: after.pssMb - before.pssMb,
      settledGrowthMb: settled.pssMb - before.pssMb,
      byProcess: new Map(),
    };
  } finally {
    await tmux('kill-server').catch(() => undefined);
  }
}

function medians(runs: Figures[]): Figures {
  const byProcess = new Map<string, ProcessFigures>();
  for (const name of runs[0].byProcess.keys()) {
    const of = (field: keyof ProcessFigures) => median(runs.map((r) => r.byProcess.get(name)?.[field] ?? 0));
    byProcess.set(name, {
      cpuSeconds: of('cpuSeconds'),
      memoryGrowthMb: of('memoryGrowthMb'),
      settledGrowthMb: of('settledGrowthMb'),
    });
  }
  return {
    byProcess,
    lastLineMs: median(runs.map((r) => r.lastLineMs)),
    quietAfterMs: median(runs.map((r) => r.quietAfterMs)),
    frames:
      runs[0].frames === null
        ? null
        : {
            longestGapMs: median(runs.map((r) => r.frames?.longestGapMs ?? 0)),
            painted: median(runs.map((r) => r.frames?.painted ?? 0)),
            gapsOver100Ms: median(runs.map((r) => r.frames?.gapsOver100Ms ?? 0)),
          },
    cpuSeconds: median(runs.map((r) => r.cpuSeconds)),
    memoryGrowthMb: median(runs.map((r) => r.memoryGrowthMb)),
    settledGrowthMb: median(runs.map((r) => r.settledGrowthMb)),
  };
}

/** The growth soon after the flood, and beside it the growth that is left once the processes sat idle. */
function printGrowth(label: string, figures: ProcessFigures): void {
  console.log(
    `${label}: ${figures.memoryGrowthMb.toFixed(1)} MB (settled: ${figures.settledGrowthMb.toFixed(1)} MB)`,
  );
}

function print(prefix: string, figures: Figures): void {
  console.log(`${prefix}_last_line: ${figures.lastLineMs.toFixed(0)} ms`);
  if (figures.frames !== null) {
    console.log(`${prefix}_longest_frame_gap: ${figures.frames.longestGapMs.toFixed(0)} ms`);
    console.log(`${prefix}_frames_painted: ${figures.frames.painted}`);
    console.log(`${prefix}_frame_gaps_over_100ms: ${figures.frames.gapsOver100Ms}`);
  }
  const quiet =
    figures.quietAfterMs < QUIET_LIMIT_MS ? '' : ' (still busy: settled figures read at the limit)';
  console.log(`${prefix}_quiet_after_last_line: ${figures.quietAfterMs.toFixed(0)} ms${quiet}`);
  console.log(`${prefix}_cpu: ${figures.cpuSeconds.toFixed(2)} s`);
  printGrowth(`${prefix}_memory_growth`, figures);
  for (const [name, usage] of figures.byProcess) {
    const process = name.replace(/\W+/g, '_');
    console.log(`${prefix}_cpu_${process}: ${usage.cpuSeconds.toFixed(2)} s`);
    printGrowth(`${prefix}_memory_growth_${process}`, usage);
  }
}

/** Other work on the machine makes every figure an upper bound; the load says how much there was. */
function printLoadAverage(): void {
  console.log(`load_average: ${readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ')}`);
}

const game = new FloodGame();
await game.listen();
try {
  console.log(
    `flood: ${LINES} lines, ${(flood.length / 1e6).toFixed(1)} MB, ${RUNS} runs each, medians below`,
  );
  console.log(
    'leaves out: start-up and the name exchange; memory is PSS read ' +
      `${SETTLE_MS} ms after the last line (shared pages counted once), the settled figure beside it once ` +
      `the processes went quiet (under ${QUIET_CPU_S} s of CPU in a second, at most ` +
      `${QUIET_LIMIT_MS / 1000} s after the last line) and then sat idle ${IDLE_MS / 1000} s; CPU runs from sending the name to the ` +
      'last line drawn; TinTin++ keeps its default scrollback; the client is the test build (release code ' +
      'plus its driver); the game server’s own CPU',
  );
  printLoadAverage();
  const client: Figures[] = [];
  const tintin: Figures[] = [];
  for (let n = 1; n <= RUNS; n += 1) {
    client.push(await clientRun(game));
    print(`run${n}_client`, client[n - 1]);
    tintin.push(await tintinRun(game));
    print(`run${n}_tintin`, tintin[n - 1]);
  }
  printLoadAverage();
  const ours = medians(client);
  const theirs = medians(tintin);
  print('client', ours);
  print('tintin', theirs);
  console.log(`ratio_last_line: ${(ours.lastLineMs / theirs.lastLineMs).toFixed(2)} x (target <= 0.7)`);
  console.log(`ratio_cpu: ${(ours.cpuSeconds / theirs.cpuSeconds).toFixed(2)} x (target <= 1.5)`);
  console.log(
    `target_frame_gap: ${(ours.frames?.longestGapMs ?? 0) <= 100 ? 'met' : 'missed'} (no gap over 100 ms)`,
  );
  console.log(`target_memory_growth: ${ours.memoryGrowthMb < 100 ? 'met' : 'missed'} (under 100 MB)`);
  console.log(
    `target_memory_growth_settled: ${ours.settledGrowthMb < 100 ? 'met' : 'missed'} (under 100 MB)`,
  );
} finally {
  await game.close();
}
