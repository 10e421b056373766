/**
 * The hub's messages on their way to the channel. A session reports its lines while the page works through
 * received game data a slice at a time; copying each batch onto the channel there would lengthen every
 * slice by the copy, and a flood would reach the pop-outs as many small messages, each a task of its own
 * in every window. So what the sessions stream waits, in order, for a task after the one that produced it.
 * There the line batches of one window that follow each other travel together, in messages of at most
 * `BATCH_LINES` lines, and of a window's partial lines only the newest goes: a mirror keeps nothing but the
 * newest, and the game text completes each one with the lines before the next. Anything else goes out at
 * once, behind whatever waits, so that no window sees the messages in another order than the hub's.
 */
import type { GameLine } from '../../session/gameLine';
import type { HubMessage } from './windowMessage';

/** The most lines one message carries: a copy of a few milliseconds in each window. */
export const BATCH_LINES = 1_000;

export class HubOutbox {
  private waiting: HubMessage[] = [];
  private scheduled = false;

  constructor(
    private readonly send: (message: HubMessage) => void,
    /** Runs `flush` in a later task. */
    private readonly later: (flush: () => void) => void = (flush) => setTimeout(flush, 0),
  ) {}

  /** Posts the message in a later task, after what waits. */
  stream(message: HubMessage): void {
    this.waiting.push(message);
    if (this.scheduled) return;
    this.scheduled = true;
    this.later(() => {
      this.scheduled = false;
      this.flush();
    });
  }

  /** Posts the message now, after everything that waits. */
  now(message: HubMessage): void {
    this.flush();
    this.send(message);
  }

  /** Posts everything that waits. */
  flush(): void {
    const waiting = this.waiting;
    this.waiting = [];
    let gathered: { readonly id: string; readonly lines: GameLine[] } | null = null;
    for (const message of withoutOlderPartials(waiting)) {
      if (message.t === 'lines' && gathered?.id === message.id) {
        for (const line of message.lines) gathered.lines.push(line);
        continue;
      }
      if (gathered) this.sendLines(gathered.id, gathered.lines);
      gathered = null;
      if (message.t === 'lines') gathered = { id: message.id, lines: [...message.lines] };
      else this.send(message);
    }
    if (gathered) this.sendLines(gathered.id, gathered.lines);
  }

  private sendLines(id: string, lines: readonly GameLine[]): void {
    for (let from = 0; from < lines.length; from += BATCH_LINES) {
      this.send({ t: 'lines', id, lines: lines.slice(from, from + BATCH_LINES) });
    }
  }
}

/** The messages without each partial line that a newer one of the same window replaces. */
function withoutOlderPartials(messages: readonly HubMessage[]): HubMessage[] {
  const newer = new Set<string>();
  const kept: HubMessage[] = [];
  for (let at = messages.length - 1; at >= 0; at -= 1) {
    const message = messages[at];
    if (message.t === 'partial') {
      if (newer.has(message.id)) continue;
      newer.add(message.id);
    }
    kept.push(message);
  }
  return kept.reverse();
}
