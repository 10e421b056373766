/**
 * What an idle client costs the machine: the desktop client (the test build under Xvfb) with two characters
 * logged in to the game simulator on the loopback bridge, both sessions quiet (the simulator's rounds are
 * off, so the game sends nothing unasked), CPU of each of its processes per second over 30 s, after 5 s
 * to settle; beside it the CPU of each thread that used any (what wakes the client: a display refresh
 * clock, message threads, audio output) and that of each process's threads that ended meanwhile (helper
 * threads a burst of work started), and each run's two halves of the time apart, so that work still
 * winding down from the log-ins shows as a first half above the second. Several runs, medians. The main
 * window has the keyboard focus, as a desktop's window manager gives it to a window it opens: a web view
 * whose window has never been active draws a focused text field's caret at every display refresh, which a
 * window the player has used does not.
 *
 *   flock /tmp/varnholt-desktop.lock npx tsx bench/idle/idle.ts
 *
 * IDLE_RUNS (3) and IDLE_SECONDS (30) change the runs and the time read.
 */
import { DesktopClient } from '../../tests/e2e/desktop/driver';
import { chooseLoopbackGame, startGameOnLoopback } from '../../tests/e2e/desktop/loopbackGame';
import { click } from '../../tests/e2e/desktop/pageScripts';
import {
  cpuByThreadName,
  groupMembers,
  groupWithEnvironment,
  threadTimes,
  usageByProcess,
  type ThreadTime,
  type Usage,
} from '../flood/processes';
import { printLoadAverage, printVerdict } from '../machineLoad';
import { median } from '../median';

const RUNS = Number(process.env.IDLE_RUNS ?? 3);
const SECONDS = Number(process.env.IDLE_SECONDS ?? 30);
const SETTLE_MS = 5000;
/** Threads under this many ms a second in every run are left out of the figures by thread. */
const BUSY_THREAD_MS = 0.5;
const characters = [
  { name: 'Aldric', password: 'greatsword' },
  { name: 'Mirelle', password: 'sunlight' },
];

const label = (name: string) => name.replace(/\W+/g, '_');
const sleep = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

/** Page script: types `text` on the newest character window's command line and presses Enter. */
const enter = (text: string) => `
  const panes = document.querySelectorAll('section.pane');
  const field = panes[panes.length - 1]?.querySelector('.cmd');
  if (!field) return false;
  const setter = Object.getOwnPropertyDescriptor(Object.getPrototypeOf(field), 'value').set;
  setter.call(field, ${JSON.stringify(text)});
  field.dispatchEvent(new Event('input', { bubbles: true }));
  field.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, cancelable: true }));
  return true;`;

/** Page script: the newest character window's text, or its class once it is in the game. */
const newest = (what: '.term' | '.pane-class') => `
  const panes = document.querySelectorAll('section.pane');
  return panes.length === 0 ? '' : panes[panes.length - 1].querySelector(${JSON.stringify(what)})?.textContent ?? '';`;

async function logIn(client: DesktopClient, name: string, password: string, panes: number): Promise<void> {
  await client.until('the main application', () => client.eval('main', click('Add or connect character')));
  await client.until('the chooser', () =>
    client.eval('main', click('New character', `document.querySelector('[role="dialog"]')`)),
  );
  await client.until('the new character window', () =>
    client.eval<boolean>('main', `return document.querySelectorAll('section.pane').length === ${panes};`),
  );
  await client.until('the name question', async () =>
    (await client.eval<string>('main', newest('.term'))).includes('By what name do you wish to be known?'),
  );
  await client.eval('main', enter(name));
  await client.until('the password field', () =>
    client.eval<boolean>(
      'main',
      `const panes = document.querySelectorAll('section.pane'); return panes[panes.length - 1].querySelector('input[type="password"].cmd') !== null;`,
    ),
  );
  await client.eval('main', enter(password));
  await client.until(
    'the character in the game',
    async () => (await client.eval<string>('main', newest('.pane-class'))) !== '',
  );
}

/**
 * One run's CPU per second in ms: by process, by thread, by the threads of each process that ended while it
 * was read, and over each half of the time read.
 */
interface IdleRun {
  byProcess: Map<string, number>;
  byThread: Map<string, number>;
  ended: Map<string, number>;
  halves: [number, number];
}

/** The CPU per second in ms of each name from `before` to `after`. */
function perSecond(
  before: Map<string, number>,
  after: Map<string, number>,
  seconds: number,
): Map<string, number> {
  return new Map(
    [...after].map(([name, cpu]) => [name, (Math.max(0, cpu - (before.get(name) ?? cpu)) / seconds) * 1000]),
  );
}

