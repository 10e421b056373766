import { Command, concatBytes, gmcpMessage, negotiation, Option, subnegotiation } from '../telnet/bytes';
import type { SimClient } from './client';

export const misbehaviourModes = [
  'stop-reading',
  'resume-reading',
  'drop',
  'malformed-json',
  'invalid-frame',
  'split',
  'unterminated-osc',
  'flood',
  'negotiation-flood',
  'endless-line',
  'endless-subnegotiation',
  'unmarked-prompts',
  'marked-prompts',
] as const;
export type MisbehaviourMode = (typeof misbehaviourModes)[number];

export interface MisbehaviourOptions {
  /** "drop": end with a TCP reset instead of a plain close. */
  reset?: boolean;
  /** "invalid-frame": which broken frame to send (see `invalidFrameVariants`). */
  variant?: string;
  /**
   * How many megabytes (MiB) to send: "flood" of coloured text (1 by default), "negotiation-flood" of
   * IAC DO NAWS (12), "endless-line" of text without a line break (100), "endless-subnegotiation" of a
   * subnegotiation that never ends (200).
   */
  megabytes?: number;
  /** "unterminated-osc": characters of the never-ending code's body. */
  length?: number;
  /**
   * "split": awaited before every piece but the first, with the piece's index and what was sent
   * before it, so that a test can let each piece arrive on its own. Without it the pieces leave
   * `pauseMs` apart.
   */
  gate?: (piece: number, sentBefore: number) => Promise<void>;
  pauseMs?: number;
}

export interface MisbehaviourReport {
  mode: MisbehaviourMode;
  /** Bytes (telnet) or characters of frames (engine) sent on purpose. */
  sent: number;
  /** "flood" and "endless-line": bytes of game text in what was sent. */
  textBytes?: number;
  /** How many separate writes that took. */
  pieces: number;
}

const utf8 = new TextEncoder();
const ESC = '\x1b';

export function isMisbehaviourMode(value: unknown): value is MisbehaviourMode {
  return typeof value === 'string' && (misbehaviourModes as readonly string[]).includes(value);
}

/** A line of the split test text: every awkward byte sequence the game can send, cut mid-way. */
export const SPLIT_TEXT = `Grüße aus Varnholt — 3€ ${ESC}[31mred${ESC}[0m\n`;

function telnetSplitPieces(): Uint8Array[] {
  const text = utf8.encode(SPLIT_TEXT.replace('\n', '\r\n'));
  const prompt = Uint8Array.of(Command.IAC, Command.GA);
  const gmcp = gmcpMessage('Comm.Channel', {
    channel: 'gossip',
    text: 'ü',
    line: 'ü',
    talker: 'Sim',
    self: false,
  });
  const all = concatBytes([text, prompt, gmcp]);
  const ue = text.indexOf(0xc3); // inside "ü"
  const dash = text.indexOf(0xe2); // inside "—"
  const euro = text.lastIndexOf(0xe2); // inside "€"
  const sgr = text.indexOf(0x1b) + 3; // after ESC [ 3
  const iac = text.length + 1; // between IAC and GA
  const se = all.length - 1; // between the closing IAC and SE
  const cuts = [ue + 1, dash + 2, euro + 1, sgr, iac, text.length + 2 + 4, se];
  const pieces: Uint8Array[] = [];
  let start = 0;
  for (const cut of cuts) {
    pieces.push(all.slice(start, cut));
    start = cut;
  }
  pieces.push(all.slice(start));
  return pieces;
}

/** Engine frames are whole messages; what can be split is the text inside them. */
function engineSplitPieces(): string[] {
  const text = (t: string) => JSON.stringify({ type: 'text', text: t });
  return [
    text(`Grüße aus Varnholt ${ESC}[3`),
    text(`1mred${ESC}[0m ${ESC}]8;;https://varnholt.net/\x07link${ESC}]8;;`),
    text(`\x07 done\n`),
    // The euro sign's three bytes as a byte string, cut after the first byte.
    JSON.stringify({ type: 'text', text: '\u00e2', textEncoding: 'c-byte-string' }),
    JSON.stringify({ type: 'text', text: '\u0082\u00ac\n', textEncoding: 'c-byte-string' }),
  ];
}

/** Broken telnet: each variant is followed by ordinary text, to show the stream goes on. */
const invalidTelnet: Record<string, () => Uint8Array> = {
  'broken-subnegotiation': () =>
    concatBytes([
      Uint8Array.of(Command.IAC, Command.SB, Option.GMCP),
      utf8.encode('Room.Info {"num":1}'),
      Uint8Array.of(Command.IAC, Command.NOP),
      utf8.encode('After a broken message.\r\n'),
    ]),
  'unknown-command': () =>
    concatBytes([
      Uint8Array.of(Command.IAC, 200, Command.IAC, Command.NOP),
      utf8.encode('After unknown commands.\r\n'),
    ]),
  'oversized-subnegotiation': () =>
    subnegotiation(Option.GMCP, utf8.encode(`Comm.Channel "${'x'.repeat((1 << 20) + 1024)}"`)),
};

