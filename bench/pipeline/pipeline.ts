/**
 * Throughput of the game-text pipeline on one core: telnet decoding and UTF-8, then the escape-code
 * parser and the line model up to finished `GameLine`s (both from bytes), then the whole road through a
 * telnet `GameSession` into its scrollback, from the payload text the host sends; and the heap held by a
 * full scrollback of lines, bare and in a session. Each figure is the median of several timed rounds after
 * a warm-up round. The heap figures count what the lines (and the session) hold, not the input they were
 * made from.
 *
 *   npx tsx bench/pipeline/pipeline.ts
 *
 * Prints "name: value unit" lines.
 */
import { setFlagsFromString } from 'node:v8';
import { runInNewContext } from 'node:vm';
import { AnsiParser } from '../../ui/session/ansiParser';
import type { GameLine } from '../../ui/session/gameLine';
import { TelnetCodec, type TelnetEvents } from '../../ui/session/telnetCodec';
import { gameOutput } from './gameText';
import { feedPayloads, hostPayloads, PAYLOAD_NOTE } from './hostPayloads';
import { benchSession } from './sessionLines';

const STREAM_BYTES = 32_000_000;
/** What one read of the connection typically delivers. */
const CHUNK_BYTES = 4096;
const ROUNDS = 5;
const SCROLLBACK_LINES = 200_000;

const options = {
  clientName: 'Varnholt New Client',
  clientVersion: '0.2.62',
  channelsAsData: false,
  width: 100,
  height: 40,
};

function feedAll(codec: TelnetCodec, stream: Uint8Array): void {
  for (let at = 0; at < stream.length; at += CHUNK_BYTES) codec.feed(stream.subarray(at, at + CHUNK_BYTES));
}

function codecWith(text: TelnetEvents['text'], prompt: TelnetEvents['prompt']): TelnetCodec {
  const ignore = () => {};
  return new TelnetCodec(
    { text, prompt, gmcp: ignore, echo: ignore, send: ignore, gmcpTooLarge: ignore },
    options,
  );
}

/** Decodes the stream to text only; returns the characters decoded. */
function decodeOnly(stream: Uint8Array): number {
  let characters = 0;
  feedAll(
    codecWith(
      (text) => (characters += text.length),
      () => {},
    ),
    stream,
  );
  return characters;
}

/** Runs the stream through codec and parser; returns the lines finished, passing each to `keep`. */
function toLines(stream: Uint8Array, keep?: (line: GameLine) => void): number {
  let count = 0;
  const parser = new AnsiParser();
  const codec = codecWith(
    (text) => {
      for (const line of parser.push(text)) {
        count += 1;
        keep?.(line);
      }
    },
    () => {
      const line = parser.breakLine();
      if (line === undefined) return;
      count += 1;
      keep?.(line);
    },
  );
  feedAll(codec, stream);
  return count;
}

/** The median of a few timed rounds after one warm-up round, in seconds, with the round's result. */
function timed<T>(round: () => T): { seconds: number; result: T } {
  let result = round();
  const times: number[] = [];
  for (let i = 0; i < ROUNDS; i += 1) {
    const start = performance.now();
    result = round();
    times.push((performance.now() - start) / 1000);
  }
  times.sort((a, b) => a - b);
  return { seconds: times[Math.floor(ROUNDS / 2)], result };
}

function print(name: string, value: number, unit: string): void {
  console.log(`${name}: ${value.toFixed(value >= 100 ? 0 : 1)} ${unit}`);
}

const stream = gameOutput(STREAM_BYTES);
const megabytes = stream.length / 1e6;
console.log(
  `medians of ${ROUNDS} rounds; the decoding and game-line figures take bytes in ${CHUNK_BYTES}-byte chunks; the session figures: ${PAYLOAD_NOTE}`,
);

const decoding = timed(() => decodeOnly(stream));
print('telnet and utf-8 decoding', megabytes / decoding.seconds, 'MB/s');

const pipeline = timed(() => toLines(stream));
print('pipeline to game lines', megabytes / pipeline.seconds, 'MB/s');
print('pipeline to game lines', pipeline.result / pipeline.seconds, 'lines/s');

// The heap a full scrollback of parsed lines holds, measured between full collections.
setFlagsFromString('--expose-gc');
const collectGarbage = runInNewContext('gc') as () => void;
const scrollbackStream = gameOutput(
  Math.ceil((stream.length / pipeline.result) * SCROLLBACK_LINES * 1.02),
  2,
);
collectGarbage();
const before = process.memoryUsage().heapUsed;
const scrollback: GameLine[] = [];
toLines(scrollbackStream, (line) => {
  if (scrollback.length < SCROLLBACK_LINES) scrollback.push(line);
});
collectGarbage();
const held = process.memoryUsage().heapUsed - before;
print(`scrollback heap of ${scrollback.length} lines`, held / 1e6, 'MB');
print('scrollback heap', held / scrollback.length, 'bytes/line');

// The same stream from the host's payload text through a session into `GameSession.lines`: reading the
// payload, delivery, listeners and trimming included.
const payloads = hostPayloads(stream);
const session = timed(() => {
  const { session, receive } = benchSession();
  feedPayloads(receive, payloads);
  return session.lines.length + session.dropped;
});
print('pipeline to GameSession.lines', megabytes / session.seconds, 'MB/s');
print('pipeline to GameSession.lines', session.result / session.seconds, 'lines/s');

// A session's full scrollback: everything it keeps, its codec and parser included. The payload texts
// exist before the first reading and after the second, so only what the session holds is counted.
const scrollbackPayloads = hostPayloads(scrollbackStream);
collectGarbage();
const sessionBefore = process.memoryUsage().heapUsed;
const full = benchSession();
feedPayloads(full.receive, scrollbackPayloads, () => full.session.lines.length >= SCROLLBACK_LINES);
collectGarbage();
const sessionHeld = process.memoryUsage().heapUsed - sessionBefore;
const sessionLines = full.session.lines.length;
print(`session scrollback heap of ${sessionLines} lines`, sessionHeld / 1e6, 'MB');
print('session scrollback heap', sessionHeld / sessionLines, 'bytes/line');
