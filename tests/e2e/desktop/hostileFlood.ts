// What the desktop tests and benchmarks of a hostile game measure in the client: whether the page keeps
// painting, whether a typed command still leaves at once, and what of an endless line the view shows.

import type { Sim } from '../../../sim/sim';
import type { DesktopClient } from './driver';

/** The text the simulator's "endless-line" repeats. */
export const ENDLESS_PATTERN = 'The line goes on and on without end. ';

export interface Frames {
  /** Animation frames the page ran since the watch started. */
  frames: number;
  /** The longest time without one, up to now. */
  longestGapMs: number;
}

/**
 * Page script: (re)starts counting animation frames. A frame callback runs only when the page's main
 * thread is free to paint, so a long gap between them is a page that froze. The count starts at the first
 * frame: an idle page's first frame comes late (over half a second in WebKitGTK, with nothing to do), and
 * that wait is no freeze.
 */
export const startFrameWatch = `return await new Promise((started) => requestAnimationFrame(() => {
    const watch = { last: performance.now(), longest: 0, frames: 0 };
    window.frameWatch = watch;
    const frame = (now) => {
      if (window.frameWatch !== watch) return;
      watch.longest = Math.max(watch.longest, now - watch.last);
      watch.last = now;
      watch.frames += 1;
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
    started(true);
  }));`;

/** Page script: the frames since the watch started, as `Frames`. */
export const readFrameWatch = `const watch = window.frameWatch;
  return { frames: watch.frames, longestGapMs: Math.max(watch.longest, performance.now() - watch.last) };`;

/** What the view shows of an endless line that a marker line followed. */
export interface EndlessLineShown {
  /** Characters of the endless line shown right before the marker, in order and ending where it ended. */
  characters: number;
  /** The lines they are shown as. */
  lines: number;
  /** Whether the line shown just before them holds `before`: all of the endless line is there. */
  reachesBefore: boolean;
}

/** Page script: the text of the last `count` lines of the game text view, one per line. */
export const lastLines = (count: number) =>
  `return Array.from(document.querySelectorAll('section.pane .term .lines > *')).slice(-${count}).map((e) => e.textContent).join('\\n');`;

/**
 * Page script: walks back from the line holding `after` over the lines that are, read backwards, the end
 * of an endless line of `total` characters of `ENDLESS_PATTERN`; null while none of the last lines holds
 * `after`. Only that last look runs until `after` is there, so that waiting for it costs the page little.
 */
export const endlessLineShown = (total: number, before: string, after: string) =>
  `const elements = document.querySelectorAll('section.pane .term .lines > *');
  let at = elements.length - 1;
  while (at >= Math.max(0, elements.length - 8) && !elements[at].textContent.includes(${JSON.stringify(after)})) at -= 1;
  if (at < Math.max(0, elements.length - 8)) return null;
  const rows = Array.from(elements, (e) => e.textContent);
  const pattern = ${JSON.stringify(ENDLESS_PATTERN)};
  const total = ${total};
  const longest = Math.max(...rows.map((row) => row.length));
  const stream = pattern.repeat(Math.ceil(longest / pattern.length) + 1);
  let characters = 0;
  let lines = 0;
  // When the client broke the line off right at its end, the line break that followed ends an empty line.
  if (at > 0 && rows[at - 1] === '') at -= 1;
  for (; at > 0; at -= 1) {
    const row = rows[at - 1];
    const start = total - characters - row.length;
    if (start < 0 || row.length === 0) break;
    const phase = start % pattern.length;
    if (row !== stream.slice(phase, phase + row.length)) break;
    characters += row.length;
    lines += 1;
  }
  return { characters, lines, reachesBefore: at > 0 && rows[at - 1].includes(${JSON.stringify(before)}) };`;

/**
 * Types `command` and Return on the X keyboard into the character window's command line; milliseconds
 * from the Return key to the game receiving the line.
 */
export async function typeCommand(
  client: DesktopClient,
  sim: Sim,
  id: string,
  command: string,
): Promise<number> {
  await client.focusMainWindow();
  await client.until('the command line to have the focus', () =>
    client.eval<boolean>(
      'main',
      `document.querySelector('section.pane .cmd')?.focus();
      return document.activeElement?.classList.contains('cmd') === true;`,
    ),
  );
  const sentBefore = sim.recorded(id).lines.filter((line) => line === command).length;
  await client.xdotool('type', '--delay', '20', command);
  const start = performance.now();
  await client.xdotool('key', 'Return');
  await sim.until(() => sim.recorded(id).lines.filter((line) => line === command).length > sentBefore);
  return performance.now() - start;
}

/** The most any of the client's web processes was ever resident, in bytes. */
export function peakWebProcessMemory(client: DesktopClient): number {
  const processes = client.webProcessMemory();
  if (processes.length === 0) throw new Error('The client runs no web process.');
  return Math.max(...processes.map((process) => process.peakResident));
}
