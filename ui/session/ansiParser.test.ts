// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { AnsiParser } from './ansiParser';
import type { GameLine } from './gameLine';
import { DEFAULT_STYLE, internStyle, type TextStyle } from './styleTable';

/** How far an operating-system command may end and still take effect, counted from its ESC. */
const OSC_LIMIT = 2200;
/** The longest control sequence after its ESC. */
const CSI_LIMIT = 40;
/** The longest partial line. */
const MAX_PARTIAL_LINE = 65_536;

const ESC = '\x1b';
const BEL = '\x07';
const osc = (body: string, end = BEL) => `${ESC}]${body}${end}`;
const sgr = (parameters: string) => `${ESC}[${parameters}m`;
const look = (changes: Partial<TextStyle>) => internStyle({ ...DEFAULT_STYLE, ...changes });

/** Feeds the inputs to a new parser and returns every line completed. */
function parse(...inputs: string[]): GameLine[] {
  const parser = new AnsiParser();
  return inputs.flatMap((input) => parser.push(input));
}

/** A line's texts per run, for tests about where text goes rather than how it looks. */
const texts = (lines: GameLine[]) => lines.map((line) => line.runs.map((run) => run.text));

describe('colours', () => {
  it('makes one run of two letters after bold and red in one sequence, and no empty runs', () => {
    expect(parse(`${sgr('1;31')}ab${sgr('0')}\n`)).toEqual([
      { text: 'ab', runs: [{ text: 'ab', style: look({ fg: 1, bold: true }) }] },
    ]);
  });

  it('holds back a colour code cut between inputs and applies it to the next letter', () => {
    const parser = new AnsiParser();
    expect(parser.push(`x${ESC}[3`)).toEqual([]);
    expect(parser.partial()).toEqual({ text: 'x', runs: [{ text: 'x', style: DEFAULT_STYLE }] });
    expect(parser.push('1mA\n')).toEqual([
      {
        text: 'xA',
        runs: [
          { text: 'x', style: DEFAULT_STYLE },
          { text: 'A', style: look({ fg: 1 }) },
        ],
      },
    ]);
  });

  it('keeps the style across line ends', () => {
    const [first, second] = parse(`${sgr('32')}one\ntwo\n`);
    expect(first.runs[0].style).toBe(look({ fg: 2 }));
    expect(second.runs[0].style).toBe(look({ fg: 2 }));
  });

  it('gives runs of one look the same shared style record', () => {
    const [line] = parse(`${sgr('1;33')}a${sgr('0')}b${sgr('33;1')}c\n`);
    expect(line.runs[0].style).toBe(line.runs[2].style);
  });
});