/** Engine frames the client must refuse. */
const invalidEngine: Record<string, () => Uint8Array | string> = {
  'unknown-type': () => JSON.stringify({ type: 'teleport', to: 3001 }),
  'not-object': () => '[1,2,3]',
  null: () => 'null',
  'missing-field': () => JSON.stringify({ type: 'text' }),
  'bad-hello': () => JSON.stringify({ type: 'hello', version: 2, capabilities: [] }),
  'bad-response': () => JSON.stringify({ type: 'response', ok: true }),
  binary: () => Uint8Array.of(0xff, 0x00, 0x7b),
};

/** The variants of "invalid-frame" per kind of client; the first is the default. */
export const invalidFrameVariants = {
  telnet: Object.keys(invalidTelnet),
  engine: Object.keys(invalidEngine),
} as const;

function invalidFrame(client: SimClient, variant: string | undefined): Uint8Array | string {
  const table: Record<string, () => Uint8Array | string> =
    client.kind === 'telnet' ? invalidTelnet : invalidEngine;
  const chosen = variant ?? invalidFrameVariants[client.kind][0] ?? '';
  const make = Object.hasOwn(table, chosen) ? table[chosen] : undefined;
  if (!make) {
    throw new Error(
      `There is no invalid-frame variant "${chosen}" for ${client.kind === 'engine' ? 'an engine' : 'a telnet'} client; choose one of ${invalidFrameVariants[client.kind].join(', ')}.`,
    );
  }
  return make();
}

/** Lines of every colour depth; `index` keeps them apart so a reader can count them. */
function floodLine(index: number): string {
  const basic = 31 + (index % 7);
  const indexed = 16 + (index % 216);
  const r = (index * 37) % 256;
  const g = (index * 91) % 256;
  const b = (index * 53) % 256;
  return (
    `${ESC}[1;${basic}m[flood ${String(index).padStart(7, '0')}]${ESC}[0m ` +
    `${ESC}[38;5;${indexed}mThe goblins pour out of the hills${ESC}[0m ` +
    `${ESC}[38;2;${r};${g};${b}mand the torches gutter in the wind.${ESC}[0m\n`
  );
}

/** Writes coloured text until `megabytes` of it went out, waiting whenever the socket is full. */
async function flood(client: SimClient, megabytes: number): Promise<MisbehaviourReport> {
  const target = Math.max(1, Math.round(megabytes * (1 << 20)));
  let textBytes = 0;
  let sent = 0;
  let pieces = 0;
  let index = 0;
  while (textBytes < target) {
    let chunk = '';
    while (chunk.length < 60_000 && textBytes + chunk.length < target) chunk += floodLine(index++);
    if (chunk === '') chunk = floodLine(index++);
    const wire = client.kind === 'telnet' ? chunk.replace(/\n/g, '\r\n') : chunk;
    const piece = client.kind === 'telnet' ? utf8.encode(wire) : JSON.stringify({ type: 'text', text: wire });
    await client.raw.write(piece);
    textBytes += wire.length;
    sent += piece.length;
    pieces++;
  }
  return { mode: 'flood', sent, pieces, textBytes };
}

/** The pieces a hostile stream is written in; it is made piece by piece, never whole. */
const STREAM_PIECE = 1 << 20;

/**
 * Writes `megabytes` of `pattern` repeated (cut anywhere at the end), after `head`, one piece at a time
 * and waiting whenever the socket is full, so that hundreds of megabytes never sit in memory at once.
 */
async function stream(
  client: SimClient,
  mode: MisbehaviourMode,
  megabytes: number,
  pattern: Uint8Array,
  head = new Uint8Array(0),
): Promise<MisbehaviourReport> {
  const total = Math.max(1, Math.round(megabytes * (1 << 20)));
  const piece = new Uint8Array(Math.ceil(STREAM_PIECE / pattern.length) * pattern.length);
  for (let at = 0; at < piece.length; at += pattern.length) piece.set(pattern, at);
  await client.raw.write(head);
  let sent = 0;
  let pieces = 1;
  while (sent < total) {
    const size = Math.min(piece.length, total - sent);
    await client.raw.write(piece.subarray(0, size));
    sent += size;
    pieces++;
  }
  return { mode, sent: head.length + sent, pieces, textBytes: sent };
}

