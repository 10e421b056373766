// @vitest-environment node
/**
 * The codec and the escape-code parser together, on a stream recorded from the local game (login with
 * negotiation and password echo, rooms with tags and references, colours of every kind, links, UTF-8
 * speech, GMCP) followed by the game's rarer codes. However the transport cuts the stream, the session
 * must see the same lines, prompts, echo changes and GMCP messages.
 */
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { AnsiParser } from './ansiParser';
import type { GameLine } from './gameLine';
import { TelnetCodec } from './telnetCodec';

const recording = new Uint8Array(
  readFileSync(join(dirname(fileURLToPath(import.meta.url)), 'telnetRecording.bin')),
);

const IAC = 255;
const SB = 250;
const SE = 240;
const GA = 249;
const WILL = 251;
const GMCP = 201;
const ESC = '\x1b';
const BEL = '\x07';
/**
 * The parser's limit for an operating-system command, far below the game's: a command past it is the same
 * case at a fraction of the length, and every byte of the stream is replayed once for each cut.
 */
const COMMAND_LIMIT = 100;

function bytesOf(...parts: (number | string)[]): number[] {
  return parts.flatMap((part) => (typeof part === 'number' ? [part] : [...new TextEncoder().encode(part)]));
}

const rarerCodes = bytesOf(
  `${ESC}]779;12;r${BEL}${ESC}[1;91mThe poison burns!${ESC}[0m\r\n`,
  `It still burns.${ESC}]779;0${BEL}\r\n`,
  `Read ${ESC}]8;;varnholt://help/magic%20missile${BEL}magic missile${ESC}]8;;${BEL}.\r\n`,
  `${ESC}]778;player=Mirelle${BEL}${ESC}[97mMirelle${ESC}[0m waves.\r\n`,
  `Nul`,
  0,
  `ls and a doubled IAC: `,
  IAC,
  IAC,
  `\r\n`,
  IAC,
  SB,
  GMCP,
  `Comm.Channel {"channel":"gossip","text":"Wölfe 🐺 und `,
  IAC,
  IAC,
  `"}`,
  IAC,
  SE,
  IAC,
  WILL,
  GMCP,
  `${ESC}]8;;https://varnholt.net/guide${ESC}\\the guide${ESC}]8;;${ESC}\\ (ST-ended)\r\n`,
  `${ESC}]8;;${'x'.repeat(COMMAND_LIMIT + 100)}\r\n`,
  `Half a sign: `,
  0xe2,
  0x82,
  IAC,
  GA,
  `${ESC}[38;5;300;4mIgnored colour, underlined${ESC}[0m\r\n`,
  `unfinished ${ESC}[3`,
);

const stream = Uint8Array.from([...recording, ...rarerCodes]);

type SessionEvent =
  ['line', GameLine] | ['prompt', GameLine | undefined] | ['gmcp', string, unknown] | ['echo', boolean];

/** Runs the chunks through a codec and a parser wired as the session wires them. */
function play(chunks: Uint8Array[]) {
  const events: SessionEvent[] = [];
  const sent: number[] = [];
  const parser = new AnsiParser(COMMAND_LIMIT);
  const codec = new TelnetCodec(
    {
      text: (text) => {
        for (const line of parser.push(text)) events.push(['line', line]);
      },
      gmcp: (pkg, data) => events.push(['gmcp', pkg, data]),
      prompt: () => events.push(['prompt', parser.breakLine()]),
      echo: (on) => events.push(['echo', on]),
      send: (bytes) => sent.push(...bytes),
      gmcpTooLarge: () => {
        throw new Error('no message in this stream is too large');
      },
    },
    {
      clientName: 'Varnholt New Client',
      clientVersion: '0.2.62',
      channelsAsData: false,
      width: 100,
      height: 40,
    },
  );
  for (const chunk of chunks) codec.feed(chunk);
  return { events, sent, partial: parser.partial() };
}

function cutAt(bytes: Uint8Array, cuts: number[]): Uint8Array[] {
  const bounds = [0, ...cuts, bytes.length];
  return bounds.slice(1).map((end, i) => bytes.subarray(bounds[i], end));
}

const whole = play([stream]);

describe('a recorded stream cut into chunks', () => {
  it('holds what the test claims to cover', () => {
    const lines = whole.events.flatMap((event) => (event[0] === 'line' ? [event[1]] : []));
    const runs = lines.flatMap((line) => line.runs);
    expect(lines.some((line) => line.tag === 'room' && line.ref?.kind === 'room')).toBe(true);
    expect(lines.some((line) => line.ref?.kind === 'mob')).toBe(true);
    expect(lines.some((line) => line.ref?.kind === 'player')).toBe(true);
    expect(runs.some((run) => run.link?.kind === 'help')).toBe(true);
    expect(runs.some((run) => run.link?.kind === 'web')).toBe(true);
    expect(runs.some((run) => run.effect?.id === 12)).toBe(true);
    expect(runs.some((run) => typeof run.style.fg === 'string' && run.style.bold)).toBe(true);
    expect(lines.some((line) => line.text.includes("You say, 'héllo wörld"))).toBe(true);
    expect(lines.some((line) => line.text === 'Nulls and a doubled IAC: ÿ')).toBe(true);
    expect(whole.events).toContainEqual([
      'gmcp',
      'Comm.Channel',
      { channel: 'gossip', text: 'Wölfe 🐺 und ÿ' },
    ]);
    expect(whole.events).toContainEqual([
      'prompt',
      expect.objectContaining({ text: 'Half a sign: â\u0082' }),
    ]);
    expect(whole.events.filter((event) => event[0] === 'echo')).toEqual([
      ['echo', true],
      ['echo', false],
    ]);
    expect(whole.partial.text).toBe('unfinished ');
  });

  // Thousands of replays: generous time limits for slow machines, nothing here measures speed.
  it('gives the same lines, prompts, echo changes, GMCP and answers for every single cut', () => {
    const expected = JSON.stringify(whole);
    for (let cut = 1; cut < stream.length; cut += 1) {
      const split = play(cutAt(stream, [cut]));
      // A cheap comparison first; the full one only to report a difference.
      if (JSON.stringify(split) !== expected) expect({ cut, ...split }).toEqual({ cut, ...whole });
    }
  }, 120_000);

  it('gives the same for random cuts into many chunks and for one byte at a time', () => {
    let seed = 2024;
    const random = () => {
      seed = (seed * 1103515245 + 12345) & 0x7fffffff;
      return seed / 0x80000000;
    };
    for (let round = 0; round < 100; round += 1) {
      const cuts: number[] = [];
      for (let at = 1 + Math.floor(random() * 64); at < stream.length; at += 1 + Math.floor(random() * 64)) {
        cuts.push(at);
      }
      expect(play(cutAt(stream, cuts))).toEqual(whole);
    }
    const everyByte = Array.from({ length: stream.length - 1 }, (_, i) => i + 1);
    expect(play(cutAt(stream, everyByte))).toEqual(whole);
  }, 120_000);
});
