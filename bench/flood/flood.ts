/**
 * A game's flood, end to end, as a player sees it, against a fast terminal client. A loopback game on
 * 127.0.0.1:4400 asks for a name and, once a line comes back, sends 200,000 lines of random words as fast as
 * the socket takes them (every other line with a coloured run of words, a prompt every 50 lines, the last
 * line on a background colour of its own). The desktop client (the test build, which is the release build
 * plus its test driver, under Xvfb) and TinTin++ (in a detached tmux of 160 x 48) take the same flood from
 * the same game in interleaved pairs, without triggers, with 300 and with 10,000 "contains" triggers
 * (highlights in the client, `#action`s doing nothing in TinTin++, the same patterns).
 *
 * The client's last line counts when its background colour reaches Xvfb's screen, read back from the
 * framebuffer file every millisecond or two; each change of the text's lowest rows is a painted frame, and
 * those after the last line are counted too, until the settled memory reading.
 * TinTin++'s last line counts when an `#action` on it stamps the time into a file, so nothing polls its
 * processes. CPU of every process of each client counts from sending the name until they are quiet (a
 * second in which they use under 50 ms of CPU, at most 30 s after the last line); resident memory is read
 * every 100 ms until then, its peak given beside the figure left after a further 5 s idle.
 *
 *   npm run bench:flood     (flock /tmp/varnholt-desktop.lock npx tsx bench/flood/flood.ts)
 *
 * FLOOD_LINES (200,000), FLOOD_PAIRS (5) and FLOOD_CASES ("none,300,10000": the trigger counts) change the
 * flood, the number of pairs and the cases.
 */
import { execFile } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';

import { openNewCharacter } from '../../tests/e2e/desktop/loopbackGame';
import { median } from '../median';
import { printLoadAverage, printVerdict } from '../machineLoad';
import { DesktopOnScreen } from '../screen/desktopOnScreen';
import { PaintWatch } from '../screen/paintWatch';
import { FloodGame, QUESTION, startFlood } from './floodGame';
import { loadWithTriggers } from './floodTriggers';
import { floodBytes, lastLineText, markerRgb, triggerPatterns } from './floodText';
import {
  cpuByThread,
  groupMembers,
  groupWithEnvironment,
  residentMb,
  UsageSampler,
  usageByProcess,
} from './processes';

const LINES = Number(process.env.FLOOD_LINES ?? 200_000);
const PAIRS = Number(process.env.FLOOD_PAIRS ?? 5);
const CASES = (process.env.FLOOD_CASES ?? 'none,300,10000')
  .split(',')
  .map((c) => (c === 'none' ? 0 : Number(c)));
const QUIET_WINDOW_MS = 1000;
const QUIET_CPU_S = 0.05;
const QUIET_LIMIT_MS = 30_000;
const IDLE_MS = 5000;
/** How many of the text's lowest pixel rows are watched: a few lines, where each frame's new text lands. */
const WATCHED_ROWS = 160;
const TINTIN = '/usr/games/tt++';
const TMUX_SOCKET = 'varnholt-flood-bench';

const run = promisify(execFile);
const sleep = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

const flood = floodBytes(LINES);
const lastLine = lastLineText(LINES);

interface Figures {
  lastLineMs: number;
  cpuSeconds: number;
  /** From the last line painted until the processes were quiet; null when they never were. */
  quietAfterMs: number | null;
  peakGrowthMb: number;
  /** Each process's own peak growth, by process name (of one run: medians leave them out). */
  peakGrowthByProcess: Map<string, number>;
  settledGrowthMb: number;
  /** The client's painted frames from the first to the last line (TinTin++'s are tmux's, not timed). */
  frames: { longestGapMs: number; frames: number; over100Ms: number } | null;
  /**
   * The client's frames painted over the text's lowest rows after its last line, until the settled memory
   * reading (quiet, then IDLE_MS more): nothing there should move once the last line is drawn.
   */
  framesAfterLastLine: number | null;
  /** The client's CPU by process name. */
  cpuByProcess: Map<string, number>;
  /**
   * The client's CPU by thread, up to its last line painted and from then until the settled memory reading
   * (quiet, then IDLE_MS more): only the busy ones, of one run (medians leave them out).
   */
  cpuByThread: Map<string, { untilLastLine: number; afterLastLine: number }>;
}

/** Threads that used less than this up to the last line and after it are left out of the figures. */
const BUSY_THREAD_S = 0.05;

