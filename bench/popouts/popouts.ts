// How fast a character pop-out absorbs a flood that the main window receives, in Debian's Chromium with
// two windows: the built application plays a character on the simulator's engine interface, the character
// window is popped out, and the simulator floods the main window's session with coloured lines as fast as
// the socket takes them. The main window parses them and streams them over the window channel; the pop-out's
// mirror takes them and its game-text view draws them. Three floods; the figures are their medians, the
// longest tasks the worst seen (the browser reports only tasks over 50 ms). Each flood is traced as well:
// the spread of the lengths of all tasks of the three floods, per window, from Chromium's trace (the two
// windows share one thread; a task that worked for both counts in both), and where the longest tasks' time
// went. Tracing costs the pages a little; it is on in every flood, so the rate is measured with it.
// Left out: building the application, logging in, opening the pop-out.
// Run: npx tsx bench/popouts/popouts.ts   (POPOUT_FLOOD_MB sets each flood's size, 7 by default: ~55,000 lines)
// Prints: popout_flood_lines, popout_lines_per_second, popout_longest_task_main, popout_longest_task_popout;
// popout_tasks_main, popout_tasks_popout, popout_tasks_thread (count, median, p99, max, how many over 40 and
// 50 ms) and popout_task_processor_main, popout_task_processor_popout (the same in the thread's own time);
// popout_collections (the garbage collections on the thread: how many, median, longest); popout_longest_tasks
// (the three longest and their largest parts); and the machine's load average at the end (figures taken on a
// busy machine are upper bounds).

import { loadavg } from 'node:os';
import type { Page } from 'playwright-core';
import { startSim } from '../../sim/sim';
import { serveApp } from '../../tests/e2e/browser/servedApp';
import { logInAldric } from '../browserLogin';
import { median } from '../median';
import {
  collectionSpread,
  describeTask,
  startTaskTrace,
  taskSpread,
  type Task,
  type TracedWindow,
} from './taskTrace';

const floodMegabytes = Number(process.env.POPOUT_FLOOD_MB ?? 7);
const floods = 3;

interface WindowBench {
  lastIndex: number;
  lastChange: number;
  longestTask: number;
}

/** Page script: the longest main-thread task, and (where there is game text) the newest flood line shown. */
const observeWindow = `(() => {
  const bench = { lastIndex: -1, lastChange: 0, longestTask: 0 };
  window.popoutBench = bench;
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) bench.longestTask = Math.max(bench.longestTask, entry.duration);
  }).observe({ type: 'longtask' });
  const lines = document.querySelector('section.pane .term .lines');
  if (!lines) return;
  new MutationObserver(() => {
    const last = lines.lastElementChild?.previousElementSibling?.textContent ?? '';
    const match = /^\\[flood (\\d+)\\]/.exec(last);
    if (match) bench.lastIndex = Number(match[1]);
    bench.lastChange = performance.now();
  }).observe(lines, { childList: true });
})()`;

const resetLongest = 'window.popoutBench.longestTask = 0; window.popoutBench.lastIndex = -1;';

/** The pop-out's figures once the flood reached it and then nothing changed for half a second. */
async function settled(page: Page): Promise<WindowBench> {
  const givingUp = Date.now() + 60_000;
  for (;;) {
    const shown = await page.evaluate<WindowBench & { quiet: number }>(
      '({ ...window.popoutBench, quiet: performance.now() - window.popoutBench.lastChange })',
    );
    // A busy machine may start the flood late: quiet before its first line is not its end.
    if (shown.quiet > 500 && (shown.lastIndex >= 0 || Date.now() > givingUp)) return shown;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

const sim = await startSim({ telnetPort: 0, enginePort: 0, roundMs: 0 });
const app = await serveApp(sim.engineUrl);
try {
  const main = await app.context.newPage();
  await main.goto(`${app.origin}/`);
  const pane = await logInAldric(main);
  const id = await sim.playing('Aldric');

  const [popout] = await Promise.all([
    app.context.waitForEvent('page'),
    pane.getByRole('button', { name: 'Pop out' }).click(),
  ]);
  await popout.locator('section.pane .pane-name', { hasText: 'Aldric' }).waitFor();
  // The observers cost the pages a little; they are part of what is measured.
  await main.evaluate(observeWindow);
  await popout.evaluate(observeWindow);

  const tracedWindows: TracedWindow[] = [
    { label: 'main', page: main },
    { label: 'pop-out', page: popout },
  ];
  const rates: number[] = [];
  const counts: number[] = [];
  let longestMain = 0;
  let longestPopout = 0;
  const tasks: Task[] = [];
  for (let run = 0; run < floods; run += 1) {
    await main.evaluate(resetLongest);
    await popout.evaluate(resetLongest);
    const trace = await startTaskTrace(app.context, tracedWindows);
    const started = await popout.evaluate<number>('performance.now()');
    await sim.misbehave(id, 'flood', { megabytes: floodMegabytes });
    const shown = await settled(popout);
    if (shown.lastIndex < 0) throw new Error('The flood never reached the pop-out.');
    const mainBench = await main.evaluate<WindowBench>('window.popoutBench');
    tasks.push(...(await trace.stop()));
    counts.push(shown.lastIndex + 1);
    rates.push((shown.lastIndex + 1) / ((shown.lastChange - started) / 1000));
    longestMain = Math.max(longestMain, mainBench.longestTask);
    longestPopout = Math.max(longestPopout, shown.longestTask);
  }
  console.log(`popout_flood_lines: ${median(counts)} lines`);
  console.log(`popout_lines_per_second: ${Math.round(median(rates))} lines/s`);
  // The browser reports only tasks of more than 50 ms ("long tasks"), so no report means none that long.
  const longest = (ms: number) => (ms === 0 ? 'none over 50 ms' : `${Math.round(ms)} ms`);
  console.log(`popout_longest_task_main: ${longest(longestMain)}`);
  console.log(`popout_longest_task_popout: ${longest(longestPopout)}`);
  const of = (label: string) => tasks.filter((task) => task.windows.has(label));
  const wall = (task: Task) => task.ms;
  const processor = (task: Task) => task.cpuMs;
  console.log(`popout_tasks_main: ${taskSpread(of('main'), wall)}`);
  console.log(`popout_tasks_popout: ${taskSpread(of('pop-out'), wall)}`);
  const pageThreads = new Set(tasks.filter((task) => task.windows.size > 0).map((task) => task.thread));
  const threadTasks = tasks.filter((task) => pageThreads.has(task.thread));
  console.log(`popout_tasks_thread: ${taskSpread(threadTasks, wall)} (${pageThreads.size} thread(s))`);
  // A busy machine stretches tasks by the time other processes take; the thread's own time shows the work.
  console.log(`popout_task_processor_main: ${taskSpread(of('main'), processor)}`);
  console.log(`popout_task_processor_popout: ${taskSpread(of('pop-out'), processor)}`);
  const collections = ['MinorGC', 'MajorGC'].map((name) => collectionSpread(threadTasks, name));
  console.log(`popout_collections: ${collections.join('; ')}`);
  const longestTasks = [...threadTasks].sort((a, b) => b.ms - a.ms).slice(0, 3);
  console.log(`popout_longest_tasks: ${longestTasks.map(describeTask).join('; ')}`);
  const load = loadavg().map((minutes) => minutes.toFixed(2));
  console.log(`popout_load_average: ${load.join(' ')}`);
} finally {
  await app.close();
  await sim.stop();
}
