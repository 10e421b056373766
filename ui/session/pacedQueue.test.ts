import { afterEach, describe, expect, it, vi } from 'vitest';
import { PacedQueue, TYPING_MS } from './pacedQueue';

/** A queue on a clock the test moves, whose turns run only when the test says so. */
function harness(
  options: {
    sliceMs?: number;
    overrunMs?: number;
    waitingLimit?: number;
    typingSliceMs?: number;
    typing?: () => boolean;
  } = {},
) {
  let clock = 0;
  const turns: (() => void)[] = [];
  const queue = new PacedQueue({
    typing: () => false,
    ...options,
    now: () => clock,
    nextTurn: (next) => turns.push(next),
  });
  const log: string[] = [];
  const settled: string[] = [];
  /** Adds work named `name` that takes `ms` of the clock. */
  const add = (name: string, ms: number, weight = 0) =>
    queue
      .add(() => {
        log.push(name);
        clock += ms;
      }, weight)
      .then(() => settled.push(name));
  /** Gives the page one turn; false when none was asked for. */
  const turn = () => {
    const next = turns.shift();
    next?.();
    return next !== undefined;
  };
  return { queue, log, settled, add, turn, turns };
}

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('paced queue', () => {
  it('runs work at once while the slice has time left and nothing waits', async () => {
    const { log, settled, add } = harness();
    const first = add('a', 1);
    expect(log).toEqual(['a']);
    await first;
    expect(settled).toEqual(['a']);
  });

  it.each([
    // Work of 3 ms in 8 ms slices: three pieces start inside each slice.
    { ms: 3, slices: [['a', 'b', 'c'], ['d', 'e', 'f'], ['g']] },
    // Work longer than a slice still runs, one piece a slice.
    { ms: 20, slices: [['a'], ['b'], ['c'], ['d'], ['e'], ['f'], ['g']] },
    // Quick work all fits into one slice.
    { ms: 1, slices: [['a', 'b', 'c', 'd', 'e', 'f', 'g']] },
  ])('keeps the order and gives the page a turn between slices of $ms ms work', async ({ ms, slices }) => {
    const { log, add, turn } = harness({ sliceMs: 8 });
    const names = ['a', 'b', 'c', 'd', 'e', 'f', 'g'];
    const done = Promise.all(names.map((name) => add(name, ms)));
    const seen: string[][] = [[...log]];
    while (turn()) if (log.length > seen.flat().length) seen.push(log.slice(seen.flat().length));
    expect(seen).toEqual(slices);
    expect(log).toEqual(names);
    await done;
  });

  it.each([
    // 3 ms pieces in 8 ms slices: once one ran, a third would end at 9 ms, so two go in each slice.
    { pieces: [3, 3, 3, 3, 3], slices: [['a', 'b'], ['c', 'd'], ['e']] },
    // Allowed to run 1 ms past the slice, the third ends at 9 ms and goes in; the fourth would start late.
    {
      overrunMs: 1,
      pieces: [3, 3, 3, 3, 3],
      slices: [
        ['a', 'b', 'c'],
        ['d', 'e'],
      ],
    },
    // A heavier piece is expected to take longer: 1 ms of weight 10 teaches 0.1 ms a unit, so the piece of
    // weight 50 after 5 ms (expected to end at 10 ms) waits, and fills the next slice with the one after.
    {
      pieces: [
        [1, 10],
        [4, 40],
        [5, 50],
        [2, 20],
      ],
      slices: [
        ['a', 'b'],
        ['c', 'd'],
      ],
    },
    // A piece expected to take longer than a slice still runs, as the first of its own slice.
    {
      pieces: [
        [1, 1],
        [20, 200],
        [1, 10],
      ],
      slices: [['a'], ['b'], ['c']],
    },
  ])(
    'ends a slice before a piece its weight says would run past it: $pieces',
    ({ overrunMs, pieces, slices }) => {
      const { log, add, turn } = harness({ sliceMs: 8, overrunMs: overrunMs ?? 0 });
      const names = ['a', 'b', 'c', 'd', 'e'];
      pieces.forEach((piece, at) => {
        const [ms, weight] = typeof piece === 'number' ? [piece, piece] : piece;
        void add(names[at], ms, weight);
      });
      const seen: string[][] = [[...log]];
      while (turn()) if (log.length > seen.flat().length) seen.push(log.slice(seen.flat().length));
      expect(seen).toEqual(slices);
    },
  );

  it('keeps slices short while the player types, and long again once they stop', () => {
    let typing = false;
    const { log, add, turn } = harness({ sliceMs: 8, typingSliceMs: 2, typing: () => typing });
    const names = ['a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o'];
    for (const name of names) void add(name, 1);
    // A key in the middle of the first slice: the pieces after it see the typing slice.
    const seen: string[][] = [[...log]];
    const next = () => {
      turn();
      seen.push(log.slice(seen.flat().length));
    };
    typing = true;
    next();
    next();
    typing = false;
    while (turn()) if (log.length > seen.flat().length) seen.push(log.slice(seen.flat().length));
    expect(seen).toEqual([
      ['a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'],
      ['i', 'j'],
      ['k', 'l'],
      ['m', 'n', 'o'],
    ]);
  });

  it('counts a key pressed in the page as typing for a while, but not the Enter that sends', () => {
    let pageClock = 5_000;
    vi.spyOn(performance, 'now').mockImplementation(() => pageClock);
    let clock = 0;
    const turns: (() => void)[] = [];
    const queue = new PacedQueue({
      sliceMs: 8,
      typingSliceMs: 2,
      now: () => clock,
      nextTurn: (next) => turns.push(next),
    });
    const log: number[] = [];
    const add = (n: number) =>
      void queue.add(() => {
        log.push(n);
        clock += 1;
      });
    // The queue starts to watch the page's keys at its first slice.
    add(0);
    turns.shift()?.();
    // Enter sends the line: the game's answer to it is not held back.
    window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter' }));
    for (let n = 1; n <= 5; n += 1) add(n);
    turns.shift()?.();
    expect(log).toEqual([0, 1, 2, 3, 4, 5]);
    window.dispatchEvent(new KeyboardEvent('keydown', { key: 'a' }));
    for (let n = 6; n <= 10; n += 1) add(n);
    expect(log).toEqual([0, 1, 2, 3, 4, 5, 6, 7]);
    turns.shift()?.();
    expect(log).toEqual([0, 1, 2, 3, 4, 5, 6, 7, 8, 9]);
    // A second later the player is reading again.
    pageClock += TYPING_MS;
    turns.shift()?.();
    expect(log).toEqual([0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10]);
    for (let n = 11; n <= 14; n += 1) add(n);
    expect(log.slice(11)).toEqual([11, 12, 13, 14]);
  });

  it('settles each piece only once it ran', async () => {
    const { settled, add, turn } = harness({ sliceMs: 8 });
    void add('slow', 10);
    void add('next', 1);
    await Promise.resolve();
    await Promise.resolve();
    expect(settled).toEqual(['slow']);
    turn();
    await vi.waitFor(() => expect(settled).toEqual(['slow', 'next']));
  });

  it('starts a new slice for work added after a turn, and asks for no turn while idle', () => {
    const { log, add, turn, turns } = harness({ sliceMs: 8 });
    void add('a', 10);
    void add('b', 1);
    expect(log).toEqual(['a']);
    expect(turn()).toBe(true);
    expect(log).toEqual(['a', 'b']);
    // The slice that ran "b" ends at the next turn; after it nothing waits and no turn is asked for.
    expect(turn()).toBe(true);
    expect(turns).toEqual([]);
    void add('c', 1);
    expect(log).toEqual(['a', 'b', 'c']);
  });

  it('runs work beyond the slice rather than let more than the limit wait', () => {
    const { queue, log, add } = harness({ sliceMs: 8, waitingLimit: 100 });
    void add('a', 10, 60);
    void add('b', 1, 60);
    expect(log).toEqual(['a']);
    expect(queue.waitingFor).toBe(60);
    // Now 120 would wait: work runs until no more than the limit does.
    void add('c', 1, 60);
    expect(log).toEqual(['a', 'b']);
    expect(queue.waitingFor).toBe(60);
  });

  it('drops waiting work on clear and settles its promises', async () => {
    const { queue, log, settled, add, turn } = harness({ sliceMs: 8 });
    const pieces = [add('a', 10), add('b', 1), add('c', 1)];
    queue.clear();
    expect(queue.waitingFor).toBe(0);
    while (turn());
    await Promise.all(pieces);
    expect(log).toEqual(['a']);
    expect(settled).toEqual(['a', 'b', 'c']);
  });

  it('reports a throw as uncaught and goes on with the next piece', async () => {
    const reported: (() => void)[] = [];
    vi.stubGlobal('queueMicrotask', (report: () => void) => reported.push(report));
    const { queue, log, add } = harness();
    const broken = queue.add(() => {
      throw new Error('broken work');
    });
    void add('after', 1);
    await broken;
    expect(log).toEqual(['after']);
    expect(reported).toHaveLength(1);
    expect(reported[0]).toThrow('broken work');
  });

  it('gives the page real turns by default', async () => {
    let clock = 0;
    const queue = new PacedQueue({ sliceMs: 8, now: () => clock });
    const log: number[] = [];
    const pieces = [1, 2, 3].map((n) =>
      queue.add(() => {
        log.push(n);
        clock += 10;
      }),
    );
    expect(log).toEqual([1]);
    await Promise.all(pieces);
    expect(log).toEqual([1, 2, 3]);
  });
});
