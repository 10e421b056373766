// How fast the game-text view absorbs a flood while it follows the newest text, in Debian's Chromium:
// the built application plays a character on the simulator's engine interface, the simulator floods it
// with coloured lines as fast as the socket takes them, and the page notes when each batch of lines
// reached the view and how long the main thread was busy at a stretch.
// Run: npx tsx bench/view/view.ts   (VIEW_FLOOD_MB sets the flood's size, 8 by default)
// Prints: view_lines_per_second: N lines/s, view_longest_task: N ms, view_longest_frame_gap: N ms

import { startSim } from '../../sim/sim';
import { serveApp } from '../../tests/e2e/browser/servedApp';

const floodMegabytes = Number(process.env.VIEW_FLOOD_MB ?? 8);

interface ViewBench {
  lastIndex: number;
  lastChange: number;
  longestTask: number;
  longestGap: number;
}

/** Page script: records the newest flood line the view shows, when the view last changed, and stalls. */
const observeView = `(() => {
  const lines = document.querySelector('section.pane .term .lines');
  if (!lines) throw new Error('No game text on the page.');
  const bench = { lastIndex: -1, lastChange: 0, longestTask: 0, longestGap: 0 };
  window.viewBench = bench;
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) bench.longestTask = Math.max(bench.longestTask, entry.duration);
  }).observe({ type: 'longtask' });
  new MutationObserver(() => {
    const last = lines.lastElementChild?.previousElementSibling?.textContent ?? '';
    const match = /^\\[flood (\\d+)\\]/.exec(last);
    if (match) bench.lastIndex = Number(match[1]);
    bench.lastChange = performance.now();
  }).observe(lines, { childList: true });
  let previous = performance.now();
  const frame = (now) => {
    bench.longestGap = Math.max(bench.longestGap, now - previous);
    previous = now;
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
})()`;

const sim = await startSim({ telnetPort: 0, enginePort: 0, roundMs: 0 });
const app = await serveApp(sim.engineUrl);
try {
  const page = await app.context.newPage();
  await page.goto(`${app.origin}/`);
  const pane = page.locator('section.pane');
  const command = pane.locator('.cmd');
  await pane.locator('.term').getByText('By what name do you wish to be known?').waitFor();
  await command.fill('Aldric');
  await command.press('Enter');
  await pane.locator('input[type="password"].cmd').waitFor();
  await pane.locator('.cmd').fill('greatsword');
  await pane.locator('.cmd').press('Enter');
  await pane.locator('.pane-class', { hasText: 'Warrior 6' }).waitFor();
  await page.getByRole('button', { name: 'Not now' }).click();
  const id = await sim.playing('Aldric');

  // The observers cost the page a little; they are part of what is measured. Given as text: the runner's
  // compiler would otherwise add helpers to a function that the page does not have.
  await page.evaluate(observeView);
  const started = await page.evaluate('performance.now()');
  await sim.misbehave(id, 'flood', { megabytes: floodMegabytes });
  // Settled: nothing new for half a second.
  for (;;) {
    const quiet = await page.evaluate<number>('performance.now() - window.viewBench.lastChange');
    if (quiet > 500) break;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  const result = await page.evaluate<ViewBench>('window.viewBench');
  if (result.lastIndex < 0) throw new Error('The flood never reached the view.');
  const seconds = (result.lastChange - started) / 1000;
  console.log(`view_flood_lines: ${result.lastIndex + 1} lines`);
  console.log(`view_lines_per_second: ${Math.round((result.lastIndex + 1) / seconds)} lines/s`);
  console.log(`view_longest_task: ${Math.round(result.longestTask)} ms`);
  console.log(`view_longest_frame_gap: ${Math.round(result.longestGap)} ms`);
} finally {
  await app.close();
  await sim.stop();
}
