// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { GameLine } from '../../session/gameLine';
import { BATCH_LINES, FLUSH_MS, HubOutbox } from './hubOutbox';
import type { HubMessage } from './windowMessage';

const line = (text: string): GameLine => ({ text, runs: [] });
const lines = (id: string, ...texts: string[]): HubMessage => ({ t: 'lines', id, lines: texts.map(line) });
const partial = (id: string, text: string): HubMessage => ({ t: 'partial', id, line: { runs: [], text } });

/** An outbox whose later tasks run when the test says, on a clock the test moves; sending costs `cost` ms. */
function outbox(cost = 0) {
  const sent: string[] = [];
  const tasks: (() => void)[] = [];
  let clock = 0;
  const box = new HubOutbox(
    (message) => {
      clock += cost;
      if (message.t === 'lines')
        sent.push(`${message.id} ${message.lines.map((each) => each.text).join(',')}`);
      else if (message.t === 'partial') sent.push(`${message.id} partial ${message.line.text}`);
      else sent.push(message.t);
    },
    { later: (flush) => tasks.push(flush), now: () => clock },
  );
  const runTask = () => tasks.shift()?.();
  return { box, sent, tasks, runTask };
}

describe('the hub outbox', () => {
  it("gathers a window's batches, keeps only its newest partial line, and keeps every other message in order", () => {
    const { box, sent, tasks, runTask } = outbox();
    for (const message of [
      lines('s1', 'a1', 'a2'),
      partial('s1', 'a'),
      lines('s1', 'a3'),
      partial('s1', ''),
      lines('s2', 'b1'),
      partial('s2', 'b'),
      lines('s2', 'b2'),
      { t: 'data', id: 's1', data: { state: 'connected' } } as unknown as HubMessage,
      lines('s1', 'a4'),
      partial('s1', '>'),
    ]) {
      box.stream(message);
    }
    expect([sent, tasks.length]).toEqual([[], 1]);
    runTask();
    expect(sent).toEqual(['s1 a1,a2,a3', 's2 b1', 's2 partial b', 's2 b2', 'data', 's1 a4', 's1 partial >']);
    expect(tasks).toHaveLength(0);
  });

  it("reads a window's partial line once, when it travels, and only the newest that waits", () => {
    const { box, sent, runTask } = outbox();
    const reads: string[] = [];
    let current = { s1: 'a', s2: 'b' };
    const reading = (id: 's1' | 's2') => ({
      t: 'partial' as const,
      id,
      read: () => {
        reads.push(id);
        return { runs: [], text: current[id] };
      },
    });
    for (let piece = 0; piece < 100; piece += 1) {
      box.stream(reading('s1'));
      box.stream(reading('s2'));
    }
    box.stream(lines('s1', 'a1'));
    box.stream(reading('s1'));
    expect(reads).toEqual([]);
    current = { s1: 'a2', s2: 'b2' };
    runTask();
    expect(reads.sort()).toEqual(['s1', 's2']);
    expect(sent).toEqual(['s2 partial b2', 's1 a1', 's1 partial a2']);
  });

  it('splits a long run of lines into messages of at most BATCH_LINES', () => {
    const { box, sent, runTask } = outbox();
    const texts = Array.from({ length: 2 * BATCH_LINES + 1 }, (_, at) => String(at));
    box.stream(lines('s1', ...texts.slice(0, 3)));
    box.stream(lines('s1', ...texts.slice(3)));
    runTask();
    expect(sent.map((message) => message.split(',').length)).toEqual([BATCH_LINES, BATCH_LINES, 1]);
    expect(sent.map((message) => message.slice(3)).join(',')).toBe(texts.join(','));
  });

  it('posts for a limited time per task and leaves the rest to the next; a message sent now goes behind all', () => {
    const { box, sent, tasks, runTask } = outbox(FLUSH_MS / 4);
    for (let n = 0; n < 10; n += 1) {
      box.stream(lines(`s${n}`, 'x'));
    }
    runTask();
    // Four messages fill the time; the one that starts when it has run out is the last.
    expect([sent.length, tasks.length]).toEqual([4, 1]);
    box.stream(lines('s10', 'x'));
    box.now({ t: 'bye' });
    expect(sent).toEqual([...Array.from({ length: 11 }, (_, n) => `s${n} x`), 'bye']);
    runTask();
    expect(sent).toHaveLength(12);
  });
});
