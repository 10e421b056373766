// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { ObjectApply } from '../model/prototypeRecord';
import { objectRecord } from '../../testing/prototypeRecords';
import { applyAmount, balanceSummary, extra2Chips, withApplyStat, wornChoices } from './objectRules';

const apply = (stat: string, by: number, slot = 0): ObjectApply => ({ slot, stat, by });

describe('balanceSummary', () => {
  it.each<[string, number[], ObjectApply[], string[] | undefined]>([
    [
      'WEAPON',
      [0, 2, 5, 3],
      [apply('DAMROLL', 2), apply('DAMROLL', 1, 1), apply('HITROLL', 0, 2), apply('NONE', 4, 3)],
      [
        '2d5 · 2–10 base damage · avg 6',
        'Effective average: 9 (including 3 damroll)',
        'Active stat applies: 2/4',
      ],
    ],
    [
      'INSTRUMENT',
      [1, 3, 4, 0],
      [],
      [
        '3d4 · 3–12 base damage · avg 7.5',
        'Effective average: 7.5 (including 0 damroll)',
        'Active stat applies: 0/4',
      ],
    ],
    [
      'ARMOR',
      [4, 0, 0, 0],
      [apply('ARMOR', -2), apply('STR', 1, 1)],
      [
        'Base AC impact -4 + apply AC -2',
        'Total AC impact: -6 (negative improves AC)',
        'Active stat applies: 2/4',
      ],
    ],
    [
      'WORN',
      [7],
      [apply('ARMOR', 3)],
      [
        'Base AC impact 0 + apply AC 3',
        'Total AC impact: 3 (negative improves AC)',
        'Active stat applies: 1/4',
      ],
    ],
    [
      'ARMOR',
      [],
      [],
      [
        'Base AC impact 0 + apply AC 0',
        'Total AC impact: 0 (negative improves AC)',
        'Active stat applies: 0/4',
      ],
    ],
    ['LIGHT', [0, 0, 24, 0], [apply('ARMOR', 3)], undefined],
  ])('sums a %s with values %j', (type, values, applies, lines) => {
    expect(balanceSummary({ type, values, applies })).toEqual(lines);
  });
});

describe('the stat bonuses', () => {
  it.each([
    [apply('STR', 3), 'NONE', apply('NONE', 0)],
    [apply('STR', 3), 'DEX', apply('DEX', 3)],
  ])('changing %j to %s gives %j', (before, stat, after) => {
    expect(withApplyStat(before, stat)).toEqual(after);
  });

  it.each([
    [5, 5],
    [127, 127],
    [128, 127],
    [-300, -127],
    [2.7, 2],
    [Number.NaN, 0],
  ])('stores an amount typed as %d as %i', (typed, stored) => {
    expect(applyAmount(typed)).toBe(stored);
  });
});

describe('wornChoices', () => {
  it.each<[unknown[], string, string[]]>([
    [['sanctuary', 'bless', 'armor'], '', ['', 'armor', 'bless', 'sanctuary']],
    [['bless', 'armor'], 'haste', ['', 'armor', 'bless', 'haste']],
    [['bless', 'armor'], 'bless', ['', 'armor', 'bless']],
    [[3, null, '', 'bless'], '', ['', 'bless']],
  ])('offers %j holding %j', (catalogue, current, values) => {
    const choices = wornChoices(catalogue, current);
    expect(choices.map(([value]) => value)).toEqual(values);
    expect(choices[0]).toEqual(['', '(none)']);
  });
});

describe('extra2Chips', () => {
  it('makes only the flags the engine can save editable and explains the rest', () => {
    const item = objectRecord({
      extra2: ['LEGACY', 'FAVORITE'],
      supportedExtra2Flags: ['NOSELL', 'UNIQUE', 'FAVORITE'],
      unavailableFields: ['extra2.UNIQUE'],
      unavailableFieldReasons: { 'extra2.UNIQUE': 'Unique items are kept by the source game.' },
    });
    expect(extra2Chips(['NOSELL', 'UNIQUE', 'NOINVIS', 'FAVORITE'], item)).toEqual([
      { flag: 'NOSELL', editable: true, tip: 'Shops will not buy this item.' },
      { flag: 'UNIQUE', editable: false, tip: 'Unique items are kept by the source game.' },
      { flag: 'NOINVIS', editable: false, tip: 'This flag is preserved but editing is unavailable.' },
      { flag: 'LEGACY', editable: false, tip: 'This flag is preserved but editing is unavailable.' },
    ]);
  });

  it('locks every chip when the engine names no supported flags', () => {
    const chips = extra2Chips(['NOSELL'], objectRecord({ extra2: ['NOSELL'] }));
    expect(chips).toEqual([
      { flag: 'NOSELL', editable: false, tip: 'This flag is preserved but editing is unavailable.' },
    ]);
  });
});
