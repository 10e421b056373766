/**
 * A character window meeting one huge zone, in Debian's Chromium: the built application logs Aldric in on
 * the simulator, whose world has one zone of 20,000 rooms (a 2.5 MB world export) with Aldric in its middle.
 * Logging in loads the world export again and the mini map draws the character's surroundings; meanwhile a
 * command ("look") is typed every HUGE_ZONE_TYPE_MS milliseconds (150 by default), on until the mini map shows the
 * room and for HUGE_ZONE_AFTER_MS (3,000 by default) after.
 *
 *   npx tsx bench/map/hugeZone.ts
 *
 * Prints huge_zone_longest_task_ms (the longest task of the page's main thread from the password sent to
 * the end, from the Long Tasks API), huge_zone_command_answer_max_ms and _median_ms (from the Enter key to
 * the frame after the game's answer is on the page), the export's size and the rooms the mini map
 * draws. Target: no task over 100 ms, every command answered within 100 ms.
 * Left out: the desktop host (the page reaches the simulator's engine interface itself); the page's start
 * before the login, whose tasks do not depend on the world.
 */
import { loadavg } from 'node:os';
import type { Page } from 'playwright-core';
import { HUGE_ZONE_ROOMS, startHugeZoneGame } from '../../tests/e2e/browser/hugeZoneGame';
import { serveApp } from '../../tests/e2e/browser/servedApp';
import { median } from '../median';

const typeEveryMs = Number(process.env.HUGE_ZONE_TYPE_MS ?? 150);
const afterMs = Number(process.env.HUGE_ZONE_AFTER_MS ?? 3000);

interface HugeZoneBench {
  longTasks: { start: number; duration: number }[];
  typed: { prompts: number; sent: number }[];
  answers: number[];
}

/**
 * Page script: keeps every long task, the time each command is sent (Enter in the command line) and the
 * time from there to the frame after its answer shows. Given as text: the runner's compiler would otherwise
 * add helpers to a function that the page does not have.
 */
const watchPage = `(() => {
  const bench = { longTasks: [], typed: [], answers: [] };
  window.__hugeZone = bench;
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries())
      bench.longTasks.push({ start: entry.startTime, duration: entry.duration });
  }).observe({ type: 'longtask', buffered: true });
  // Every answer of the game ends in its prompt: a command is answered when the text view shows one more.
  const prompts = () =>
    (document.querySelector('section.pane .term')?.textContent ?? '').split('mv > ').length - 1;
  document.addEventListener('keydown', (event) => {
    const target = event.target;
    if (event.key !== 'Enter' || !(target instanceof HTMLTextAreaElement) || target.value !== 'look') return;
    bench.typed.push({ prompts: prompts() + bench.typed.length, sent: performance.now() });
  }, true);
  const look = () => {
    if (bench.typed.length === 0) return;
    const shown = prompts();
    while (bench.typed.length > 0 && shown > bench.typed[0].prompts) {
      const { sent } = bench.typed.shift();
      requestAnimationFrame(() => bench.answers.push(performance.now() - sent));
    }
  };
  new MutationObserver(look).observe(document, { childList: true, subtree: true, characterData: true });
})()`;

const pageBench = (page: Page) =>
  page.evaluate(() => {
    const bench = (window as unknown as { __hugeZone: HugeZoneBench }).__hugeZone;
    return { longTasks: bench.longTasks, answers: bench.answers };
  });

const { sim, room } = await startHugeZoneGame();
const exportBytes = Buffer.byteLength(sim.exports.public.get('world.json') ?? '');
const app = await serveApp(sim.engineUrl);
try {
  const page = await app.context.newPage();
  await page.setViewportSize({ width: 1440, height: 880 });
  await page.addInitScript(watchPage);
  await page.goto(`${app.origin}/`);
  const pane = page.locator('section.pane');
  const command = pane.locator('.cmd');
  await pane.locator('.term').getByText('By what name do you wish to be known?').waitFor();
  await command.fill('Aldric');
  await command.press('Enter');
  await pane.locator('input[type="password"].cmd').waitFor();
  await command.fill('greatsword');
  const loggedInAt = await page.evaluate(() => performance.now());
  await command.press('Enter');
  await pane.locator('.pane-class', { hasText: 'Warrior 6' }).waitFor();
  await page.getByRole('button', { name: 'Not now' }).click();
  const here = page.locator(`.dock-map .mini-map .room.here[data-vnum="${room}"]`);
  let shownAt: number | undefined;
  for (let n = 0; shownAt === undefined || Date.now() - shownAt < afterMs; n++) {
    await command.fill('look');
    await command.press('Enter');
    await page.waitForTimeout(typeEveryMs);
    if (shownAt === undefined && (await here.count()) > 0) shownAt = Date.now();
    if (n > 2000) throw new Error('The mini map never showed the character’s room.');
  }
  await page.waitForFunction(
    () => (window as unknown as { __hugeZone: HugeZoneBench }).__hugeZone.typed.length === 0,
    undefined,
    { timeout: 30_000 },
  );
  const { longTasks, answers } = await pageBench(page);
  const longest = Math.max(
    0,
    ...longTasks.filter((task) => task.start >= loggedInAt).map((task) => task.duration),
  );
  const drawn = await page.locator('.dock-map .mini-map .room').count();
  console.log(`huge_zone_rooms: ${HUGE_ZONE_ROOMS} rooms`);
  console.log(`huge_zone_export_mb: ${(exportBytes / 1e6).toFixed(2)} MB`);
  console.log(`huge_zone_mini_map_rooms_drawn: ${drawn} rooms`);
  console.log(`huge_zone_longest_task_ms: ${longest.toFixed(0)} ms`);
  console.log(`huge_zone_commands: ${answers.length} commands`);
  console.log(`huge_zone_command_answer_median_ms: ${median(answers).toFixed(1)} ms`);
  console.log(`huge_zone_command_answer_max_ms: ${Math.max(...answers).toFixed(1)} ms`);
  console.log(`load_average: ${loadavg()[0].toFixed(2)}`);
} finally {
  await app.close();
  await sim.stop();
}