/** Only a telnet client can be sent telnet commands. */
function telnetOnly(client: SimClient, mode: MisbehaviourMode): void {
  if (client.kind !== 'telnet')
    throw new Error(`"${mode}" is telnet misbehaviour; ${client.id} is not a telnet client.`);
}

/** A line that never ends: readable words, all ASCII, so every byte is one character. */
const ENDLESS_WORDS = 'The line goes on and on without end. ';
const ENDLESS_TEXT = utf8.encode(ENDLESS_WORDS);

/** The endless line as engine text frames, each carrying a piece of it. */
async function endlessFrames(client: SimClient, megabytes: number): Promise<MisbehaviourReport> {
  const total = Math.max(1, Math.round(megabytes * (1 << 20)));
  const piece = ENDLESS_WORDS.repeat(Math.ceil(STREAM_PIECE / ENDLESS_WORDS.length));
  let textBytes = 0;
  let sent = 0;
  let pieces = 0;
  while (textBytes < total) {
    const text = piece.slice(0, Math.min(piece.length, total - textBytes));
    const frame = JSON.stringify({ type: 'text', text });
    await client.raw.write(frame);
    textBytes += text.length;
    sent += frame.length;
    pieces++;
  }
  return { mode: 'endless-line', sent, pieces, textBytes };
}

const pause = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

async function writeAll(
  client: SimClient,
  mode: MisbehaviourMode,
  pieces: readonly (Uint8Array | string)[],
  options: MisbehaviourOptions,
): Promise<MisbehaviourReport> {
  let sent = 0;
  for (const [index, piece] of pieces.entries()) {
    if (index > 0) await (options.gate ? options.gate(index, sent) : pause(options.pauseMs ?? 25));
    await client.raw.write(piece);
    sent += piece.length;
  }
  return { mode, sent, pieces: pieces.length };
}

/** Makes the game misbehave towards one client, on purpose, as a test asks. */
export async function misbehave(
  client: SimClient,
  mode: MisbehaviourMode,
  options: MisbehaviourOptions = {},
): Promise<MisbehaviourReport> {
  switch (mode) {
    case 'stop-reading':
      client.raw.pauseReading();
      return { mode, sent: 0, pieces: 0 };
    case 'resume-reading':
      client.raw.resumeReading();
      return { mode, sent: 0, pieces: 0 };
    case 'drop':
      client.raw.drop(options.reset ?? false);
      return { mode, sent: 0, pieces: 0 };
    case 'malformed-json': {
      const piece =
        client.kind === 'telnet'
          ? concatBytes([
              subnegotiation(Option.GMCP, utf8.encode('Char.Vitals {"hp": 12,')),
              utf8.encode('The game goes on.\r\n'),
            ])
          : '{"type":"text","text":"unterminated';
      return writeAll(client, mode, [piece], options);
    }
    case 'invalid-frame':
      return writeAll(client, mode, [invalidFrame(client, options.variant)], options);
    case 'split':
      return writeAll(
        client,
        mode,
        client.kind === 'telnet' ? telnetSplitPieces() : engineSplitPieces(),
        options,
      );
    case 'unterminated-osc': {
      const body = 'x'.repeat(Math.max(0, options.length ?? 3000));
      const open = `Before the code. ${ESC}]8;;https://varnholt.net/${body}`;
      const after = '\nAfter the code.\n';
      const pieces =
        client.kind === 'telnet'
          ? [utf8.encode(open), utf8.encode(after.replace(/\n/g, '\r\n'))]
          : [JSON.stringify({ type: 'text', text: open }), JSON.stringify({ type: 'text', text: after })];
      return writeAll(client, mode, pieces, options);
    }
    case 'flood':
      return flood(client, options.megabytes ?? 1);
    case 'negotiation-flood':
      telnetOnly(client, mode);
      return stream(client, mode, options.megabytes ?? 12, negotiation(Command.DO, Option.NAWS));
    case 'endless-line':
      if (client.kind !== 'telnet') return endlessFrames(client, options.megabytes ?? 100);
      return stream(client, mode, options.megabytes ?? 100, ENDLESS_TEXT);
    case 'endless-subnegotiation': {
      telnetOnly(client, mode);
      // A GMCP message whose payload never ends: no IAC, so no SE either.
      const head = Uint8Array.of(Command.IAC, Command.SB, Option.GMCP);
      const report = await stream(client, mode, options.megabytes ?? 200, utf8.encode('x'), head);
      return { mode, sent: report.sent, pieces: report.pieces };
    }
    case 'unmarked-prompts':
    case 'marked-prompts':
      telnetOnly(client, mode);
      client.markPrompts = mode === 'marked-prompts';
      return { mode, sent: 0, pieces: 0 };
  }
}