/** The CPU of each thread from `before` to `atLastLine` and from then to `after`, the busy threads only. */
function busyThreads(
  before: Map<string, number>,
  atLastLine: Map<string, number>,
  after: Map<string, number>,
): Figures['cpuByThread'] {
  const busy: Figures['cpuByThread'] = new Map();
  for (const [name, cpu] of after) {
    const untilLastLine = (atLastLine.get(name) ?? cpu) - (before.get(name) ?? 0);
    // One of several threads of a name that ends takes its time with it: never less than nothing.
    const afterLastLine = Math.max(0, cpu - (atLastLine.get(name) ?? cpu));
    if (untilLastLine >= BUSY_THREAD_S || afterLastLine >= BUSY_THREAD_S)
      busy.set(name, { untilLastLine, afterLastLine });
  }
  return busy;
}

async function withDeadline<T>(what: string, promise: Promise<T>, ms: number): Promise<T> {
  let timer: NodeJS.Timeout | undefined;
  const deadline = new Promise<never>((_, reject) => {
    timer = setTimeout(() => reject(new Error(`Gave up waiting for ${what}.`)), ms);
  });
  try {
    return await Promise.race([promise, deadline]);
  } finally {
    clearTimeout(timer);
  }
}

/** Samples until the processes are quiet after `lastLineAt`, then reads the memory left after IDLE_MS. */
async function afterLastLine(sampler: UsageSampler, members: number[], lastLineAt: number) {
  const quiet = await sampler.untilQuiet(lastLineAt, QUIET_WINDOW_MS, QUIET_CPU_S, QUIET_LIMIT_MS);
  const end = quiet ?? sampler.sample();
  sampler.stop();
  const first = sampler.samples[0];
  await sleep(IDLE_MS);
  return {
    cpuSeconds: end.cpuSeconds - first.cpuSeconds,
    quietAfterMs: quiet === null ? null : Math.max(0, quiet.at - lastLineAt),
    peakGrowthMb: sampler.peakGrowthMb(end.at),
    peakGrowthByProcess: sampler.peakGrowthByProcess(end.at),
    settledGrowthMb: residentMb(members) - first.residentMb,
  };
}

async function clientRun(game: FloodGame, patterns: string[]): Promise<Figures> {
  const desktop = await DesktopOnScreen.launch();
  const { client } = desktop;
  try {
    await client.pageReady('main');
    // As a desktop's window manager gives it to a window it opens: a web view whose window has never been
    // active draws a focused text field's caret at every display refresh.
    await client.focusMainWindow();
    if (patterns.length > 0) await loadWithTriggers(client, patterns);
    await openNewCharacter(client);
    const term = await desktop.area('section.pane .term');
    const watch = new PaintWatch(desktop.screen, {
      ...term,
      top: Math.max(term.top, term.bottom - WATCHED_ROWS),
    });
    const group = groupWithEnvironment(`HOME=${client.home}`);
    if (group === null) throw new Error('The client’s processes were not found.');
    const members = groupMembers(group);
    const before = usageByProcess(members);
    const threadsBefore = cpuByThread(members);
    const sampler = new UsageSampler(members);
    watch.start();
    const painted = watch.colourPainted(markerRgb);
    const firstByte = game.nextFlood();
    await client.eval('main', startFlood);
    const lastLineAt = await withDeadline('the last line painted', painted, 300_000);
    const threadsAtLastLine = cpuByThread(members);
    const frames = watch.gaps(watch.firstChangeFrom(await firstByte) ?? lastLineAt, lastLineAt);
    const figures = await afterLastLine(sampler, members, lastLineAt);
    watch.stop();
    const framesAfterLastLine = watch.changes.filter((at) => at > lastLineAt).length;
    const after = usageByProcess(members);
    const threadsAfter = cpuByThread(members);
    const cpuByProcess = new Map(
      [...before].map(([name, usage]) => [
        name,
        (after.get(name)?.cpuSeconds ?? usage.cpuSeconds) - usage.cpuSeconds,
      ]),
    );
    return {
      ...figures,
      lastLineMs: lastLineAt - (await firstByte),
      frames: { longestGapMs: frames.longestMs, frames: frames.frames, over100Ms: frames.over100Ms },
      framesAfterLastLine,
      cpuByProcess,
      cpuByThread: busyThreads(threadsBefore, threadsAtLastLine, threadsAfter),
    };
  } finally {
    await desktop.stop();
  }
}

async function tmux(...args: string[]): Promise<string> {
  return (await run('tmux', ['-L', TMUX_SOCKET, '-f', '/dev/null', ...args])).stdout;
}

