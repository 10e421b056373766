/**
 * What the first screen repaints after it has drawn: the desktop client (the test build, fresh home, no
 * saved storage, the caret not blinking) started once, Xvfb's screen read back every 2 ms for
 * `REPAINT_WATCH_MS`, and every change printed with its time from the start and its area in screen
 * pixels, then the changes counted by area. A screen that has come to rest changes no more; a change
 * that repeats in one small area (a scrollbar fading, an animation) is a wake-up of the web view that the
 * start-up benchmark also waits out.
 *
 *   flock /tmp/varnholt-desktop.lock npx tsx bench/startup/repaints.ts
 *
 * REPAINT_WATCH_MS (12000) changes how long the screen is watched.
 */
import { printLoadAverage } from '../machineLoad';
import { DesktopOnScreen } from '../screen/desktopOnScreen';

const WATCH_MS = Number(process.env.REPAINT_WATCH_MS ?? 12_000);

const sleep = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

printLoadAverage();
const desktop = await DesktopOnScreen.launch();
try {
  const { screen } = desktop;
  const whole = screen.screen;
  let last = screen.readRows(whole, screen.bufferFor(whole));
  let next = screen.bufferFor(whole);
  const byArea = new Map<string, number>();
  let firstChange: number | null = null;
  let lastChange: number | null = null;
  while (Date.now() - desktop.client.startedAt < WATCH_MS) {
    await sleep(2);
    screen.readRows(whole, next);
    const area = screen.differ(whole, last, next) ? screen.changedArea(whole, last, next) : null;
    if (area === null) continue;
    [last, next] = [next, last];
    const at = Date.now() - desktop.client.startedAt;
    firstChange ??= at;
    lastChange = at;
    const key = `${area.left},${area.top}-${area.right},${area.bottom}`;
    byArea.set(key, (byArea.get(key) ?? 0) + 1);
    console.log(`repaint at ${at} ms: ${key}`);
  }
  for (const [key, count] of [...byArea].sort((a, b) => b[1] - a[1]))
    console.log(`area ${key}: ${count} repaints`);
  console.log(`repaints: ${[...byArea.values()].reduce((sum, count) => sum + count, 0)}`);
  console.log(`first_repaint: ${firstChange ?? 'none'} ms`);
  console.log(`last_repaint: ${lastChange ?? 'none'} ms`);
  console.log(
    `resting_after_first_repaint: ${lastChange !== null && firstChange !== null ? lastChange - firstChange : 0} ms`,
  );
  printLoadAverage();
} finally {
  await desktop.stop();
}
