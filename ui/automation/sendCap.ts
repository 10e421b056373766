/**
 * The brake on automated commands: a trigger that fires on its own output, or a script in a loop, must not
 * flood the game. Each window may make `maxSendsPerSecond` automated sends in any rolling second; the rest
 * are dropped, not delayed, and the player is told at most once every `warningIntervalMs`.
 */

const maxSendsPerSecond = 20;
const windowMs = 1000;
const warningIntervalMs = 5000;

export const sendingTooFastMessage = 'A trigger is sending too fast; some of its commands were dropped.';

export type SendVerdict = 'send' | 'drop' | 'drop-and-warn';

export class SendCap {
  /** Per window id, the times of its sends within the last second, oldest first. */
  private readonly sent = new Map<string, number[]>();
  /** When the player was last warned; shared by every window. */
  private warned = -Infinity;

  /** Counts a send of window `id` at `now` when the cap allows it; says what to do with it. */
  take(id: string, now: number): SendVerdict {
    const times = (this.sent.get(id) ?? []).filter((time) => now - time < windowMs);
    this.sent.set(id, times);
    if (times.length < maxSendsPerSecond) {
      times.push(now);
      return 'send';
    }
    if (now - this.warned <= warningIntervalMs) return 'drop';
    this.warned = now;
    return 'drop-and-warn';
  }

  /** Forgets a window that has closed. */
  forget(id: string): void {
    this.sent.delete(id);
  }
}
