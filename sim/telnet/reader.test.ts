import { describe, expect, it } from 'vitest';
import { MAX_LINE_BYTES, MAX_SUBNEGOTIATION_BYTES, TelnetReader } from './reader';

type Logged = [string, ...unknown[]];

function read(chunks: number[][]): Logged[] {
  const log: Logged[] = [];
  const reader = new TelnetReader({
    line: (text) => log.push(['line', text]),
    negotiation: (command, option) => log.push(['negotiation', command, option]),
    subnegotiation: (option, payload) => log.push(['sb', option, [...payload]]),
    command: (command) => log.push(['command', command]),
  });
  for (const chunk of chunks) reader.feed(Uint8Array.from(chunk));
  return log;
}

const bytes = (text: string) => [...Buffer.from(text, 'latin1')];

describe('TelnetReader', () => {
  it.each<[string, number[][], Logged[]]>([
    ['CR LF ends a line', [bytes('look\r\n')], [['line', 'look']]],
    [
      'a bare LF, a bare CR and CR NUL end lines too',
      [bytes('a\nb\rc\r\0d\r\n')],
      [
        ['line', 'a'],
        ['line', 'b'],
        ['line', 'c'],
        ['line', 'd'],
      ],
    ],
    [
      'CR and LF split across reads end one line',
      [bytes('say hi\r'), bytes('\nlook\r\n')],
      [
        ['line', 'say hi'],
        ['line', 'look'],
      ],
    ],
    ['an empty line is a line', [bytes('\r\n')], [['line', '']]],
    [
      'input is Latin-1 and IAC IAC is the character 255',
      [[0x63, 0x61, 0x66, 0xe9, 0x20, 255, 255, 13, 10]],
      [['line', 'café ÿ']],
    ],
    [
      'control characters are dropped',
      [[0x61, 0x07, 0x1b, 0x62, 0x09, 0x63, 0x7f, 13, 10]],
      [['line', 'ab\tc']],
    ],
    [
      'negotiation between the letters of a line',
      [[0x6c, 255, 253, 201, 0x6f, 13, 10]],
      [
        ['negotiation', 253, 201],
        ['line', 'lo'],
      ],
    ],
    [
      'a command split after IAC',
      [[0x78, 255], [251], [31, 13, 10]],
      [
        ['negotiation', 251, 31],
        ['line', 'x'],
      ],
    ],
    [
      'subnegotiation with a doubled 255',
      [[255, 250, 31, 0, 255, 255, 0, 40, 255, 240]],
      [['sb', 31, [0, 255, 0, 40]]],
    ],
    [
      'subnegotiation split across reads',
      [[255, 250, 201, 0x41], [0x2e, 0x42, 255], [240]],
      [['sb', 201, [0x41, 0x2e, 0x42]]],
    ],
    [
      'IAC followed by anything but SE abandons a subnegotiation',
      [[255, 250, 201, 0x41, 255, 241, 0x62, 13, 10]],
      [['line', 'b']],
    ],
    [
      'other commands are reported',
      [[255, 241, 255, 249]],
      [
        ['command', 241],
        ['command', 249],
      ],
    ],
  ])('%s', (_, chunks, expected) => {
    expect(read(chunks)).toEqual(expected);
  });

  // More than a megabyte goes through byte by byte; the long time limit only guards against a hang on a
  // busy machine.
  it(
    'cuts an overlong line and an overlong subnegotiation instead of growing without end',
    { timeout: 60_000 },
    () => {
      const longLine = read([new Array(MAX_LINE_BYTES + 500).fill(0x61), [13, 10]]);
      expect(longLine).toEqual([['line', 'a'.repeat(MAX_LINE_BYTES)]]);
      const longSb = read([[255, 250, 201], new Array(MAX_SUBNEGOTIATION_BYTES + 10).fill(0x41), [255, 240]]);
      expect(longSb).toHaveLength(1);
      expect((longSb[0]?.[2] as number[]).length).toBe(MAX_SUBNEGOTIATION_BYTES - 1);
    },
  );
});
