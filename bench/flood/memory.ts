/**
 * Where a flood's memory goes in the desktop client: the game of `bench:flood` sends its 200,000 lines to
 * a logged-in character in the client (the test build under Xvfb), and this prints the peak and settled growth of each
 * process, the web process's peak split into anonymous memory, mapped files and shared memory, and the
 * page's script heap read from JavaScriptCore's own collection log: its collections, the most it held,
 * what the flood allocated per line, and how much each young-generation collection left in the old
 * generation. Every figure here is a size or a count, which a loaded machine does not change the way it
 * changes times; the load is printed beside them all the same.
 *
 *   flock /tmp/varnholt-desktop.lock npx tsx bench/flood/memory.ts
 *
 * FLOOD_LINES (200,000) changes the flood, FLOOD_TRIGGERS (0) gives the character that many "contains"
 * triggers, those of `bench:flood`'s trigger cases.
 */
import { readFileSync, rmSync, mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { DesktopClient } from '../../tests/e2e/desktop/driver';
import { openNewCharacter } from '../../tests/e2e/desktop/loopbackGame';
import { median } from '../median';
import { printLoadAverage } from '../machineLoad';
import { FloodGame, startFlood } from './floodGame';
import { floodBytes, lastLineText, triggerPatterns } from './floodText';
import { loadWithTriggers } from './floodTriggers';
import { allocationRequests, busiestHeap, collections, heapFigures } from './gcLog';
import { groupMembers, groupWithEnvironment, residentMb, UsageSampler } from './processes';

const LINES = Number(process.env.FLOOD_LINES ?? 200_000);
const TRIGGERS = Number(process.env.FLOOD_TRIGGERS ?? 0);
const QUIET_WINDOW_MS = 1000;
const QUIET_CPU_S = 0.05;
const QUIET_LIMIT_MS = 30_000;
const IDLE_MS = 5000;
const MB = 1024 * 1024;

const sleep = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

/**
 * A process's resident memory in MB from /proc/<pid>/smaps_rollup: anonymous (the heaps: the script heap,
 * malloc, WebKit's own) and the rest (mapped files and shared memory such as painted buffers).
 */
function residentKinds(pid: number): { anonymous: number; mapped: number } {
  const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
  const field = (name: string) =>
    Number(new RegExp(`^${name}:\\s+(\\d+) kB`, 'm').exec(rollup)?.[1] ?? 0) / 1024;
  return { anonymous: field('Anonymous'), mapped: field('Rss') - field('Anonymous') };
}

const processName = (pid: number) => readFileSync(`/proc/${pid}/comm`, 'utf8').trim();

const flood = floodBytes(LINES);
const game = new FloodGame(flood, { logIn: true });
await game.listen();
const folder = mkdtempSync(join(tmpdir(), 'varnholt-memory-'));
const client = await DesktopClient.launch({ home: join(folder, 'home'), env: { JSC_logGC: '1' } });
try {
  console.log(
    `flood: ${LINES} lines, ${(flood.length / 1e6).toFixed(1)} MB, ${TRIGGERS} triggers, the desktop client alone`,
  );
  printLoadAverage();
  await client.pageReady('main');
  await client.focusMainWindow();
  if (TRIGGERS > 0) await loadWithTriggers(client, triggerPatterns(TRIGGERS));
  await openNewCharacter(client);
  const group = groupWithEnvironment(`HOME=${client.home}`);
  if (group === null) throw new Error('The client’s processes were not found.');
  const members = groupMembers(group);
  const web = members.find((pid) => processName(pid).startsWith('WebKitWebProces'));
  if (web === undefined) throw new Error('The client’s web process was not found.');
  const kindsBefore = residentKinds(web);
  let peakKinds = kindsBefore;
  let webPeak = 0;
  const sampler = new UsageSampler(members);
  const kindsTimer = setInterval(() => {
    const kinds = residentKinds(web);
    const total = kinds.anonymous + kinds.mapped;
    if (total > webPeak) {
      webPeak = total;
      peakKinds = kinds;
    }
  }, 100);
  await client.eval('main', startFlood);
  const last = JSON.stringify(lastLineText(LINES));
  await client.until(
    'the last line drawn',
    () =>
      client.eval<boolean>(
        'main',
        `return document.querySelector('section.pane .term')?.textContent.includes(${last}) === true`,
      ),
    300_000,
  );
  const lastLineAt = Date.now();
  const quiet = await sampler.untilQuiet(lastLineAt, QUIET_WINDOW_MS, QUIET_CPU_S, QUIET_LIMIT_MS);
  const end = quiet ?? sampler.sample();
  sampler.stop();
  clearInterval(kindsTimer);
  await sleep(IDLE_MS);
  printLoadAverage();

  console.log(`memory_peak_growth: ${sampler.peakGrowthMb(end.at).toFixed(1)} MB`);
  console.log(
    `memory_settled_growth: ${(residentMb(members) - sampler.samples[0].residentMb).toFixed(1)} MB`,
  );
  for (const [name, mb] of sampler.peakGrowthByProcess(end.at))
    console.log(`memory_peak_growth_${name.replace(/\W+/g, '_')}: ${mb.toFixed(1)} MB`);
  for (const kind of ['anonymous', 'mapped'] as const)
    console.log(`web_process_peak_growth_${kind}: ${(peakKinds[kind] - kindsBefore[kind]).toFixed(1)} MB`);

  const view = await client.eval<{ lines: number; elements: number; highlighted: number }>(
    'main',
    `const term = document.querySelector('section.pane .term');
    const lines = term.querySelectorAll('.line');
    return {
      lines: lines.length,
      elements: term.getElementsByTagName('*').length,
      highlighted: [...lines].filter((line) => line.style.background !== '').length,
    };`,
  );
  console.log(`text_view_lines: ${view.lines}`);
  console.log(`text_view_elements: ${view.elements}`);
  // Lines a trigger marked: none tells that the triggers never met the flood.
  console.log(`text_view_highlighted_lines: ${view.highlighted}`);
} finally {
  await client.stop();
  await game.close();
  rmSync(folder, { recursive: true, force: true });
}

// The collection log reaches the pipe in pieces as the web process's buffer fills, and all of it only once
// the process has ended. It covers the page's start-up too, a few megabytes of the whole.
const flooded = busiestHeap(collections(client.log()));
const heap = heapFigures(flooded);
const sizes = flooded.map(
  ({ kind, endBytes }) => `${(endBytes / MB).toFixed(1)}${kind === 'full' ? ' (full)' : ''}`,
);
console.log(`script_heap_after_each_collection: ${sizes.join(', ')} MB`);
console.log(`script_heap_peak: ${(heap.peakBytes / MB).toFixed(1)} MB`);
console.log(`script_collections_young: ${heap.eden}`);
console.log(`script_collections_full: ${heap.full}`);
const requests = allocationRequests(client.log());
const allocated = requests.reduce((total, bytes) => total + bytes, 0);
console.log(
  `script_allocated: ${(allocated / MB).toFixed(1)} MB in ${requests.length} stretches between collections`,
);
console.log(`script_allocated_per_line: ${(allocated / LINES).toFixed(0)} B`);
console.log(
  `script_old_generation_growth_per_young_collection: ${(median(heap.oldGrowthPerEden) / MB).toFixed(1)} MB (median of ${heap.oldGrowthPerEden.length})`,
);
