/**
 * The time from a key press to its echo on the screen: where a client echoes typed keys is found by typing
 * and seeing which pixels changed, and every later press is timed to the first change there.
 */
import type { Area, Framebuffer } from './framebuffer';
import { PaintWatch } from './paintWatch';
import type { XTestKeyboard } from './xtestKeyboard';

const sleep = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));
/** How far right of the first echo later characters may land. */
const ECHO_RUN_PX = 400;
const ECHO_DEADLINE_MS = 5000;

const size = (area: Area) => (area.right - area.left) * (area.bottom - area.top);

/**
 * Where typing shows on a quiet screen: the smallest of three tries (a clock elsewhere on the screen may
 * tick during one), widened to the right for the characters that follow and by a few pixels around.
 */
export async function echoArea(screen: Framebuffer, keyboard: XTestKeyboard): Promise<Area> {
  const whole = screen.screen;
  let found: Area | null = null;
  for (let attempt = 0; attempt < 3; attempt += 1) {
    const before = Buffer.from(screen.readRows(whole, screen.bufferFor(whole)));
    keyboard.press('x'.charCodeAt(0));
    await sleep(300);
    const changed = screen.changedArea(whole, before, screen.readRows(whole, screen.bufferFor(whole)));
    if (changed !== null && (found === null || size(changed) < size(found))) found = changed;
  }
  if (found === null) throw new Error('Typing changed nothing on the screen: the command line has no focus.');
  return {
    left: Math.max(0, found.left - 4),
    top: Math.max(0, found.top - 2),
    right: Math.min(whole.right, found.right + ECHO_RUN_PX),
    bottom: Math.min(whole.bottom, found.bottom + 2),
  };
}

/** Presses a letter `count` times, `apartMs` apart, and gives the milliseconds from each press to its echo. */
export async function echoTimes(
  screen: Framebuffer,
  area: Area,
  keyboard: XTestKeyboard,
  count: number,
  apartMs: number,
): Promise<number[]> {
  const watch = new PaintWatch(screen, area);
  watch.start();
  const times: number[] = [];
  try {
    for (let n = 0; n < count; n += 1) {
      const pressed = Date.now();
      keyboard.press('abcdefghijklmnopqrstuvwxyz'.charCodeAt(n % 26));
      const deadline = pressed + ECHO_DEADLINE_MS;
      let echoed = watch.firstChangeFrom(pressed);
      while (echoed === null && Date.now() < deadline) {
        await sleep(1);
        echoed = watch.firstChangeFrom(pressed);
      }
      if (echoed === null) throw new Error(`A key press showed no echo within ${ECHO_DEADLINE_MS} ms.`);
      times.push(echoed - pressed);
      await sleep(apartMs);
    }
  } finally {
    watch.stop();
  }
  return times;
}