describe('control characters and other escape codes', () => {
  it.each([
    ['CR and BEL are dropped', 'a\rb\x07c\r\n', [['abc']]],
    ['cursor moves and erases are dropped', `a${ESC}[2Jb${ESC}[10;5Hc${ESC}[?25l\n`, [['abc']]],
    ['an ESC that starts no control sequence is dropped alone', `a${ESC}xb${ESC}(B\n`, [['axb(B']]],
    ['a final character that is not a letter ends no control sequence', `a${ESC}[2~b\n`, [['a[2~b']]],
    [
      'a control sequence longer than its limit shows as text',
      `${ESC}[${'1'.repeat(CSI_LIMIT)}mA\n`,
      [[`[${'1'.repeat(CSI_LIMIT)}mA`]],
    ],
    ['a control sequence at its limit is one', `${ESC}[${'1'.repeat(CSI_LIMIT - 2)}mA\n`, [['A']]],
    ['an unknown OSC is consumed silently', `${osc('0;window title')}text\n`, [['text']]],
    ['an OSC may end with ESC "\\"', `${osc('2;x', `${ESC}\\`)}text\n`, [['text']]],
    ['an empty line has no runs', 'a\n\nb\n', [['a'], [], ['b']]],
    ['consecutive codes make no empty runs', `${sgr('1')}${sgr('2')}${osc('0;x')}${sgr('0')}\n`, [[]]],
  ])('%s', (_name, input, lines) => {
    expect(texts(parse(input))).toEqual(lines);
  });

  it.each([
    ['ESC alone', `a${ESC}`, `[1mb\n`],
    ['ESC "["', `a${ESC}[`, `1mb\n`],
    ['ESC "[" and parameters', `a${ESC}[0;`, `1mb\n`],
    ['an unterminated OSC', `a${ESC}]8;;https://x`, `.example/${BEL}b\n`],
    ['an OSC cut inside its ESC "\\" ending', `a${ESC}]8;;https://x.example/${ESC}`, `\\b\n`],
  ])('holds back %s until the next input', (_name, first, second) => {
    const parser = new AnsiParser();
    expect(parser.push(first)).toEqual([]);
    expect(parser.hasPartial).toBe(true);
    const [line] = parser.push(second);
    expect(line.text).toBe('ab');
    expect(line.runs[1].style.bold || line.runs[1].link !== undefined).toBe(true);
  });

  it('drops only the introducer of an OSC that cannot end within its limit and shows the text after it', () => {
    const body = `8;;https://x.example/${'y'.repeat(OSC_LIMIT)}`;
    const parser = new AnsiParser();
    const lines = parser.push(
      `${ESC}]${body}\nThe game goes on.\n${osc('8;;https://x.example/')}link${BEL}\n`,
    );
    expect(lines.map((line) => line.text)).toEqual([body, 'The game goes on.', 'link']);
    expect(lines[2].runs[0].link).toEqual({ kind: 'web', value: 'https://x.example/' });
    expect(parser.hasPartial).toBe(false);
  });

  it('consumes an OSC whose terminator lies past the limit without applying it', () => {
    const body = `8;;https://x.example/${'y'.repeat(OSC_LIMIT)}`;
    const [line] = parse(`${osc(body)}word\n`);
    expect(line.text).toBe('word');
    expect(line.runs.every((run) => run.link === undefined)).toBe(true);
  });

  it.each([
    ['BEL', BEL],
    ['ESC "\\"', `${ESC}\\`],
  ])('consumes an OSC ended by %s far away the same however it is cut', (_name, end) => {
    const input = `a${ESC}]777;room;1${'z'.repeat(MAX_PARTIAL_LINE - 20)}${end}b\n`;
    const whole = parse(input);
    expect(whole).toEqual([{ text: 'ab', runs: [{ text: 'ab', style: DEFAULT_STYLE }] }]);
    for (const size of [97, 4096, input.length - 3]) {
      const parser = new AnsiParser();
      const lines: GameLine[] = [];
      for (let at = 0; at < input.length; at += size) lines.push(...parser.push(input.slice(at, at + size)));
      expect(lines).toEqual(whole);
    }
    // Cut exactly between the ESC and the "\\" of its terminator, too.
    const cut = input.lastIndexOf(end) + 1;
    expect(parse(input.slice(0, cut), input.slice(cut))).toEqual(whole);
  });

  it('drops only the introducer of an OSC that meets a line break first, however it is cut', () => {
    const input = `a${ESC}]8;;${'q'.repeat(3000)}\nnext${BEL}line\n`;
    const expected = [`a8;;${'q'.repeat(3000)}`, 'nextline'];
    expect(parse(input).map((line) => line.text)).toEqual(expected);
    const parser = new AnsiParser();
    const lines: GameLine[] = [];
    for (let at = 0; at < input.length; at += 101) lines.push(...parser.push(input.slice(at, at + 101)));
    expect(lines.map((line) => line.text)).toEqual(expected);
  });

  it('holds back an OSC without an end no longer than a partial line may be, then shows its text', () => {
    const parser = new AnsiParser();
    const lines: GameLine[] = [];
    const piece = 'y'.repeat(1000);
    lines.push(...parser.push(`${ESC}]8;;`));
    for (let count = 0; count < 65; count += 1) lines.push(...parser.push(piece));
    expect(lines).toEqual([]);
    expect(parser.hasPartial).toBe(true);
    // Past the limit it never ended: its text is game text, broken into lines of the longest length.
    lines.push(...parser.push(piece));
    const shown = `8;;${piece.repeat(66)}`;
    expect(lines.map((line) => line.text)).toEqual([shown.slice(0, MAX_PARTIAL_LINE)]);
    expect(parser.partial().text).toBe(shown.slice(MAX_PARTIAL_LINE));
  });

  it('gets through a flood of unterminated OSC introducers in linear time', () => {
    const parser = new AnsiParser();
    expect(parser.push(`${`${ESC}]`.repeat(200_000)}end\n`).map((line) => line.text)).toEqual(['end']);
    // The last of them may still end, so they wait; a line break shows they never will.
    expect(parser.push(`${`${ESC}]`.repeat(200_000)}end`)).toEqual([]);
    expect(parser.partial().text).toBe('');
    expect(parser.push('\n').map((line) => line.text)).toEqual(['end']);
  });
});

