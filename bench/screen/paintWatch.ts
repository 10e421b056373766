/**
 * Watches an area of the screen every couple of milliseconds: the times its pixels changed (each a frame
 * painted there), and the time a colour first showed in it.
 */
import type { Area, Framebuffer } from './framebuffer';

/** About the finest a Node timer can wait; the reading itself takes well under a millisecond. */
const POLL_MS = 1;

export class PaintWatch {
  /** When the area's pixels changed, in milliseconds since the epoch. */
  readonly changes: number[] = [];
  private readonly rows: [Buffer, Buffer];
  private timer: NodeJS.Timeout | null = null;
  private looking: { rgb: number; found: (at: number) => void } | null = null;

  constructor(
    private readonly screen: Framebuffer,
    private readonly area: Area,
  ) {
    this.rows = [screen.bufferFor(area), screen.bufferFor(area)];
    screen.readRows(area, this.rows[0]);
  }

  start(): void {
    const poll = () => {
      const [last, next] = this.rows;
      this.screen.readRows(this.area, next);
      const at = Date.now();
      if (this.screen.differ(this.area, last, next)) {
        this.changes.push(at);
        this.rows.reverse();
        if (this.looking !== null && this.screen.holdsColour(this.area, next, this.looking.rgb)) {
          this.looking.found(at);
          this.looking = null;
        }
      }
      this.timer = setTimeout(poll, POLL_MS);
    };
    poll();
  }

  /** The time the colour `rgb` (0xRRGGBB) is first painted in the area. */
  colourPainted(rgb: number): Promise<number> {
    return new Promise((found) => (this.looking = { rgb, found }));
  }

  /** The first change at or after `at`; null when none came. */
  firstChangeFrom(at: number): number | null {
    return this.changes.find((change) => change >= at) ?? null;
  }

  /** The longest time between the changes from `from` to `to`, and how many changes there were. */
  gaps(from: number, to: number): { longestMs: number; frames: number; over100Ms: number } {
    const times = this.changes.filter((change) => change >= from && change <= to);
    let longestMs = 0;
    let over100Ms = 0;
    for (let n = 1; n < times.length; n += 1) {
      const gap = times[n] - times[n - 1];
      longestMs = Math.max(longestMs, gap);
      if (gap > 100) over100Ms += 1;
    }
    return { longestMs, frames: times.length, over100Ms };
  }

  stop(): void {
    if (this.timer !== null) clearTimeout(this.timer);
    this.timer = null;
  }
}
