// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { indexCodex, type ItemSource, type LibraryItem, type LibraryMob } from './codexIndex';
import {
  diceText,
  formatName,
  hasHiddenTreasure,
  itemClassLimits,
  itemLevel,
  itemSlot,
  itemStatsText,
  itemStatTotal,
} from './itemValues';
import { testCodex } from '../../testing/libraryTesting';
import { sourceText } from './sourceText';

const item = (fields: Partial<LibraryItem>): LibraryItem => ({ vnum: 1, name: 'a thing', ...fields });

describe('item values', () => {
  it.each<[string, Partial<LibraryItem>, number]>([
    ['a weapon with a higher requirement', { type: 'WEAPON', level: 5, values: [0, 1, 4, 0, 20] }, 20],
    ['a worn item with a lower requirement', { type: 'WORN', level: 9, values: [0, 0, 0, 0, 3] }, 9],
    ['a potion, whose value 4 is no requirement', { type: 'POTION', level: 2, values: [0, 0, 0, 0, 30] }, 2],
    ['an armour without values', { type: 'ARMOR', level: 4 }, 4],
    ['no level at all', {}, 0],
  ])('item level of %s', (_case, fields, level) => {
    expect(itemLevel(item(fields))).toBe(level);
  });

  it.each<[string, Partial<LibraryItem>, string]>([
    ['a weapon: its dice', { type: 'WEAPON', values: [0, 2, 5] }, '2d5 (avg 6.0)'],
    ['an instrument: its dice', { type: 'INSTRUMENT', values: [0, 1, 4] }, '1d4 (avg 2.5)'],
    ['a weapon without dice', { type: 'WEAPON', values: [0, 0, 5] }, ''],
    ['an armour', { type: 'ARMOR', values: [7] }, 'AC 7'],
    ['an armour of AC 0', { type: 'ARMOR', values: [0] }, ''],
    ['a worn item: no AC', { type: 'WORN', values: [7] }, ''],
    [
      'applies and spells',
      {
        type: 'ARMOR',
        values: [-2],
        applies: [
          { stat: 'HIT_REGEN', by: 3 },
          { stat: 'STR', by: -1 },
          { stat: 'MANA', by: 0 },
        ],
        spells: ['sanctuary'],
      },
      'AC -2, +3 hit regen, -1 str, 0 mana, sanctuary',
    ],
    ['a forged base item', { type: 'WEAPON', forged: true, values: [0, 2, 5] }, 'forged: stats are rolled'],
  ])('stats text of %s', (_case, fields, text) => {
    expect(itemStatsText(item(fields))).toBe(text);
  });

  it('reads slots, stat totals and class limits', () => {
    expect(itemSlot(item({ wear: ['TAKE', 'FINGER', 'NECK'] }))).toBe('FINGER');
    expect(itemSlot(item({ wear: ['TAKE'] }))).toBe('');
    const ring = item({
      applies: [
        { stat: 'HIT', by: 4 },
        { stat: 'MANA', by: 2 },
        { stat: 'HIT', by: -1 },
      ],
      flags: ['NOBARD', 'GLOW', 'NOMAGE', 'NODROP'],
    });
    expect([itemStatTotal(ring, 'HIT'), itemStatTotal(ring, 'DEX')]).toEqual([3, 0]);
    expect(itemClassLimits(ring)).toEqual(['Bard', 'Magic User']);
  });

  it.each([
    [2, 6, '2d6 (avg 7.0)'],
    [3, 5, '3d5 (avg 9.0)'],
    [1, 1, '1d1 (avg 1.0)'],
    [0, 6, ''],
    [2, 0, ''],
  ])('dice %i d %i read %s', (count, sides, text) => {
    expect(diceText(count, sides)).toBe(text);
  });

  it.each([
    ['HIT_REGEN', 'Hit regen'],
    ['anti-good', 'Anti good'],
    ['GLOW', 'Glow'],
    ['', ''],
  ])('formats %s as %s', (name, text) => {
    expect(formatName(name)).toBe(text);
  });

  it.each<[Partial<LibraryMob>, boolean]>([
    [{ mythic_hint: true }, true],
    [{ mythic: 'the crown of ages' }, true],
    [{ mythics: ['a'] }, true],
    [{ mythics: [] }, false],
    [{ mythic_hint: false }, false],
    [{}, false],
  ])('hidden treasure of %j is %s', (fields, hidden) => {
    expect(hasHiddenTreasure({ vnum: 1, name: 'a foe', ...fields })).toBe(hidden);
  });
});

describe('sourceText', () => {
  const codex = indexCodex(testCodex());
  it.each<[ItemSource, string, { mob?: number; item?: number }]>([
    [{ how: 'room', vnum: 170 }, 'Lying in room 170 (Town)', {}],
    [{ how: 'room', vnum: 999 }, 'Lying in room 999', {}],
    [{ how: 'inside', vnum: 1002 }, 'Inside an iron chest', { item: 1002 }],
    [{ how: 'inside', vnum: 4242 }, 'Inside object 4242', { item: 4242 }],
    [{ how: 'carried', vnum: 201 }, 'Carried by a goblin (Forest)', { mob: 201 }],
    [{ how: 'worn', vnum: 301 }, 'Worn by a cave troll (Cave)', { mob: 301 }],
    [{ how: 'death', vnum: 201 }, 'Dropped when it dies: a goblin (Forest)', { mob: 201 }],
    [{ how: 'shop', vnum: 101 }, 'Sold by Hilda the shopkeeper (Town)', { mob: 101 }],
    [{ how: 'shop', vnum: 999 }, 'Sold by mobile 999 (Forest)', { mob: 999 }],
    [{ how: 'carried', vnum: 777 }, 'Carried by mobile 777', { mob: 777 }],
  ])('%j reads %s', (source, text, link) => {
    expect(sourceText(codex, source)).toEqual({ text, ...link });
  });
});
