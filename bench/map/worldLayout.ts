/**
 * The zone layout of a generated world of 200 zones and 20,000 rooms (the simulator's generator, exported
 * and read as the client reads it), computed in the layout worker: the page's module worker, run as a Node
 * worker thread through the same module (`ThreadWorker`).
 *
 *   npx tsx bench/map/worldLayout.ts
 *
 * Prints "name: value unit" lines. The time is the median of three runs from the call to the layout's
 * arrival; each run starts a worker of its own, as the page does, so the thread's start, its module load
 * through tsx (slower than a built worker) and the structured copies both ways are included; generating
 * and reading the world are left out. Peak memory is the process's peak resident size over the runs minus
 * its size before the first one: the worker's grid, its heap and the copies.
 */
import { buildExport } from '../../sim/export/files';
import { generateSyntheticWorld } from '../../sim/export/synthetic';
import { layoutWorldInWorker } from '../../ui/map/layout/layoutInWorker';
import { parseWorld } from '../../ui/map/world';
import { ThreadWorker } from '../automation/threadWorker';
import { median } from '../median';

ThreadWorker.install();
const text = buildExport(generateSyntheticWorld({ zones: 200, rooms: 20_000, seed: 5 }), {
  private: true,
}).get('world.json');
const world = parseWorld(JSON.parse(text ?? '') as Record<string, unknown>, 1, true);
global.gc?.();
const before = process.memoryUsage().rss;

const times: number[] = [];
let layout = await layoutWorldInWorker(world);
for (let run = 0; run < 3; run++) {
  const start = performance.now();
  layout = await layoutWorldInWorker(world);
  times.push(performance.now() - start);
}
const peak = process.resourceUsage().maxRSS * 1024;
ThreadWorker.terminateAll();

console.log(
  `layout world: ${world.zones.length} zones, ${world.rooms.size} rooms; laid out ${layout.zones.size} zones, ${layout.links.length} links`,
);
console.log(`world layout in the worker: ${(median(times) / 1000).toFixed(2)} s`);
console.log(
  `world layout peak memory (process peak minus start): ${((peak - before) / 2 ** 20).toFixed(0)} MiB`,
);
