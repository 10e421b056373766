/**
 * Test stand-ins for the window family: a broadcast bus that copies each message, keeps every sender's
 * order, never delivers to the sender and delivers only when the test flushes it.
 */
import type { WindowChannel } from '../shell/hub/windowChannel';

interface Member {
  readonly listeners: Set<(message: unknown) => void>;
  closed: boolean;
}

export class WindowBus {
  private readonly members: Member[] = [];
  /** Each message with the members that were listening when it was posted. */
  private queue: { to: Member[]; message: unknown }[] = [];
  /** Every message posted, in posting order, as each member sent it. */
  readonly posted: unknown[] = [];
  private laterWork: (() => void)[] = [];

  /** Runs work in a later task of the window that asks: here, when the test next flushes the bus. */
  readonly later = (work: () => void): void => {
    this.laterWork.push(work);
  };

  open(): WindowChannel {
    const member: Member = { listeners: new Set(), closed: false };
    this.members.push(member);
    return {
      post: (message) => {
        if (member.closed) throw new Error('The channel is closed.');
        const copy = structuredClone(message);
        this.posted.push(copy);
        const to = this.members.filter((other) => other !== member);
        this.queue.push({ to, message: copy });
      },
      listen: (listener) => {
        member.listeners.add(listener);
        return () => member.listeners.delete(listener);
      },
      close: () => {
        member.closed = true;
      },
    };
  }

  /**
   * Runs the work put off for later tasks and delivers everything posted so far, and what that provokes,
   * until nothing is left.
   */
  flush(): void {
    while (this.laterWork.length > 0 || this.queue.length > 0) {
      for (const work of this.laterWork.splice(0)) work();
      for (let next = this.queue.shift(); next !== undefined; next = this.queue.shift()) {
        const { to, message } = next;
        for (const member of to) {
          if (member.closed) continue;
          for (const listener of [...member.listeners]) listener(structuredClone(message));
        }
      }
    }
  }

  /** The kinds posted so far. */
  kinds(): string[] {
    return this.posted.map((message) => (message as { t: string }).t);
  }
}

/** Game text of `count` numbered lines, "prefix 1" to "prefix count". */
export function numberedText(prefix: string, count: number, from = 1): string {
  let text = '';
  for (let n = from; n < from + count; n += 1) text += `${prefix} ${n}\r\n`;
  return text;
}
