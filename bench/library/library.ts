/**
 * The Library on a world of 15,000 items, 6,000 mobiles, 300 zones and 500 shops (bench/library/libraryWorld.ts):
 * - library_index_ms: `indexCodex` of the parsed snapshot, in Node (median of 9 runs; parsing the files is
 *   left out);
 * - library_search_ms: `searchItems` for a one-letter text over every item, in Node (median of 25; the
 *   snapshot's level order, built once per snapshot by the first search, is printed apart as
 *   library_first_order_ms);
 * - library_keystroke_ms, _p95_ms and _max_ms: in Debian's Chromium with the built application, the Library
 *   window open on that world (served by the simulator over the engine interface): from a key pressed in
 *   "Search items by name" to the frame that shows the new result, that is the filter, the count line and
 *   the rows in view, layout and paint included (median, 95th percentile and longest of 120 keys: one
 *   letter typed, then erased, 60 times). The rows scrolled out of view follow after that frame and are
 *   left out, as are building the application, starting the browser and loading the Library.
 *   library_keystroke_floor_ms and _floor_p95_ms are the same for a bare field of the same page: the
 *   browser's own time from a key to its frame, which the figures above include. Every figure waits for
 *   the display's next frame, so it depends on the machine's load: the load average is printed with them.
 *
 *   npx tsx bench/library/library.ts
 *
 * Prints "name: value unit" lines.
 */
import { loadavg } from 'node:os';
import type { Page } from 'playwright-core';
import { startSim } from '../../sim/sim';
import { serveApp } from '../../tests/e2e/browser/servedApp';
import { indexCodex } from '../../ui/map/library/codexIndex';
import { searchItems } from '../../ui/map/library/search';
import { median, percentile } from '../median';
import { libraryCodex, libraryWorld } from './libraryWorld';

const world = libraryWorld();
const codex = libraryCodex(world);
console.log(
  `library_world: ${codex.items.length} items, ${codex.mobs.length} mobs, ${codex.zones.length} zones, ${codex.shops.length} shops`,
);

const indexTimes: number[] = [];
for (let run = 0; run < 9; run += 1) {
  const start = performance.now();
  indexCodex(codex);
  indexTimes.push(performance.now() - start);
}
console.log(`library_index_ms: ${median(indexTimes).toFixed(1)} ms`);

const indexed = indexCodex(codex);
let start = performance.now();
searchItems(indexed, {});
console.log(`library_first_order_ms: ${(performance.now() - start).toFixed(1)} ms`);
const searchTimes: number[] = [];
for (let run = 0; run < 25; run += 1) {
  start = performance.now();
  searchItems(indexed, { text: 'i' });
  searchTimes.push(performance.now() - start);
}
console.log(`library_search_ms: ${median(searchTimes).toFixed(2)} ms`);

/**
 * Page script: from every key pressed to the first task after the next frame, which runs once the frame
 * that shows the key's result has been painted. Given as text so the runner's compiler adds nothing to it.
 */
interface KeyTimes {
  __keyTimes: number[];
}
const watchKeys = `(() => {
  window.__keyTimes = [];
  if (window.__keyWatch) document.removeEventListener('keydown', window.__keyWatch, true);
  window.__keyWatch = () => {
    const pressed = performance.now();
    requestAnimationFrame(() => setTimeout(() => window.__keyTimes.push(performance.now() - pressed), 0));
  };
  document.addEventListener('keydown', window.__keyWatch, true);
})()`;

/** Types one letter and erases it, 60 times, and gives the time of each of the 120 keys. */
async function timeKeys(page: Page): Promise<number[]> {
  await page.evaluate(watchKeys);
  const keys = Array.from({ length: 60 }, () => ['i', 'Backspace']).flat();
  for (const [count, key] of keys.entries()) {
    await page.keyboard.press(key);
    await page.waitForFunction((n) => (window as unknown as KeyTimes).__keyTimes.length > n, count);
  }
  return page.evaluate(() => (window as unknown as KeyTimes).__keyTimes);
}

const sim = await startSim({ telnetPort: 0, enginePort: 0, roundMs: 0, exportWorld: world });
const app = await serveApp(sim.engineUrl);
try {
  const page = await app.context.newPage();
  await page.setViewportSize({ width: 1440, height: 880 });
  await page.goto(`${app.origin}/`);
  await page.getByRole('button', { name: 'Library', exact: true }).click();
  const library = page.getByRole('dialog', { name: 'Library' });
  await library
    .getByRole('tab', { name: `Items (${(15_000).toLocaleString('en-US')})` })
    .waitFor({ timeout: 60_000 });
  const search = library.getByRole('searchbox', { name: 'Search items by name' });
  await search.focus();
  const times = await timeKeys(page);
  console.log(`library_keystroke_ms: ${median(times).toFixed(1)} ms`);
  console.log(`library_keystroke_p95_ms: ${percentile(times, 0.95).toFixed(1)} ms`);
  console.log(`library_keystroke_max_ms: ${Math.max(...times).toFixed(1)} ms`);
  // The same keys in a bare field of the same page: what the browser itself takes from a key to its frame.
  await page.evaluate(() => {
    const field = document.createElement('input');
    document.body.append(field);
    field.focus();
  });
  const floor = await timeKeys(page);
  console.log(`library_keystroke_floor_ms: ${median(floor).toFixed(1)} ms`);
  console.log(`library_keystroke_floor_p95_ms: ${percentile(floor, 0.95).toFixed(1)} ms`);
  console.log(`load_average: ${loadavg()[0].toFixed(2)}`);
} finally {
  await app.close();
  await sim.stop();
}
