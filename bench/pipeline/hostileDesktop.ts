/**
 * What a line without a line break costs the desktop client: the test build under Xvfb plays a character
 * on the simulator behind the loopback bridge, the simulator sends 16 MB of text without a line break, and
 * the time runs from the first byte sent to the view showing the line that follows it with the line's
 * last mebibyte drawn above it (the page polled every 50 ms, so up to that much more). Meanwhile the page
 * counts its animation frames. Medians of several floods into one client; start-up and login are left out.
 *
 *   flock /tmp/varnholt-desktop.lock npx tsx bench/pipeline/hostileDesktop.ts
 *
 * HOSTILE_LINE_MB sets the line's size (16), HOSTILE_RUNS the floods (3). Prints "name: value unit" lines:
 * besides the times, what does not depend on the machine's load: the frames painted meanwhile, and the
 * characters and line elements the view holds once it has drawn all it means to after the last flood.
 */
import { readFileSync } from 'node:fs';
import { startSim } from '../../sim/sim';
import { DesktopClient } from '../../tests/e2e/desktop/driver';
import {
  endlessLineShown,
  peakWebProcessMemory,
  readFrameWatch,
  startFrameWatch,
  type EndlessLineShown,
  type Frames,
} from '../../tests/e2e/desktop/hostileFlood';
import { logIn } from '../../tests/e2e/desktop/loopbackGame';
import { median } from '../median';

/**
 * Page script: the characters and elements of the view's lines area after ten more animation frames. The
 * view draws what is left of a page a share per frame, so ten frames without a change is a view at rest.
 */
const viewHoldsLater = `await new Promise((drawn) => {
    let left = 10;
    const frame = () => (--left > 0 ? requestAnimationFrame(frame) : drawn(true));
    requestAnimationFrame(frame);
  });
  const elements = document.querySelectorAll('section.pane .term .lines > *');
  let characters = 0;
  for (const element of elements) characters += element.textContent.length;
  return { characters, elements: elements.length };`;

interface Holds {
  characters: number;
  elements: number;
}

/** What the view holds once it has stopped changing. */
async function settledView(client: DesktopClient): Promise<Holds> {
  let before = await client.eval<Holds>('main', viewHoldsLater);
  for (;;) {
    const now = await client.eval<Holds>('main', viewHoldsLater);
    if (now.characters === before.characters && now.elements === before.elements) return now;
    before = now;
  }
}

const megabytes = Number(process.env.HOSTILE_LINE_MB ?? 16);
const runs = Number(process.env.HOSTILE_RUNS ?? 3);
const total = megabytes * (1 << 20);

const sim = await startSim({ telnetPort: 4400, enginePort: 0, roundMs: 0 });
const client = await DesktopClient.launch();
try {
  await client.pageReady('main');
  const id = await logIn(client, sim, 'Aldric', 'greatsword', 'Warrior 6');
  const seconds: number[] = [];
  const gaps: number[] = [];
  const frames: number[] = [];
  for (let run = 0; run < runs; run++) {
    const before = `Before line ${run}.`;
    const after = `After line ${run}.`;
    sim.inject(id, { line: before });
    await client.eval('main', startFrameWatch);
    const start = performance.now();
    await sim.misbehave(id, 'endless-line', { megabytes });
    sim.inject(id, { text: `\n${after}\n` });
    // The view draws a flood's newest lines first and the older ones above them in the frames after: the
    // line counts as taken once its last mebibyte (or all of it, when shorter) is drawn.
    const shown = await client.until(
      'the end of the line',
      async () => {
        const seen = await client.eval<EndlessLineShown | null>(
          'main',
          endlessLineShown(total, before, after),
        );
        return seen !== null && (seen.characters >= Math.min(total, 1 << 20) || seen.reachesBefore)
          ? seen
          : undefined;
      },
      600_000,
    );
    seconds.push((performance.now() - start) / 1000);
    const watched = await client.eval<Frames>('main', readFrameWatch);
    gaps.push(watched.longestGapMs);
    frames.push(watched.frames);
    if (shown.characters < Math.min(total, 1 << 20))
      throw new Error(`The view shows only ${shown.characters} characters of the line's end in order.`);
  }
  console.log(`desktop takes a ${megabytes} MB line without a line break: ${median(seconds).toFixed(2)} s`);
  console.log(`longest gap between painted frames meanwhile: ${Math.round(median(gaps))} ms`);
  console.log(`frames painted meanwhile: ${median(frames)} frames`);
  const holds = await settledView(client);
  console.log(`view holds afterwards: ${holds.characters} characters`);
  console.log(`view holds afterwards: ${holds.elements} line elements`);
  console.log(`web process peak resident: ${Math.round(peakWebProcessMemory(client) / 1e6)} MB`);
  console.log(`load average: ${readFileSync('/proc/loadavg', 'utf8').trim()}`);
} finally {
  await client.stop();
  await sim.stop();
}
