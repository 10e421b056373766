/**
 * Sends a session's commands in order, honouring "#wait" pauses, and drops what became invalid on the
 * way (the connection changed, or automation's own test failed). Everything runs on the window's one
 * script thread; the only asynchrony is the pause timer.
 */
import { parseWait } from './commandSplitting';

/** Runs `callback` once after `milliseconds`. */
type Schedule = (callback: () => void, milliseconds: number) => void;

const plainTimer: Schedule = (callback, milliseconds) => {
  setTimeout(callback, milliseconds);
};

interface Batch {
  /** A private copy, consumed from `next` on. */
  readonly commands: readonly string[];
  next: number;
  readonly send: (command: string) => void;
  /** Asked before every single command, so a batch can become invalid half-way. */
  readonly valid: () => boolean;
  /** False: a "#wait" is sent to the game as text. */
  readonly waits: boolean;
}

const always = () => true;

/** One session's queue of command batches. */
export class CommandQueue {
  private batches: Batch[] = [];
  private timer: ReturnType<typeof setTimeout> | undefined;
  private running = false;
  /** Raised by `clear`, so that a drain interrupted by a clearing command stops where it is. */
  private era = 0;

  /** True from the first command of a drain until the queue is empty, pauses included. */
  get busy(): boolean {
    return this.running;
  }

  /**
   * Appends a batch and starts sending unless a drain or a pause is already under way; then the batch
   * waits behind the ones before it. A `send` may enqueue more; that batch, too, comes after the current.
   */
  enqueue(
    commands: readonly string[],
    send: (command: string) => void,
    valid: () => boolean = always,
    waits = true,
  ): void {
    this.batches.push({ commands: [...commands], next: 0, send, valid, waits });
    this.drain();
  }

  /** Stops the pause and forgets every batch. */
  clear(): void {
    this.stopTimer();
    this.batches = [];
    this.running = false;
    this.era += 1;
  }

  /**
   * When a pause is waiting and the batch it belongs to is no longer valid, drops that batch at once and
   * goes on with the next, so a paused batch whose reason is gone does not hold up the rest.
   */
  resumeIfInvalid(): void {
    if (this.timer === undefined) return;
    const first = this.batches[0];
    if (first === undefined || first.valid()) return;
    this.stopTimer();
    this.running = false;
    this.drain();
  }

  private drain(): void {
    if (this.running) return;
    this.running = true;
    const era = this.era;
    let paused = false;
    try {
      while (this.era === era && this.batches.length > 0) {
        const batch = this.batches[0];
        if (batch.next >= batch.commands.length || !batch.valid()) {
          this.batches.shift();
          continue;
        }
        const command = batch.commands[batch.next++];
        const pause = batch.waits ? parseWait(command) : undefined;
        if (pause !== undefined) {
          paused = true;
          this.timer = setTimeout(() => {
            this.timer = undefined;
            this.running = false;
            this.drain();
          }, pause);
          return;
        }
        batch.send(command);
      }
    } finally {
      // Also when a `send` failed: a queue left marked running would never send again.
      if (!paused && this.era === era) this.running = false;
    }
  }

  private stopTimer(): void {
    if (this.timer !== undefined) clearTimeout(this.timer);
    this.timer = undefined;
  }
}

/**
 * Sends a list directly, outside any queue: commands one after another, and at the first pause the rest
 * is handed to `schedule` to continue the same way. No validity test and no busy state; callers check
 * validity inside `send`.
 */
export function sendCommandList(
  commands: readonly string[],
  send: (command: string) => void,
  schedule: Schedule = plainTimer,
): void {
  for (let index = 0; index < commands.length; index += 1) {
    const pause = parseWait(commands[index]);
    if (pause === undefined) {
      send(commands[index]);
      continue;
    }
    const rest = commands.slice(index + 1);
    if (rest.length > 0) schedule(() => sendCommandList(rest, send, schedule), pause);
    return;
  }
}
