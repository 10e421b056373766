import { describe, expect, it } from 'vitest';
import { itemSpellNames } from './item-values';
import type { ItemDef } from './world-types';

const item = (type: string, values: number[], spells?: string[]): ItemDef => ({
  vnum: 1,
  name: 'a thing',
  keywords: 'thing',
  ground: 'A thing lies here.',
  type,
  wear: ['TAKE'],
  level: 0,
  values,
  weight: 1,
  cost: 1,
  ...(spells && { spells }),
});

describe('the spells an item casts', () => {
  it.each([
    ['a wand naming fireball by number', item('WAND', [4, 5, 5, 6], ['magic missile']), ['fireball']],
    [
      'a wand naming none by number keeps its listed spell',
      item('WAND', [4, 5, 5, 0], ['magic missile']),
      ['magic missile'],
    ],
    ['a potion naming two by number', item('POTION', [5, 3, 0, 2]), ['cure light', 'bless']],
    ['a number no spell has is passed over', item('SCROLL', [5, 99, 0, 0], ['armor']), ['armor']],
    ['a weapon reads no spells from its values', item('WEAPON', [0, 1, 6, 3]), []],
  ])('%s', (_what, def, spells) => {
    expect(itemSpellNames(def)).toEqual(spells);
  });
});
