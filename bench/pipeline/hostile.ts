/**
 * What hostile game output costs a telnet `GameSession`: a 16 MB line without a line break, 12 MB of
 * repeated IAC DO NAWS and a 200 MB subnegotiation that never ends, each fed in 16 KiB reads as the host
 * bridge delivers them. Medians of five runs after a warm-up; the game text view and the bridge are left
 * out (they have benchmarks of their own).
 *
 *   npx tsx bench/pipeline/hostile.ts
 *
 * Prints "name: value unit" lines.
 */
import { setFlagsFromString } from 'node:v8';
import { runInNewContext } from 'node:vm';
import { benchSession } from './sessionLines';
import { median } from '../median';

/** What one "net-data" event of the host bridge carries at most. */
const READ_BYTES = 16_384;
const RUNS = 5;
const IAC = 255;
const DO = 253;
const SB = 250;
const NAWS = 31;
const GMCP = 201;

/** `total` bytes of `pattern` repeated, after `head`. */
function repeated(pattern: readonly number[], total: number, head: readonly number[] = []): Uint8Array {
  const bytes = new Uint8Array(head.length + total);
  bytes.set(head);
  for (let at = 0; at < total; at += 1) bytes[head.length + at] = pattern[at % pattern.length];
  return bytes;
}

interface Run {
  seconds: number;
  /** The longest single read. */
  longestMs: number;
  writes: number;
  lines: number;
}

/** Feeds the stream to a new session, timing every read; `keep` gets the session afterwards. */
function feed(stream: Uint8Array, keep?: (session: unknown) => void): Run {
  let writes = 0;
  const { session, receive } = benchSession(() => (writes += 1));
  keep?.(session);
  let longestMs = 0;
  const start = performance.now();
  for (let at = 0; at < stream.length; at += READ_BYTES) {
    const before = performance.now();
    receive(stream.subarray(at, at + READ_BYTES));
    longestMs = Math.max(longestMs, performance.now() - before);
  }
  return { seconds: (performance.now() - start) / 1000, longestMs, writes, lines: session.lines.length };
}

function measure(stream: Uint8Array): Run {
  feed(stream);
  const runs = Array.from({ length: RUNS }, () => feed(stream));
  return {
    seconds: median(runs.map((run) => run.seconds)),
    longestMs: median(runs.map((run) => run.longestMs)),
    writes: median(runs.map((run) => run.writes)),
    lines: median(runs.map((run) => run.lines)),
  };
}

function print(name: string, value: number, unit: string): void {
  console.log(`${name}: ${value.toFixed(value >= 100 ? 0 : 2)} ${unit}`);
}

const sentence = [...new TextEncoder().encode('The line goes on and on without end. ')];
const line = measure(repeated(sentence, 16 << 20));
print('session takes a 16 MB line without a line break', line.seconds, 's');
print('longest read of the 16 MB line', line.longestMs, 'ms');
print('lines the 16 MB line became', line.lines, 'lines');

const negotiation = measure(repeated([IAC, DO, NAWS], 12 << 20));
print('session takes 12 MB of DO NAWS', negotiation.seconds, 's');
print('writes answering 12 MB of DO NAWS', negotiation.writes, 'writes');

// The heap a session holds after a subnegotiation that never ends, between full collections.
setFlagsFromString('--expose-gc');
const collectGarbage = runInNewContext('gc') as () => void;
const endless = repeated([0x78], 200 << 20, [IAC, SB, GMCP]);
collectGarbage();
const before = process.memoryUsage().heapUsed;
const kept: unknown[] = [];
const subnegotiation = feed(endless, (session) => kept.push(session));
collectGarbage();
print('session takes a 200 MB subnegotiation that never ends', subnegotiation.seconds, 's');
print(
  `heap held by ${kept.length} session after the 200 MB subnegotiation`,
  (process.memoryUsage().heapUsed - before) / 1e6,
  'MB',
);