async function until(
  what: string,
  check: () => boolean | Promise<boolean>,
  deadlineMs: number,
  pollMs: number,
) {
  const deadline = Date.now() + deadlineMs;
  while (!(await check())) {
    if (Date.now() > deadline) throw new Error(`Gave up waiting for ${what}.`);
    await sleep(pollMs);
  }
}

/** TinTin++ in tmux, with an `#action` per pattern and one on the last line that stamps the time. */
async function tintinRun(game: FloodGame, patterns: string[]): Promise<Figures> {
  const folder = mkdtempSync(join(tmpdir(), 'varnholt-tintin-'));
  const stamp = join(folder, 'last-line');
  const script = join(folder, 'flood.tin');
  writeFileSync(
    script,
    [
      ...patterns.map((pattern) => `#action {${pattern}} {#nop}`),
      `#action {^${lastLine}} {#format {now} {%U};#line log {${stamp}} {$now}}`,
      '#session flood 127.0.0.1 4400',
      '',
    ].join('\n'),
  );
  // A run that was killed leaves its tmux server behind, and its session's name would make every later
  // run's new session fail: the socket is this benchmark's own, so whatever still listens on it goes.
  await tmux('kill-server').catch(() => undefined);
  await tmux('new-session', '-d', '-s', 'flood', '-x', '160', '-y', '48', TINTIN, '-G', script);
  try {
    await until(
      'TinTin++ to show the name question',
      async () => (await tmux('capture-pane', '-p', '-t', 'flood')).includes(QUESTION.trim()),
      60_000,
      50,
    );
    const members = [
      Number(await tmux('display', '-p', '-t', 'flood', '#{pid}')),
      Number(await tmux('display', '-p', '-t', 'flood', '#{pane_pid}')),
    ];
    const sampler = new UsageSampler(members);
    const firstByte = game.nextFlood();
    await tmux('send-keys', '-t', 'flood', 'Flood', 'Enter');
    await until('TinTin++ to take the last line', () => existsSync(stamp), 300_000, 2);
    await sleep(10);
    const lastLineAt = Number(readFileSync(stamp, 'utf8').trim()) / 1000;
    const figures = await afterLastLine(sampler, members, lastLineAt);
    return {
      ...figures,
      lastLineMs: lastLineAt - (await firstByte),
      frames: null,
      framesAfterLastLine: null,
      cpuByProcess: new Map(),
      cpuByThread: new Map(),
    };
  } finally {
    await tmux('kill-server').catch(() => undefined);
    rmSync(folder, { recursive: true, force: true });
  }
}

const quietText = (ms: number | null) =>
  ms === null ? `not within ${QUIET_LIMIT_MS} ms` : `${ms.toFixed(0)} ms`;

function print(prefix: string, figures: Figures): void {
  console.log(`${prefix}_last_line_painted: ${figures.lastLineMs.toFixed(0)} ms`);
  console.log(`${prefix}_cpu_until_quiet: ${figures.cpuSeconds.toFixed(2)} s`);
  console.log(`${prefix}_quiet_after_last_line: ${quietText(figures.quietAfterMs)}`);
  console.log(`${prefix}_peak_memory_growth: ${figures.peakGrowthMb.toFixed(1)} MB`);
  console.log(`${prefix}_settled_memory_growth: ${figures.settledGrowthMb.toFixed(1)} MB`);
  if (figures.frames !== null) {
    console.log(`${prefix}_longest_paint_gap: ${figures.frames.longestGapMs.toFixed(0)} ms`);
    console.log(`${prefix}_frames_painted: ${figures.frames.frames}`);
    console.log(`${prefix}_paint_gaps_over_100ms: ${figures.frames.over100Ms}`);
  }
  if (figures.framesAfterLastLine !== null)
    console.log(`${prefix}_frames_painted_after_last_line: ${figures.framesAfterLastLine}`);
  for (const [name, cpu] of figures.cpuByProcess)
    console.log(`${prefix}_cpu_${name.replace(/\W+/g, '_')}: ${cpu.toFixed(2)} s`);
  for (const [name, mb] of figures.peakGrowthByProcess)
    console.log(`${prefix}_peak_memory_growth_${name.replace(/\W+/g, '_')}: ${mb.toFixed(1)} MB`);
  for (const [name, cpu] of figures.cpuByThread) {
    const key = name.replace(/\W+/g, '_');
    console.log(`${prefix}_cpu_thread_${key}_until_last_line: ${cpu.untilLastLine.toFixed(2)} s`);
    console.log(`${prefix}_cpu_thread_${key}_after_last_line: ${cpu.afterLastLine.toFixed(2)} s`);
  }
}

