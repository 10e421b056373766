/**
 * The hub's messages on their way to the channel. A session reports its lines while the page works through
 * received game data a slice at a time; copying each batch onto the channel there would lengthen every
 * slice by the copy, and a flood would reach the pop-outs as many small messages, each a task of its own
 * in every window. So what the sessions stream waits, in order, for a task after the one that produced it.
 * There the line batches of one window that follow each other travel together, in messages of at most
 * `BATCH_LINES` lines, and of a window's partial lines only the newest goes: a mirror keeps nothing but the
 * newest, and the game text completes each one with the lines before the next. A partial line may also wait
 * as a way to read it rather than a copy: a line without a break changes with every piece of text, and a
 * copy made for each piece, all but the last then dropped, would cost time growing with the line's length
 * per piece. It is read when the messages are gathered, where the newest one is the line as it is then.
 * A task posts for at most
 * `FLUSH_MS` and leaves the rest to the next, so that a flood's copies never hold the page up long.
 * Anything else goes out at once, behind whatever waits, so that no window sees the messages in another
 * order than the hub's.
 */
import type { PartialLine } from '../../session/ansiParser';
import type { GameLine } from '../../session/gameLine';
import type { HubMessage } from './windowMessage';

/** A window's partial line, read only once it is known to be the newest that waits. */
export interface PartialReading {
  readonly t: 'partial';
  readonly id: string;
  readonly read: () => PartialLine;
}

type Waiting = HubMessage | PartialReading;

/** The most lines one message carries: a copy of a few milliseconds in each window. */
export const BATCH_LINES = 500;
/** How long one later task goes on posting before it leaves the rest to the next. */
export const FLUSH_MS = 10;

export interface HubOutboxOptions {
  /** Runs `flush` in a later task; a timer of 0 ms by default. */
  readonly later?: (flush: () => void) => void;
  /** Milliseconds from some fixed point. */
  readonly now?: () => number;
}

export class HubOutbox {
  /** What waits, oldest first; line batches are gathered when they are moved to `ready`. */
  private waiting: Waiting[] = [];
  /** Gathered messages that a task ran out of time for, oldest first. */
  private ready: HubMessage[] = [];
  private scheduled = false;
  private readonly later: (flush: () => void) => void;
  private readonly clock: () => number;

  constructor(
    private readonly send: (message: HubMessage) => void,
    options: HubOutboxOptions = {},
  ) {
    this.later = options.later ?? ((flush) => setTimeout(flush, 0));
    this.clock = options.now ?? (() => performance.now());
  }

  /** Posts the message in a later task, after what waits. */
  stream(message: Waiting): void {
    this.waiting.push(message);
    this.schedule();
  }

  /** Posts the message now, after everything that waits. */
  now(message: HubMessage): void {
    this.flush();
    this.send(message);
  }

  /** Posts everything that waits. */
  flush(): void {
    this.postReady(Number.POSITIVE_INFINITY);
  }

  private schedule(): void {
    if (this.scheduled) return;
    this.scheduled = true;
    this.later(() => {
      this.scheduled = false;
      if (!this.postReady(this.clock() + FLUSH_MS)) this.schedule();
    });
  }

  /** Posts what waits until `deadline` passes; says whether nothing is left. */
  private postReady(deadline: number): boolean {
    if (this.waiting.length > 0) {
      this.ready = [...this.ready, ...gathered(this.waiting)];
      this.waiting = [];
    }
    let at = 0;
    while (at < this.ready.length && (at === 0 || this.clock() < deadline)) {
      this.send(this.ready[at]);
      at += 1;
    }
    this.ready = at === this.ready.length ? [] : this.ready.slice(at);
    return this.ready.length === 0;
  }
}

/**
 * The messages with each window's partial line dropped where a newer one replaces it, the line batches of
 * one window that then follow each other joined, and split into messages of at most `BATCH_LINES` lines.
 */
function gathered(messages: readonly Waiting[]): HubMessage[] {
  const out: HubMessage[] = [];
  let lines: { readonly id: string; readonly lines: GameLine[] } | null = null;
  const endLines = () => {
    if (lines === null) return;
    for (let from = 0; from < lines.lines.length; from += BATCH_LINES) {
      out.push({ t: 'lines', id: lines.id, lines: lines.lines.slice(from, from + BATCH_LINES) });
    }
  };
  for (const message of withoutOlderPartials(messages)) {
    if (message.t === 'lines' && lines?.id === message.id) {
      for (const line of message.lines) lines.lines.push(line);
      continue;
    }
    endLines();
    lines = message.t === 'lines' ? { id: message.id, lines: [...message.lines] } : null;
    if (!lines) out.push(message);
  }
  endLines();
  return out;
}

/** The messages without each partial line that a newer one of the same window replaces; the rest read. */
function withoutOlderPartials(messages: readonly Waiting[]): HubMessage[] {
  const newer = new Set<string>();
  const kept: HubMessage[] = [];
  for (let at = messages.length - 1; at >= 0; at -= 1) {
    const message = messages[at];
    if (message.t === 'partial') {
      if (newer.has(message.id)) continue;
      newer.add(message.id);
      if ('read' in message) {
        kept.push({ t: 'partial', id: message.id, line: message.read() });
        continue;
      }
    }
    kept.push(message);
  }
  return kept.reverse();
}
