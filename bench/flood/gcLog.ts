/**
 * JavaScriptCore's collection log (its `logGC` option, written to the web process's standard error), read
 * back into the script heap's sizes: at each collection's start and end, of which kind. The log has a line
 * pair per collection of every heap in the process (the page's, and any worker's), each line naming its
 * heap by address:
 *
 *   [GC<0x7f…>: START M 19504kb => EdenCollection, …]
 *   [GC<0x7f…>: M … => 10942kb, p=3.7ms (max …), cycle 334.6ms END]
 *
 * and, before each collection that allocation asked for, a line of how much was allocated since the last:
 *
 *   Requesting GC because bytes allocated this cycle: 33590516 exceed bytes allowed: 33554432 …
 *
 * The process writes the log through a buffer, so what a reader gets may end a collection or two early.
 */

export interface Collection {
  readonly heap: string;
  readonly kind: 'eden' | 'full';
  /** The heap's size when the collection began, in bytes: what the page had allocated and not yet freed. */
  readonly startBytes: number;
  /** The size it left, in bytes. */
  readonly endBytes: number;
}

const START = /\[GC<(0x[0-9a-f]+)>: START \S+ (\d+)kb => (EdenCollection|FullCollection)/;
const REQUEST = /^Requesting GC because bytes allocated this cycle: (\d+) /;
const END = /\[GC<(0x[0-9a-f]+)>: .* => (\d+)kb, p=.* END\]/;

/** Every finished collection in `log`, in order; a start without its end (the log cut short) is left out. */
export function collections(log: string): Collection[] {
  const started = new Map<string, { kind: Collection['kind']; startBytes: number }>();
  const done: Collection[] = [];
  for (const line of log.split('\n')) {
    const start = START.exec(line);
    if (start !== null) {
      started.set(start[1], {
        kind: start[3] === 'EdenCollection' ? 'eden' : 'full',
        startBytes: Number(start[2]) * 1024,
      });
      continue;
    }
    const end = END.exec(line);
    const begun = end === null ? undefined : started.get(end[1]);
    if (end === null || begun === undefined) continue;
    started.delete(end[1]);
    done.push({ heap: end[1], ...begun, endBytes: Number(end[2]) * 1024 });
  }
  return done;
}

/** The collections of the heap that collected most often: the page's own, in a flood. */
export function busiestHeap(all: readonly Collection[]): Collection[] {
  const counts = new Map<string, number>();
  for (const { heap } of all) counts.set(heap, (counts.get(heap) ?? 0) + 1);
  const [busiest] = [...counts].sort((a, b) => b[1] - a[1]);
  return busiest === undefined ? [] : all.filter(({ heap }) => heap === busiest[0]);
}

export interface HeapFigures {
  readonly eden: number;
  readonly full: number;
  /** The largest size the heap reached, in bytes. */
  readonly peakBytes: number;

  /**
   * What each young-generation collection left beyond the one before it, in bytes (the old generation's
   * growth): objects alive at that moment, kept until the next full collection whether or not they die
   * meanwhile.
   */
  readonly oldGrowthPerEden: readonly number[];
}

/** Figures of one heap's collections, from the heap's start. */
export function heapFigures(heap: readonly Collection[]): HeapFigures {
  let previousEnd = 0;
  const oldGrowthPerEden: number[] = [];
  for (const { kind, endBytes } of heap) {
    if (kind === 'eden') oldGrowthPerEden.push(endBytes - previousEnd);
    previousEnd = endBytes;
  }
  return {
    eden: heap.filter(({ kind }) => kind === 'eden').length,
    full: heap.filter(({ kind }) => kind === 'full').length,
    peakBytes: Math.max(0, ...heap.map(({ startBytes }) => startBytes)),
    oldGrowthPerEden,
  };
}

/**
 * The bytes allocated before each collection that allocation asked for, of all heaps: the log does not
 * say which heap asked, and in a flood the page's is the one allocating.
 */
export function allocationRequests(log: string): number[] {
  return log.split('\n').flatMap((line) => {
    const request = REQUEST.exec(line);
    return request === null ? [] : [Number(request[1])];
  });
}
