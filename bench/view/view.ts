// How the game-text view copes with what a game may throw at it, in Debian's Chromium: the built
// application plays a character on the simulator's engine interface, and the simulator sends
//   1. a line without a break of VIEW_LONG_LINE_MB megabytes (16 by default), as fast as the socket takes it;
//   2. a flood of VIEW_FLOOD_LINES coloured lines (200,000 by default), as fast as the socket takes them.
// The page notes when the view last changed (for the long line: when its end was shown), the longest
// task of its main thread and the longest gap between two painted frames; after the flood, the script
// heap is measured (after a full collection) against the heap before it.
// Each figure is the median of VIEW_RUNS runs (3 by default), each in a fresh page.
// Run: npx tsx bench/view/view.ts
// Prints: view_long_line_seconds, view_long_line_longest_task_ms, view_flood_lines_per_second,
// view_flood_longest_task_ms, view_flood_longest_frame_gap_ms, view_scrollback_bytes_per_line.
// Left out: the desktop host and its bridge (bytes enter through the page's WebSocket), and memory outside
// the script heap (the page's elements, which the view bounds to a few thousand whatever the scrollback).

import type { Page } from 'playwright-core';
import { startSim } from '../../sim/sim';
import { serveApp } from '../../tests/e2e/browser/servedApp';
import { logInAldric } from '../browserLogin';
import { median } from '../median';

const longLineMegabytes = Number(process.env.VIEW_LONG_LINE_MB ?? 16);
const floodLines = Number(process.env.VIEW_FLOOD_LINES ?? 200_000);
const runs = Number(process.env.VIEW_RUNS ?? 3);
/** A flood line is about this many bytes with its colour codes; the flood is asked for in megabytes. */
const FLOOD_LINE_BYTES = 133;

interface ViewBench {
  lastIndex: number;
  lastChange: number;
  /** When the partial line last changed: the end of a line without a break is then shown. */
  lastPartialChange: number;
  longestTask: number;
  longestGap: number;
}

/**
 * Page script: records the newest flood line the view shows, when the view last changed, the longest
 * task and the longest gap between frames. Given as text: the runner's compiler would otherwise add
 * helpers to a function that the page does not have.
 */
const observeView = `(() => {
  const lines = document.querySelector('section.pane .term .lines');
  if (!lines) throw new Error('No game text on the page.');
  const now = performance.now();
  const bench = { lastIndex: -1, lastChange: now, lastPartialChange: now, longestTask: 0, longestGap: 0 };
  window.viewBench = bench;
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) bench.longestTask = Math.max(bench.longestTask, entry.duration);
  }).observe({ type: 'longtask' });
  const inPartial = (node) => (node instanceof Element ? node : node.parentElement)?.closest('.partial');
  new MutationObserver((records) => {
    if (records.some((record) => inPartial(record.target) || [...record.addedNodes].some(inPartial)))
      bench.lastPartialChange = performance.now();
    const last = lines.lastElementChild?.previousElementSibling?.textContent ?? '';
    const match = /^\\[flood (\\d+)\\]/.exec(last);
    if (match) bench.lastIndex = Number(match[1]);
    bench.lastChange = performance.now();
  }).observe(lines, { childList: true, subtree: true, characterData: true });
  let previous = performance.now();
  const frame = (now) => {
    bench.longestGap = Math.max(bench.longestGap, now - previous);
    previous = now;
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
})()`;

type Sim = Awaited<ReturnType<typeof startSim>>;

async function playing(sim: Sim, page: Page, origin: string): Promise<string> {
  await page.goto(`${origin}/`);
  await logInAldric(page);
  const id = await sim.playing('Aldric');
  await page.evaluate(observeView);
  return id;
}

/** Waits until the view has not changed for half a second; returns what the page noted. */
async function settled(page: Page): Promise<ViewBench> {
  for (;;) {
    const quiet = await page.evaluate<number>('performance.now() - window.viewBench.lastChange');
    if (quiet > 500) return page.evaluate<ViewBench>('window.viewBench');
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

/** The script heap in use after a full collection, in bytes. */
async function heapUsed(page: Page): Promise<number> {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('HeapProfiler.collectGarbage');
  const { usedSize } = await cdp.send('Runtime.getHeapUsage');
  await cdp.detach();
  return usedSize;
}

const figures: Record<string, number[]> = {};
const note = (name: string, value: number) => (figures[name] ??= []).push(value);

const sim = await startSim({ telnetPort: 0, enginePort: 0, roundMs: 0 });
const app = await serveApp(sim.engineUrl);
try {
  for (let run = 0; run < runs; run += 1) {
    const page = await app.context.newPage();
    const id = await playing(sim, page, app.origin);
    let started = await page.evaluate<number>('performance.now()');
    await sim.misbehave(id, 'endless-line', { megabytes: longLineMegabytes });
    const long = await settled(page);
    const shown = await page.evaluate<number>(
      "document.querySelector('section.pane .term .lines').textContent.length",
    );
    if (shown < longLineMegabytes * (1 << 20))
      throw new Error(`Only ${shown} characters of the line were shown.`);
    note('view_long_line_seconds', (long.lastPartialChange - started) / 1000);
    note('view_long_line_longest_task_ms', long.longestTask);
    await page.close();

    const floodPage = await app.context.newPage();
    const floodId = await playing(sim, floodPage, app.origin);
    const before = await heapUsed(floodPage);
    await floodPage.evaluate('window.viewBench.longestTask = 0; window.viewBench.longestGap = 0');
    started = await floodPage.evaluate<number>('performance.now()');
    await sim.misbehave(floodId, 'flood', { megabytes: (floodLines * FLOOD_LINE_BYTES) / (1 << 20) });
    const flood = await settled(floodPage);
    if (flood.lastIndex < 0) throw new Error('The flood never reached the view.');
    const lines = flood.lastIndex + 1;
    const after = await heapUsed(floodPage);
    note('view_flood_lines', lines);
    note('view_flood_lines_per_second', lines / ((flood.lastChange - started) / 1000));
    note('view_flood_longest_task_ms', flood.longestTask);
    note('view_flood_longest_frame_gap_ms', flood.longestGap);
    note('view_scrollback_bytes_per_line', (after - before) / lines);
    await floodPage.close();
  }
  console.log(`medians of ${runs} runs; bytes enter through the page's WebSocket, no desktop host`);
  const units: Record<string, string> = {
    view_long_line_seconds: 's',
    view_flood_lines: 'lines',
    view_flood_lines_per_second: 'lines/s',
    view_scrollback_bytes_per_line: 'bytes (script heap only)',
  };
  for (const [name, values] of Object.entries(figures)) {
    const value = median(values);
    const shown = name.endsWith('_seconds') ? value.toFixed(2) : String(Math.round(value));
    console.log(`${name}: ${shown} ${units[name] ?? 'ms'}`);
  }
} finally {
  await app.close();
  await sim.stop();
}
