/**
 * Received data is worked on in slices of a few milliseconds, in the order it came, with a turn for the
 * page between slices, so that a game flooding the client never keeps the view from painting or a typed
 * command from leaving. Work runs at once while the current slice has time left and nothing waits; after
 * that it waits for the next turn. Each piece of work says when it ran through the promise `add` returns,
 * which is how a sender that can be slowed (the desktop host) learns to wait.
 */

import { lastKeyDown } from '../foundation/lastKeyDown';

/**
 * How long one slice may run before the page draws a frame. Each frame of a flood costs the page its own
 * drawing and layout besides, so shorter slices mean more frames for the same data: at 10 ms a 200,000-line
 * flood took twice the time and three times the processor time it takes at 30 ms, whose frames still come
 * well within a tenth of a second of the slice.
 */
export const SLICE_MS = 30;

/**
 * How long one slice of the desktop's received data may run while the player is typing. WebKit runs a key's
 * event in turn with the host's calls that bring the data, where a browser's scheduler puts input first, so
 * a key waits for the slice under way and its echo for the frame after that: at `SLICE_MS` a key typed in
 * a flood showed a tenth of a second late. Shorter slices paint more frames for the same data, which costs
 * the flood's pace only while the player types.
 */
export const TYPING_SLICE_MS = 4;

/** How long after a key the player counts as typing: longer than a pause between words. */
export const TYPING_MS = 1000;

/**
 * How far past the slice's end a piece of work may be expected to run. Small pieces (the desktop host's
 * reads) start until the slice's time is up, as they always did; a big one (a whole frame of the engine
 * interface, tens of kilobytes of text) that would carry the slice further waits for the next. A slice's
 * task so stays within about 35 ms, and what is left of the 50 ms at which the page feels stuck is kept for
 * a garbage collection that lands in it: in a flood with a pop-out open those took some 15 to 30 ms on a
 * busy machine.
 */
const OVERRUN_MS = 5;

/**
 * How much the newest piece of work counts in the estimate of the time work takes per unit of weight. A
 * piece that met a garbage collection takes many times its usual time; at an eighth, one such piece moves
 * the estimate by a fraction of a slice and the pieces after it soon bring it back.
 */
const COST_SMOOTHING = 1 / 8;

/** The most work, by weight, that may wait; beyond it work runs at once rather than pile up. */
export const WAITING_LIMIT = 64 * 1024 * 1024;

export interface PacedQueueOptions {
  readonly sliceMs?: number;
  readonly overrunMs?: number;
  readonly waitingLimit?: number;
  /** Milliseconds from some fixed point. */
  readonly now?: () => number;
  /** Calls `next` once the page has had its turn to draw and take input; after the next frame by default. */
  readonly nextTurn?: (next: () => void) => void;
  /** The slice's length while `typing` says the player is typing; `sliceMs` all the time when not given. */
  readonly typingSliceMs?: number;
  /** Whether the player is typing now; by default, whether a key went down in the page in the last `TYPING_MS`. */
  readonly typing?: () => boolean;
}

interface Waiting {
  readonly work: () => void;
  readonly weight: number;
  readonly ran: () => void;
}

/** A later task through a message port: unlike a timer's, it is not held back by nesting. */
function messageTurn(): (next: () => void) => void {
  if (typeof MessageChannel === 'undefined') return (next) => setTimeout(next, 0);
  const channel = new MessageChannel();
  const turns: (() => void)[] = [];
  channel.port1.onmessage = () => turns.shift()?.();
  // Outside a page (Node runs the benchmarks) an idle channel must not keep the process alive.
  (channel.port1 as { unref?: () => void }).unref?.();
  return (next) => {
    turns.push(next);
    channel.port2.postMessage(null);
  };
}

/** How long a page that paints no frames (hidden, minimized) waits between slices. */
export const UNPAINTED_TURN_MS = 40;

let laterTask: ((next: () => void) => void) | undefined;

/**
 * Calls `next` just after the page's next frame was drawn. A later task alone is not enough: the page's
 * event loop runs every task that is ready before it draws, so work that always has a next task ready
 * would keep it from drawing at all. A page that draws no frames gets its turn after a short wait.
 */
function afterNextFrame(next: () => void): void {
  laterTask ??= messageTurn();
  if (typeof requestAnimationFrame === 'undefined') {
    laterTask(next);
    return;
  }
  let frame = 0;
  let called = false;
  const go = () => {
    if (called) return;
    called = true;
    clearTimeout(timer);
    cancelAnimationFrame(frame);
    next();
  };
  const timer = setTimeout(go, UNPAINTED_TURN_MS);
  // The frame callback runs before the frame is drawn; the task it queues runs once it has been.
  frame = requestAnimationFrame(() => laterTask?.(go));
}