describe('the text of a batch of lines', () => {
  it.each([
    ['one line of one run', ['plain\n'], ['plain']],
    ['one line of one letter', ['x\n'], ['x']],
    [
      'empty lines between coloured ones',
      [`a${sgr('31')}b\n\n\n${sgr('0')}c${sgr('1')}d\n`],
      ['ab', '', '', 'cd'],
    ],
    [
      'lines of one and of many runs',
      [`first\n${sgr('33')}second${sgr('0')} line\nthird\n`],
      ['first', 'second line', 'third'],
    ],
    [
      'a line of four runs before others',
      [`a${sgr('31')}b${sgr('32')}c${sgr('0')}d\nnext\n\nlast\n`],
      ['abcd', 'next', '', 'last'],
    ],
    [
      'lines cut across inputs',
      [`al${sgr('36')}pha be`, `ta${sgr('0')}\ngam`, 'ma\n\u00d6kami \u014ckami\n'],
      ['alpha beta', 'gamma', '\u00d6kami \u014ckami'],
    ],
  ])('gives every line the text of its runs: %s', (_name, inputs, expected) => {
    const lines = parse(...inputs);
    expect(lines.map((line) => line.text)).toEqual(expected);
    for (const line of lines) expect(line.runs.map((run) => run.text).join('')).toBe(line.text);
  });
});

describe('a partial line without a line break', () => {
  it('is broken into complete lines of the longest length, every character kept', () => {
    const parser = new AnsiParser();
    const lines: GameLine[] = [];
    const text = 'abcdefghij'.repeat((MAX_PARTIAL_LINE * 5) / 20);
    for (let at = 0; at < text.length; at += 7000) lines.push(...parser.push(text.slice(at, at + 7000)));
    expect(lines.map((line) => line.text.length)).toEqual([MAX_PARTIAL_LINE, MAX_PARTIAL_LINE]);
    expect(lines.map((line) => line.text).join('') + parser.partial().text).toBe(text);
    expect(parser.partial().text).toHaveLength(MAX_PARTIAL_LINE / 2);
  });

  it('counts text of every run and keeps the style of each', () => {
    const half = 'h'.repeat(MAX_PARTIAL_LINE / 2);
    const [line, ...rest] = parse(`${half}${sgr('31')}${half}!`);
    expect(rest).toEqual([]);
    expect(line.runs.map((run) => [run.text.length, run.style.fg])).toEqual([
      [MAX_PARTIAL_LINE / 2, null],
      [MAX_PARTIAL_LINE / 2, 1],
    ]);
  });

  it('leaves a line of exactly the longest length whole and never cuts a character in two', () => {
    expect(parse(`${'x'.repeat(MAX_PARTIAL_LINE)}\n`).map((line) => line.text.length)).toEqual([
      MAX_PARTIAL_LINE,
    ]);
    const emoji = '\u{1F43A}';
    const [line] = parse(`${'x'.repeat(MAX_PARTIAL_LINE - 1)}${emoji}`);
    expect(line.text).toBe('x'.repeat(MAX_PARTIAL_LINE - 1));
  });
});

