// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { indexCodex, type LibraryItem } from './codexIndex';
import { testCodex } from '../../testing/libraryTesting';
import { searchItems, searchMobs, type ItemFilter, type MobFilter } from './search';

const codex = indexCodex(testCodex());
const sorted = (set: ReadonlySet<number> | undefined) => [...(set ?? [])].sort((a, b) => a - b);

describe('indexCodex', () => {
  it.each([
    ['carried by a mobile: the zones of its load rooms', 1001, [2]],
    ['in a chest a mobile carries', 1002, [4]],
    ['in a box inside that chest', 1003, [4]],
    ['in a box in a chest: the outermost container', 1004, [4]],
    ['sold by a known keeper: the shop room', 1005, [1]],
    ['sold by a keeper missing from the mobiles', 1006, []],
    ['lying in a room of two overlapping zones: the first', 1007, [1]],
    ['without sources', 1008, []],
    ['dropped on death', 1010, [2]],
  ])('places an item %s', (_case, vnum, zones) => {
    expect(sorted(codex.itemZones.get(vnum))).toEqual(zones);
  });

  it('places mobiles by their load rooms, ignoring rooms outside every zone', () => {
    expect(sorted(codex.mobZones.get(301))).toEqual([4]);
    expect(sorted(codex.mobZones.get(150))).toEqual([1]);
    expect(codex.zoneOf(999)).toBeUndefined();
  });

  it('lists what each mobile holds in item order, then source order', () => {
    expect(codex.held.get(201)?.map(({ item, how }) => [item.vnum, how])).toEqual([
      [1001, 'carried'],
      [1010, 'death'],
    ]);
    expect(codex.held.get(999)?.map(({ item, how }) => [item.vnum, how])).toEqual([[1006, 'shop']]);
    expect(codex.held.get(150)).toBeUndefined();
  });

  it('passes zones down a chain of containers listed inner first, whatever the order', () => {
    const chain: LibraryItem[] = [
      { vnum: 2003, name: 'a gem', sources: [{ how: 'inside', vnum: 2002 }] },
      { vnum: 2002, name: 'a pouch', sources: [{ how: 'inside', vnum: 2001 }] },
      {
        vnum: 2001,
        name: 'a sack',
        sources: [
          { how: 'inside', vnum: 2000 },
          { how: 'room', vnum: 120 },
        ],
      },
      {
        vnum: 2000,
        name: 'a crate',
        sources: [
          { how: 'carried', vnum: 201 },
          { how: 'inside', vnum: 2003 },
        ],
      },
    ];
    const looped = indexCodex(testCodex(chain));
    expect(chain.map((item) => sorted(looped.itemZones.get(item.vnum)))).toEqual([
      [1, 2],
      [1, 2],
      [1, 2],
      [1, 2],
    ]);
  });
});

describe('searchItems', () => {
  it.each<[string, ItemFilter, number[]]>([
    ['everything: item level, then name', {}, [1001, 1009, 1004, 1007, 1010, 1006, 1005, 1003, 1008, 1002]],
    ['all words, any order, in name and keywords', { text: 'sword long' }, [1001]],
    ['words as substrings', { text: 'IRON ch' }, [1002]],
    ['no match', { text: 'sword short' }, []],
    ['by zone, through containers', { zone: 4 }, [1004, 1003, 1002]],
    ['by slot', { slot: 'FINGER' }, [1004]],
    ['by type', { type: 'WEAPON' }, [1001, 1009]],
    [
      'by item level, counting the requirement',
      { maxLevel: 10 },
      [1009, 1004, 1007, 1010, 1006, 1005, 1003, 1008, 1002],
    ],
    ['usable by a class', { cls: 'Warrior', type: 'ARMOR' }, []],
    ['usable by another class', { cls: 'Cleric', type: 'ARMOR' }, [1007]],
    ['most of a stat, leaving out those without it', { stat: 'HIT' }, [1004, 1007]],
    ['a stat whose total is negative', { stat: 'STR' }, []],
    ['filters together', { zone: 2, slot: 'WIELD', text: 'blade' }, [1001]],
  ])('%s', (_case, filter, vnums) => {
    expect(searchItems(codex, filter).map((item) => item.vnum)).toEqual(vnums);
  });
});

describe('searchMobs', () => {
  it.each<[string, MobFilter, number[]]>([
    ['everything: level, then name', {}, [201, 150, 301, 101]],
    ['by level range', { minLevel: 6, maxLevel: 12 }, [150, 301]],
    ['by zone', { zone: 1 }, [150, 101]],
    ['by text', { text: 'troll cave' }, [301]],
    ['by zone and text', { zone: 2, text: 'troll' }, []],
  ])('%s', (_case, filter, vnums) => {
    expect(searchMobs(codex, filter).map((mob) => mob.vnum)).toEqual(vnums);
  });
});