/** Whether a key went down in the page within `TYPING_MS`: a flood that answers a command runs at full pace. */
function typingInPage(): boolean {
  const key = lastKeyDown();
  return key !== null && performance.now() - key < TYPING_MS;
}

export class PacedQueue {
  private readonly sliceMs: number;
  private readonly overrunMs: number;
  private readonly waitingLimit: number;
  private readonly now: () => number;
  private readonly nextTurn: (next: () => void) => void;
  private readonly typingSliceMs: number | undefined;
  private readonly typing: () => boolean;
  /** Work not yet run, oldest first from `head`. */
  private waiting: Waiting[] = [];
  private head = 0;
  private waitingWeight = 0;
  /** When the current slice began; null between slices. */
  private sliceStart: number | null = null;
  /** Whether the current slice ran any work: a slice always runs one piece, however long it is expected to take. */
  private sliceRan = false;
  private running = false;
  /** Milliseconds that work took per unit of weight, smoothed over the pieces that ran; 0 until one did. */
  private costPerWeight = 0;

  constructor(options: PacedQueueOptions = {}) {
    this.sliceMs = options.sliceMs ?? SLICE_MS;
    this.overrunMs = options.overrunMs ?? OVERRUN_MS;
    this.waitingLimit = options.waitingLimit ?? WAITING_LIMIT;
    this.now = options.now ?? (() => performance.now());
    this.nextTurn = options.nextTurn ?? afterNextFrame;
    this.typingSliceMs = options.typingSliceMs;
    this.typing = options.typing ?? typingInPage;
  }

  /** The weight of the work that waits. */
  get waitingFor(): number {
    return this.waitingWeight;
  }

  /**
   * Runs `work` after all work added before it; resolves once it ran or was dropped by `clear`. A throw
   * from `work` is reported as the page reports uncaught errors and does not stop the work after it.
   */
  add(work: () => void, weight = 0): Promise<void> {
    return new Promise((ran) => {
      this.waiting.push({ work, weight, ran });
      this.waitingWeight += weight;
      if (!this.running) this.runSlice();
    });
  }

  /** Drops the work that waits; the promises of what was dropped resolve. */
  clear(): void {
    const dropped = this.waiting.slice(this.head);
    this.waiting = [];
    this.head = 0;
    this.waitingWeight = 0;
    for (const entry of dropped) entry.ran();
  }

  /**
   * Runs waiting work while the slice has time left for it (or too much waits); ends the slice otherwise.
   * A piece is left to the next slice when its weight says it would run further than `overrunMs` past the
   * slice's end: a slice that ended only once its time was used up would be longer by its last piece, and
   * the page's task with it.
   */
  private runSlice(): void {
    this.running = true;
    let start = this.sliceStart;
    if (start === null) {
      start = this.sliceStart = this.now();
      this.sliceRan = false;
      this.nextTurn(() => {
        this.sliceStart = null;
        if (!this.running && this.head < this.waiting.length) this.runSlice();
      });
    }
    try {
      while (this.head < this.waiting.length) {
        const entry = this.waiting[this.head];
        const began = this.now();
        const elapsed = began - start;
        const sliceMs =
          this.typingSliceMs !== undefined && this.typing()
            ? Math.min(this.typingSliceMs, this.sliceMs)
            : this.sliceMs;
        const fits =
          !this.sliceRan ||
          (elapsed < sliceMs && elapsed + entry.weight * this.costPerWeight <= sliceMs + this.overrunMs);
        if (!fits && this.waitingWeight <= this.waitingLimit) break;
        this.head += 1;
        this.waitingWeight -= entry.weight;
        this.sliceRan = true;
        try {
          entry.work();
        } catch (error) {
          queueMicrotask(() => {
            throw error;
          });
        }
        if (entry.weight > 0) this.learnCost((this.now() - began) / entry.weight);
        entry.ran();
      }
    } finally {
      this.running = false;
      this.forgetRun();
    }
  }

  private learnCost(perWeight: number): void {
    this.costPerWeight =
      this.costPerWeight === 0
        ? perWeight
        : this.costPerWeight + (perWeight - this.costPerWeight) * COST_SMOOTHING;
  }

  /** Lets go of work that ran, so that what it held can be collected while a flood goes on. */
  private forgetRun(): void {
    if (this.head === this.waiting.length) {
      this.waiting = [];
      this.head = 0;
    } else if (this.head >= 256 && this.head * 2 >= this.waiting.length) {
      this.waiting = this.waiting.slice(this.head);
      this.head = 0;
    }
  }
}