/** The median of the pairs' ratios of `of`, client to TinTin++, and the lowest and highest beside it. */
function pairRatio(
  ours: Figures[],
  theirs: Figures[],
  of: (figures: Figures) => number,
): { median: number; text: string } {
  const ratios = ours.map((figures, n) => of(figures) / of(theirs[n]));
  return {
    median: median(ratios),
    text: `${median(ratios).toFixed(2)} x [${Math.min(...ratios).toFixed(2)}-${Math.max(...ratios).toFixed(2)}]`,
  };
}

function medianFigures(runs: Figures[]): Figures {
  // A run that never went quiet counts as the slowest.
  const quiet = runs.map((r) => r.quietAfterMs ?? Infinity);
  const names = runs[0].cpuByProcess.keys();
  return {
    lastLineMs: median(runs.map((r) => r.lastLineMs)),
    cpuSeconds: median(runs.map((r) => r.cpuSeconds)),
    quietAfterMs: Number.isFinite(median(quiet)) ? median(quiet) : null,
    peakGrowthMb: median(runs.map((r) => r.peakGrowthMb)),
    peakGrowthByProcess: new Map(),
    settledGrowthMb: median(runs.map((r) => r.settledGrowthMb)),
    frames:
      runs[0].frames === null
        ? null
        : {
            longestGapMs: median(runs.map((r) => r.frames?.longestGapMs ?? 0)),
            frames: median(runs.map((r) => r.frames?.frames ?? 0)),
            over100Ms: median(runs.map((r) => r.frames?.over100Ms ?? 0)),
          },
    framesAfterLastLine:
      runs[0].framesAfterLastLine === null ? null : median(runs.map((r) => r.framesAfterLastLine ?? 0)),
    cpuByProcess: new Map(
      [...names].map((name) => [name, median(runs.map((r) => r.cpuByProcess.get(name) ?? 0))]),
    ),
    cpuByThread: new Map(),
  };
}

const game = new FloodGame(flood, { logIn: true });
await game.listen();
const targets: { name: string; met: boolean; target: string }[] = [];
try {
  console.log(
    `flood: ${LINES} lines, ${(flood.length / 1e6).toFixed(1)} MB, ${PAIRS} interleaved pairs a case, medians`,
  );
  console.log(
    'leaves out: start-up and the name exchange; the game server’s own CPU; the client is the test build ' +
      '(release code plus its driver); TinTin++ keeps its default scrollback, and its last line is when it ' +
      'took the line, before tmux drew it; memory is resident memory (shared pages counted in each process)',
  );
  printLoadAverage();
  for (const count of CASES) {
    const patterns = triggerPatterns(count);
    const label = count === 0 ? '' : `_${count}_triggers`;
    const ours: Figures[] = [];
    const theirs: Figures[] = [];
    for (let pair = 1; pair <= PAIRS; pair += 1) {
      ours.push(await clientRun(game, patterns));
      print(`pair${pair}${label}_client`, ours[pair - 1]);
      theirs.push(await tintinRun(game, patterns));
      print(`pair${pair}${label}_tintin`, theirs[pair - 1]);
    }
    printLoadAverage();
    const client = medianFigures(ours);
    const tintin = medianFigures(theirs);
    print(`client${label}`, client);
    print(`tintin${label}`, tintin);
    const lastLineRatio = pairRatio(ours, theirs, (f) => f.lastLineMs);
    const cpuRatio = pairRatio(ours, theirs, (f) => f.cpuSeconds);
    console.log(`ratio${label}_last_line_painted: ${lastLineRatio.text}`);
    console.log(`ratio${label}_cpu_until_quiet: ${cpuRatio.text}`);
    if (count === 0) {
      targets.push(
        { name: 'last_line_painted', met: lastLineRatio.median <= 0.8, target: '<= 0.8 x TinTin++' },
        { name: 'cpu_until_quiet', met: cpuRatio.median <= 1.3, target: '<= 1.3 x TinTin++' },
        { name: 'longest_paint_gap', met: (client.frames?.longestGapMs ?? 0) <= 100, target: '<= 100 ms' },
        {
          name: 'quiet_after_last_line',
          met: client.quietAfterMs !== null && client.quietAfterMs <= 1000,
          target: '<= 1000 ms',
        },
        { name: 'peak_memory_growth', met: client.peakGrowthMb <= 60, target: '<= 60 MB' },
      );
    }
    if (count === 300)
      targets.push({
        name: 'peak_memory_growth_300_triggers',
        met: client.peakGrowthMb <= 80,
        target: '<= 80 MB',
      });
  }
  printLoadAverage();
  printVerdict(targets);
} finally {
  await game.close();
}