/**
 * The CPU seconds of each process's threads that ended between the readings (WebKit's helper threads end
 * once they have been idle a while, and their last work, such as giving their stacks back, is no living
 * thread's): the process's own time less that of its threads still alive, each from its first reading or
 * from its start.
 */
function endedThreads(
  processes: Map<string, number>,
  before: ThreadTime[],
  after: ThreadTime[],
): Map<string, number> {
  const earlier = new Map(before.map((time) => [time.id, time.cpuSeconds]));
  const alive = new Map<string, number>();
  for (const { process, id, cpuSeconds } of after)
    alive.set(process, (alive.get(process) ?? 0) + cpuSeconds - (earlier.get(id) ?? 0));
  return new Map([...processes].map(([name, cpu]) => [name, Math.max(0, cpu - (alive.get(name) ?? 0))]));
}

const cpuOf = (usage: Map<string, Usage>) =>
  new Map([...usage].map(([name, { cpuSeconds }]) => [name, cpuSeconds] as const));
const sum = (values: Iterable<number>) => [...values].reduce((total, value) => total + value, 0);

async function idleRun(): Promise<IdleRun> {
  const client = await DesktopClient.launch();
  try {
    await client.pageReady('main');
    await client.focusMainWindow();
    await chooseLoopbackGame(client);
    for (const [index, { name, password }] of characters.entries())
      await logIn(client, name, password, index + 1);
    const group = groupWithEnvironment(`HOME=${client.home}`);
    if (group === null) throw new Error('The client’s processes were not found.');
    const members = groupMembers(group);
    await sleep(SETTLE_MS);
    const before = cpuOf(usageByProcess(members));
    const threadsBefore = threadTimes(members);
    await sleep((SECONDS / 2) * 1000);
    const middle = cpuOf(usageByProcess(members));
    await sleep((SECONDS / 2) * 1000);
    const after = cpuOf(usageByProcess(members));
    const threadsAfter = threadTimes(members);
    const processes = new Map([...after].map(([name, cpu]) => [name, cpu - (before.get(name) ?? cpu)]));
    return {
      byProcess: perSecond(before, after, SECONDS),
      byThread: perSecond(cpuByThreadName(threadsBefore), cpuByThreadName(threadsAfter), SECONDS),
      ended: new Map(
        [...endedThreads(processes, threadsBefore, threadsAfter)].map(([name, cpu]) => [
          name,
          (cpu / SECONDS) * 1000,
        ]),
      ),
      halves: [
        sum(perSecond(before, middle, SECONDS / 2).values()),
        sum(perSecond(middle, after, SECONDS / 2).values()),
      ],
    };
  } finally {
    await client.stop();
  }
}

const sim = await startGameOnLoopback();
try {
  console.log(`idle: two quiet logged-in sessions, CPU over ${SECONDS} s, ${RUNS} runs, medians`);
  console.log('leaves out: the first 5 s after the second log-in; the game simulator’s own CPU');
  printLoadAverage();
  const runs: IdleRun[] = [];
  for (let run = 1; run <= RUNS; run += 1) {
    const reading = await idleRun();
    runs.push(reading);
    const [first, second] = reading.halves;
    console.log(
      `run${run}_cpu_per_second: ${sum(reading.byProcess.values()).toFixed(1)} ms ` +
        `(first half ${first.toFixed(1)} ms, second half ${second.toFixed(1)} ms)`,
    );
  }
  printLoadAverage();
  const medianOf = (of: (run: IdleRun) => Map<string, number>, name: string) =>
    median(runs.map((run) => of(run).get(name) ?? 0));
  for (const name of runs[0].byProcess.keys())
    console.log(`cpu_per_second_${label(name)}: ${medianOf((run) => run.byProcess, name).toFixed(1)} ms`);
  // What wakes the client: the threads that used any time to speak of in some run.
  const threads = new Set(
    runs.flatMap((run) => [...run.byThread].filter(([, ms]) => ms >= BUSY_THREAD_MS).map(([name]) => name)),
  );
  for (const name of threads)
    console.log(
      `cpu_per_second_thread_${label(name)}: ${medianOf((run) => run.byThread, name).toFixed(1)} ms`,
    );
  for (const name of runs[0].byProcess.keys())
    console.log(
      `cpu_per_second_thread_${label(name)}_ended_threads: ${medianOf((run) => run.ended, name).toFixed(1)} ms`,
    );
  const totals = runs.map((run) => sum(run.byProcess.values()));
  console.log(`cpu_per_second: ${median(totals).toFixed(1)} ms`);
  printVerdict([{ name: 'idle_cpu', met: median(totals) <= 5, target: '<= 5 ms a second' }]);
} finally {
  await sim.stop();
}
