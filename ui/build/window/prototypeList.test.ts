// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { PrototypeKind } from '../model/prototypeRecord';
import { parseListRows, rowText, rowTooltip, shownRows, type ListRow } from './prototypeList';

const row = (vnum: number, name = `room ${vnum}`, triggers: number[] = []): ListRow => ({
  vnum,
  name,
  triggers,
});

describe('the game rows', () => {
  it('keep the number, the name and the whole trigger numbers, and drop a row without a number', () => {
    expect(
      parseListRows([
        [3001, 'The Square', [3290, 'x', 1.5]],
        [3002],
        ['3003', 'Text number'],
        'junk',
        [3004, null, null],
      ]),
    ).toEqual([row(3001, 'The Square', [3290]), row(3002, ''), row(3004, '')]);
  });
});

describe('the list shown', () => {
  const rows = Array.from({ length: 300 }, (_, i) => row(3000 + i));

  it.each<[string, readonly ListRow[], string, number, string]>([
    ['all of a short list', rows.slice(0, 3), '', 3, '3 of 3'],
    ['the first 250 of 300', rows, '', 250, '250 of 300, showing first 250 — filter to narrow the list'],
    ['those whose number matches', rows, '302', 10, '10 of 300'],
    [
      'those whose name matches, in any case',
      [row(1, 'The Square'), row(2, 'Main Street')],
      'square',
      1,
      '1 of 2',
    ],
    ['those with a game script', [row(1, 'a', [3290]), row(2, 'b')], 'T3290', 1, '1 of 2'],
    ['none when nothing matches', rows, 'dragon', 0, '0 of 300'],
  ])('holds %s', (_, all, filter, count, line) => {
    const shown = shownRows(all, filter);
    expect(shown.rows).toHaveLength(count);
    expect(shown.count).toBe(line);
  });
});

describe('a row', () => {
  it.each<[ListRow, string]>([
    [row(3001, 'The Square'), 'The Square #3001'],
    [row(3002, '  '), '(unnamed) #3002'],
    [row(3201, 'the chieftain', [3290, 3291]), 'the chieftain #3201 [T3290 T3291]'],
  ])('%j reads %j', (each, text) => expect(rowText(each)).toBe(text));

  it.each<[PrototypeKind, number[], boolean, string | undefined]>([
    ['room', [], true, 'Right-click to travel there.'],
    ['mob', [3290, 3291], true, 'Game scripts: #3290, #3291 · Right-click to travel there.'],
    ['obj', [3290], true, 'Game scripts: #3290'],
    ['mob', [], false, undefined],
  ])('of a %s with scripts %j and travel %s has the tooltip %j', (kind, triggers, travel, tooltip) => {
    expect(rowTooltip(row(1, 'x', triggers), kind, travel)).toBe(tooltip);
  });
});