describe('links', () => {
  const web = { kind: 'web', value: 'https://varnholt.net/' };

  it('links only the text between an accepted address and the closing code', () => {
    const [line] = parse(`See ${osc('8;;https://varnholt.net/')}the site${osc('8;;')} now.\n`);
    expect(line.runs).toEqual([
      { text: 'See ', style: DEFAULT_STYLE },
      { text: 'the site', style: DEFAULT_STYLE, link: web },
      { text: ' now.', style: DEFAULT_STYLE },
    ]);
  });

  it('ends a link that is never closed with its line', () => {
    const [first, second] = parse(`${osc('8;id=1;https://varnholt.net/')}one\ntwo\n`);
    expect(first.runs[0].link).toEqual(web);
    expect(second.runs[0].link).toBeUndefined();
  });

  it.each([
    ['a help topic ending in an encoded space', 'varnholt://help/magic%20'],
    ['a help topic with "#"', 'varnholt://help/a%23b'],
    ['a raw space', 'varnholt://help/magic missile'],
  ])('leaves the text plain for %s', (_name, target) => {
    const [line] = parse(`${osc(`8;;${target}`)}magic${osc('8;;')}\n`);
    expect(line.runs).toEqual([{ text: 'magic', style: DEFAULT_STYLE }]);
  });

  it('makes help links', () => {
    const [line] = parse(`${osc('8;;varnholt://help/magic%20missile')}magic missile${osc('8;;')}\n`);
    expect(line.runs[0].link).toEqual({ kind: 'help', value: 'magic missile' });
  });

  it('treats a link code without a second ";" as the end of the link', () => {
    const [line] = parse(`${osc('8;;https://varnholt.net/')}a${osc('8;')}b\n`);
    expect(line.runs.map((run) => run.link)).toEqual([web, undefined]);
  });
});

describe('line tags', () => {
  it('tags every line whose first run starts while the tag is in force, empty lines included', () => {
    const lines = parse(
      `prompt> ${osc('777;room;1')}The Square\n`,
      `A fountain.\n\n`,
      `${osc('777;room;0')}You are hungry.\n`,
    );
    expect(lines.map((line) => [line.text, line.tag])).toEqual([
      ['prompt> The Square', undefined],
      ['A fountain.', 'room'],
      ['', 'room'],
      ['You are hungry.', undefined],
    ]);
  });

  it('clears the tag whatever word the closing code names, and ignores malformed tags', () => {
    const lines = parse(
      `${osc('777;swing;1')}hit\n${osc('777;other;0')}x\n${osc('777;Room;1')}y\n${osc('777;room;2')}z\n`,
    );
    expect(lines.map((line) => line.tag)).toEqual(['swing', undefined, undefined, undefined]);
  });
});

describe('references', () => {
  it('gives the line the reference of its only word and ends it with the line', () => {
    const lines = parse(`${osc('778;mob=3001')}guard\nnext\n`);
    expect(lines[0].ref).toEqual({ kind: 'mob', vnum: 3001 });
    expect(lines[0].runs[0].ref).toBe(lines[0].ref);
    expect(lines[1].ref).toBeUndefined();
    expect(lines[1].runs[0].ref).toBeUndefined();
  });

  it('applies a reference that comes after the last word to the next line', () => {
    const lines = parse(`word${osc('778;room=3001')}\n`, `The Square\n`, `after\n`);
    expect(lines.map((line) => line.ref)).toEqual([undefined, { kind: 'room', vnum: 3001 }, undefined]);
  });

  it('gives no line reference when a non-blank run lacks it, but still ends it', () => {
    const lines = parse(`Here: ${osc('778;obj=3022')}a sword\nnext\n`);
    expect(lines[0].ref).toBeUndefined();
    expect(lines[0].runs[1].ref).toEqual({ kind: 'obj', vnum: 3022 });
    expect(lines[1].runs[0].ref).toBeUndefined();
  });

  it('ignores blank runs when looking for the shared reference', () => {
    const [line] = parse(`   ${osc('778;room=1201')}${sgr('1;36')}The Workshop${sgr('0')}\n`);
    expect(line.ref).toEqual({ kind: 'room', vnum: 1201 });
  });

  it.each([
    ['a player by name', '778;player=Aldric', { kind: 'player', vnum: 0, name: 'Aldric' }],
    ['a zone command', '778;zcmd=3000012', { kind: 'zcmd', vnum: 3000012 }],
    ['a numbered player', '778;player=12', undefined],
    ['a name too long', `778;player=${'a'.repeat(21)}`, undefined],
    ['a kind in capitals', '778;Mob=1', undefined],
    ['no number', '778;mob=', undefined],
  ])('reads %s', (_name, body, ref) => {
    expect(parse(`${osc(body)}x\n`)[0].ref).toEqual(ref);
  });
});

