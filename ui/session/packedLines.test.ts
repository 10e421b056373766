// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { alertLine, commandEchoLine, type GameLine } from './gameLine';
import { DEFAULT_STYLE, internStyle, isSharedStyle, type TextStyle } from './styleTable';
import { PackedLines } from './packedLines';

/** A look as the channel hands it over: a copy of the shared record. */
const copied = (fg: TextStyle['fg'], bold = false): TextStyle => ({ ...DEFAULT_STYLE, fg, bold });

const line = (...runs: [string, TextStyle][]): GameLine => ({
  text: runs.map(([text]) => text).join(''),
  runs: runs.map(([text, style]) => ({ text, style })),
});

const kinds: [string, GameLine][] = [
  [
    'coloured runs',
    line(['[flood 1]', copied(1, true)], [' ', copied(null)], ['goblins', copied('rgb(1,2,3)')]),
  ],
  ['an empty line', { text: '', runs: [] }],
  ['a tagged line', { ...line(['The hall.', copied(6)]), tag: 'room' }],
  ['a typed echo', commandEchoLine('look', { typed: true })],
  ['an echo with a note beside its text', commandEchoLine('north', { note: 'walking' })],
  ['a client notice', alertLine('*** Disconnected ***')],
  ['a line pointing at a mobile', { ...line(['a goblin', copied(3)]), ref: { kind: 'mob', vnum: 7 } }],
  ['a highlighted prompt', { ...line(['<20hp>', copied(2)]), gamePrompt: true, highlight: '#402020' }],
  [
    'an inspectable line',
    { ...line(['a sword', copied(7)]), inspectionRef: { source: 'inventory', id: 'o12' } },
  ],
  [
    'a run with an effect marker',
    { text: 'burns', runs: [{ text: 'burns', style: copied(9), effect: { id: 4 } }] },
  ],
  [
    'a run with a reference',
    {
      text: 'Mirelle',
      runs: [{ text: 'Mirelle', style: copied(5), ref: { kind: 'player', vnum: 0, name: 'Mirelle' } }],
    },
  ],
];

describe('a packed scrollback', () => {
  it.each(kinds)('gives back %s as it came, with the shared looks', (_, original) => {
    const packed = new PackedLines();
    const neighbour = line(['next', copied(4)]);
    packed.push([neighbour, original, neighbour]);
    expect(packed.at(1)).toEqual(original);
    expect(packed.at(2)).toEqual(neighbour);
    for (const run of packed.at(1)?.runs ?? []) expect(isSharedStyle(run.style)).toBe(true);
  });

  it('finds lines across batches, from the end too, and nothing outside', () => {
    const packed = new PackedLines();
    for (let batch = 0; batch < 4; batch += 1) {
      packed.push(Array.from({ length: 3 }, (_, n) => line([`l${batch * 3 + n}`, copied(n)])));
    }
    expect(packed.length).toBe(12);
    expect(packed.slice().map((each) => each.text)).toEqual(Array.from({ length: 12 }, (_, n) => `l${n}`));
    expect([packed.at(-1)?.text, packed.at(-12)?.text, packed.at(5)?.text]).toEqual(['l11', 'l0', 'l5']);
    expect([packed.at(12), packed.at(-13), packed.at(1.5)]).toEqual([undefined, undefined, undefined]);
    expect(packed.at(0)?.runs[0].style).toBe(internStyle(copied(0)));
  });

  it('trims the oldest lines within a batch and across batches', () => {
    const packed = new PackedLines();
    packed.push([line(['a', copied(1)]), line(['b', copied(1)]), line(['c', copied(1)])]);
    packed.push([line(['d', copied(1)]), line(['e', copied(1)])]);
    packed.trim(1);
    expect(packed.slice().map((each) => each.text)).toEqual(['b', 'c', 'd', 'e']);
    packed.trim(3);
    expect(packed.slice().map((each) => each.text)).toEqual(['e']);
    packed.push([line(['f', copied(1)])]);
    expect([packed.length, packed.at(0)?.text, packed.at(-1)?.text]).toEqual([2, 'e', 'f']);
    packed.trim(5);
    expect([packed.length, packed.at(0)]).toEqual([0, undefined]);
    packed.push([line(['f', copied(1)])]);
    expect(packed.slice().map((each) => each.text)).toEqual(['f']);
    packed.replace([line(['g', copied(1)])]);
    expect(packed.slice().map((each) => each.text)).toEqual(['g']);
  });

  it('keeps the newest lines as they came, so that a later highlight lands, and packs the rest', () => {
    const packed = new PackedLines({ looseLines: 3 });
    const lines = Array.from({ length: 8 }, (_, n) => line([`l${n}`, copied(1)]));
    packed.push(lines.slice(0, 5));
    expect(packed.at(0)).toBe(lines[0]);
    packed.push(lines.slice(5));
    // Six were waiting: all but the newest three were packed, and those three are the lines themselves.
    expect(packed.at(0)).not.toBe(lines[0]);
    expect(packed.at(0)).toEqual(lines[0]);
    expect(packed.at(-3)).toBe(lines[5]);
    lines[7].highlight = '#402020';
    expect(packed.at(-1)?.highlight).toBe('#402020');
    expect(packed.slice(-4).map((each) => each.text)).toEqual(['l4', 'l5', 'l6', 'l7']);
    expect(packed.slice(-100, 2).map((each) => each.text)).toEqual(['l0', 'l1']);
    packed.trim(6);
    expect(packed.slice().map((each) => each.text)).toEqual(['l6', 'l7']);
    packed.trim(1);
    expect([packed.length, packed.at(0)]).toEqual([1, lines[7]]);
  });

  it('keeps a batch longer than the loose lines whole until the next batch comes', () => {
    const packed = new PackedLines({ looseLines: 2 });
    packed.push([line(['old', copied(1)])]);
    const batch = Array.from({ length: 5 }, (_, n) => line([`b${n}`, copied(2)]));
    packed.push(batch);
    expect(batch.map((_, n) => packed.at(n + 1))).toEqual(batch);
    expect(packed.at(1)).toBe(batch[0]);
    packed.push([line(['next', copied(1)])]);
    expect(packed.at(1)).not.toBe(batch[0]);
    expect(packed.slice().map((each) => each.text)).toEqual(['old', 'b0', 'b1', 'b2', 'b3', 'b4', 'next']);
    expect(packed.at(-2)).toBe(batch[4]);
  });
});
