/**
 * Start-up as a player sees it: from starting the executable to the first usable interface, the moment the
 * screen shows what it will show at rest (the last change of Xvfb's screen before it stays unchanged for
 * two seconds, the caret not blinking, a clock's ticks not counted), read back from the framebuffer. The desktop client (the test build,
 * fresh home, no saved storage) against KildClient (connecting to a loopback game), in interleaved pairs.
 *
 *   flock /tmp/varnholt-desktop.lock npx tsx bench/startup/startup.ts
 *
 * STARTUP_PAIRS (5) changes the number of pairs. STARTUP_BUILDS names test builds to compare (paths separated
 * by spaces): each round starts every build in turn, then KildClient, so that the machine's load falls on
 * each alike.
 */
import { FloodGame } from '../flood/floodGame';
import { printLoadAverage, printVerdict } from '../machineLoad';
import { median } from '../median';
import { DesktopOnScreen } from '../screen/desktopOnScreen';
import type { Framebuffer } from '../screen/framebuffer';
import { KildClientOnScreen } from '../screen/kildclientOnScreen';

const PAIRS = Number(process.env.STARTUP_PAIRS ?? 5);
const BUILDS = process.env.STARTUP_BUILDS?.split(' ').filter(Boolean) ?? [undefined];
const REST_MS = 2000;
const LIMIT_MS = 30_000;
const CLOCK_PX = 3000;

const sleep = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

/**
 * Watches the whole screen until the client is `ready` and the screen rests; the time of its last change,
 * from `startedAt`. A change smaller
 * than a clock's few characters does not count: KildClient's status bar counts the seconds connected.
 */
async function untilAtRest(
  screen: Framebuffer,
  startedAt: number,
  ready: () => Promise<boolean>,
): Promise<number> {
  const whole = screen.screen;
  let isReady = false;
  let readyAsked = 0;
  let last = screen.readRows(whole, screen.bufferFor(whole));
  let next = screen.bufferFor(whole);
  let lastChange: number | null = null;
  for (;;) {
    await sleep(2);
    screen.readRows(whole, next);
    const at = Date.now();
    const changed = screen.differ(whole, last, next) ? screen.changedArea(whole, last, next) : null;
    if (changed !== null) {
      [last, next] = [next, last];
      if ((changed.right - changed.left) * (changed.bottom - changed.top) > CLOCK_PX) lastChange = at;
    }
    if (!isReady && at - readyAsked >= 100) {
      readyAsked = at;
      isReady = await ready().catch(() => false);
    }
    if (isReady && lastChange !== null && at - lastChange >= REST_MS) return lastChange - startedAt;
    if (at - startedAt > LIMIT_MS) throw new Error(`The screen never rested within ${LIMIT_MS} ms.`);
  }
}

/** The name prefix of build `index`'s figures: none when a single build is measured. */
const prefix = (index: number) => (BUILDS.length > 1 ? `build${index}_` : '');

const usable = `return Array.from(document.querySelectorAll('button')).some((b) => b.textContent === 'Add or connect character');`;

async function client(executable: string | undefined): Promise<number> {
  const desktop = await DesktopOnScreen.launch(executable);
  try {
    return await untilAtRest(desktop.screen, desktop.client.startedAt, () =>
      desktop.client.eval<boolean>('main', usable),
    );
  } finally {
    await desktop.stop();
  }
}

async function kildclient(): Promise<number> {
  const peer = await KildClientOnScreen.launch();
  try {
    return await untilAtRest(peer.screen, peer.startedAt, () => Promise.resolve(true));
  } finally {
    await peer.stop();
  }
}

const game = new FloodGame(Buffer.alloc(0));
await game.listen();
try {
  console.log(`startup: ${PAIRS} interleaved pairs, medians [min-max]`);
  console.log(
    'leaves out: starting Xvfb and the session bus; the screen is watched from when the client’s driver ' +
      'answers (KildClient: from its start), which is before its window shows',
  );
  printLoadAverage();
  const ours = BUILDS.map(() => [] as number[]);
  const theirs: number[] = [];
  for (let pair = 1; pair <= PAIRS; pair += 1) {
    for (const [index, build] of BUILDS.entries()) ours[index].push(await client(build));
    theirs.push(await kildclient());
    for (const [index, times] of ours.entries())
      console.log(`pair${pair}_${prefix(index)}client_first_usable: ${times.at(-1)} ms`);
    console.log(`pair${pair}_kildclient_first_usable: ${theirs.at(-1)} ms`);
  }
  printLoadAverage();
  const spread = (values: number[]) => `[${Math.min(...values)}-${Math.max(...values)}]`;
  for (const [index, times] of ours.entries()) {
    const build = BUILDS[index];
    if (build !== undefined) console.log(`build${index}: ${build}`);
    console.log(`${prefix(index)}client_first_usable: ${median(times)} ms ${spread(times)}`);
  }
  console.log(`kildclient_first_usable: ${median(theirs)} ms ${spread(theirs)}`);
  for (const [index, times] of ours.entries()) {
    const ratios = times.map((ms, n) => ms / theirs[n]);
    console.log(`${prefix(index)}ratio_first_usable: ${median(ratios).toFixed(2)} x`);
  }
  printVerdict(
    ours.map((times, index) => ({
      name: `${prefix(index)}first_usable`,
      met: median(times) <= 1000,
      target: '<= 1000 ms',
    })),
  );
} finally {
  await game.close();
}
