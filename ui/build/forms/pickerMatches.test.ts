// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { testCodex } from '../../testing/libraryTesting';
import { pickerCandidates, pickerMatches, typedPick, type PickerCandidate } from './pickerMatches';

const candidate = (vnum: number, name: string, keywords = '', zone: number | null = 30): PickerCandidate => ({
  vnum,
  name,
  keywords,
  zone,
});

const library = [
  candidate(3001, 'a long sword', 'sword long'),
  candidate(3002, 'the short sword', 'sword short'),
  candidate(30, 'a sword', 'sword', 0),
  candidate(300, 'some broadsword of the north', 'sword broad', 3),
  candidate(4101, 'a sword', 'sword', 41),
  candidate(3100, 'a wooden shield', 'shield wooden', 31),
  candidate(130, 'a lantern', 'lantern', 1),
];

describe('pickerMatches', () => {
  it.each([
    ['', []],
    ['   ', []],
    ['30', [30, 3001, 3002, 300]],
    ['300', [300, 3001, 3002]],
    ['3001', [3001]],
    ['99', []],
    // this zone first, then names beginning with the word, then shorter names, then lower numbers
    ['sword', [3001, 3002, 30, 4101, 300]],
    ['SWORD long', [3001]],
    ['broad', [300]],
    ['shield', [3100]],
    ['sword shield', []],
  ])('finds %j', (query, vnums) => {
    expect(pickerMatches(library, query, 30).map((c) => c.vnum)).toEqual(vnums);
  });

  it('puts the exact number before the rest and keeps to twelve', () => {
    const many = Array.from({ length: 20 }, (_, i) => candidate(700 + i, `a ring ${i}`, 'ring', 7));
    const found = pickerMatches([...many, candidate(7, 'a ring', 'ring', 0)], '7', 7);
    expect(found).toHaveLength(12);
    expect(found[0].vnum).toBe(7);
  });

  it('gives no zone a bonus when the picker has none', () => {
    expect(pickerMatches(library, 'sword', null).map((c) => c.vnum)).toEqual([30, 4101, 3001, 3002, 300]);
  });
});

describe('typedPick', () => {
  it.each([
    ['3001', true, { vnum: 3001, keywords: 'sword long' }],
    [' 30 ', false, { vnum: 30, keywords: 'sword' }],
    [
      '31',
      true,
      {
        vnum: 31,
        keywords: '',
        message: '#31 is unverified in the current Library snapshot. No name or keyword was supplied.',
      },
    ],
    ['31', false, { vnum: 31, keywords: '' }],
    ['0', true, { message: 'Enter a valid positive prototype number.' }],
    ['99999999999999999999', true, { message: 'Enter a valid positive prototype number.' }],
    ['sword', true, null],
    ['-5', true, null],
    ['', true, null],
  ])('leaving with %j (verified %s) takes %j', (query, verifies, pick) => {
    expect(typedPick(query, library, verifies)).toEqual(pick);
  });
});

describe('pickerCandidates', () => {
  it.each([
    ['item', 1001, { vnum: 1001, name: 'a sword', keywords: 'long blade', zone: 1 }],
    ['item', 1002, { vnum: 1002, name: 'an iron chest', keywords: '', zone: null }],
    ['creature', 201, { vnum: 201, name: 'a goblin', keywords: 'goblin', zone: 2 }],
    ['mob', 201, { vnum: 201, name: 'a goblin', keywords: 'goblin', zone: 2 }],
  ])('a %s picker offers #%i of the snapshot', (kind, vnum, offered) => {
    const candidates = pickerCandidates(testCodex(), kind, [[5, 'ignored']], 9);
    expect(candidates.find((each) => each.vnum === vnum)).toEqual(offered);
    expect(candidates.some((each) => each.vnum === 5)).toBe(false);
  });

  it('falls back to the given rows in the current zone without a snapshot', () => {
    expect(pickerCandidates(null, 'item', [[3001, 'a long sword']], 30)).toEqual([
      { vnum: 3001, name: 'a long sword', keywords: '', zone: 30 },
    ]);
  });
});