describe('effect markers', () => {
  it('marks the following runs across lines until id 0', () => {
    const lines = parse(`${osc('779;12;r')}burning\nstill\n${osc('779;0')}done\n${osc('779;7')}plain id\n`);
    expect(lines.map((line) => line.runs[0].effect)).toEqual([
      { id: 12, kind: 'r' },
      { id: 12, kind: 'r' },
      undefined,
      { id: 7 },
    ]);
  });

  it('ignores a malformed marker', () => {
    expect(parse(`${osc('779;12;x')}a\n`)[0].runs[0].effect).toBeUndefined();
  });
});

describe('the partial line', () => {
  it('gathers text across inputs into one run and completes it on LF', () => {
    const parser = new AnsiParser();
    parser.push('Hel');
    parser.push('lo');
    expect(parser.partial()).toEqual({ text: 'Hello', runs: [{ text: 'Hello', style: DEFAULT_STYLE }] });
    expect(parser.push(', world\n')).toEqual([
      { text: 'Hello, world', runs: [{ text: 'Hello, world', style: DEFAULT_STYLE }] },
    ]);
    expect(parser.hasPartial).toBe(false);
  });

  it('hands out copies of its runs', () => {
    const parser = new AnsiParser();
    parser.push('abc');
    const copy = parser.partial();
    (copy.runs as { text: string }[])[0].text = 'changed';
    copy.runs.pop();
    expect(parser.partial().text).toBe('abc');
    expect(parser.breakLine()?.runs).toEqual([{ text: 'abc', style: DEFAULT_STYLE }]);
  });

  it('breaks off the partial line at a prompt, keeping held-back text back', () => {
    const parser = new AnsiParser();
    parser.push(`${osc('777;room;1')}HP 10> ${ESC}[`);
    expect(parser.breakLine()).toEqual({
      text: 'HP 10> ',
      runs: [{ text: 'HP 10> ', style: DEFAULT_STYLE }],
      tag: 'room',
    });
    expect(parser.breakLine()).toBeUndefined();
    expect(parser.hasPartial).toBe(true);
    expect(parser.push('1mX\n')).toEqual([
      { text: 'X', runs: [{ text: 'X', style: look({ bold: true }) }], tag: 'room' },
    ]);
  });

  it('keeps the text of runs handed out while the line was unfinished', () => {
    const parser = new AnsiParser();
    parser.push(`Hello ${sgr('32')}green`);
    const handedOut = parser.partialTail(0).runs;
    const [line] = parser.push(` grass${sgr('0')} and sky\n`);
    expect(handedOut.map((run) => run.text)).toEqual(['Hello ', 'green']);
    expect(texts([line])).toEqual([['Hello ', 'green grass', ' and sky']]);
  });

  it('ends the link at a broken-off line', () => {
    const parser = new AnsiParser();
    parser.push(`${osc('8;;https://varnholt.net/')}a`);
    parser.breakLine();
    expect(parser.push('b\n')[0].runs[0].link).toBeUndefined();
  });
});
