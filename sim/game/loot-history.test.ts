import { describe, expect, it } from 'vitest';
import { LOOT_ROWS_PER_PAGE, lootFilterOf, lootPage, type LootFilter, type LootRecord } from './loot-history';

/** Drop n: forged from the rabbit (3101) when odd, a named item from the goblin (3262) when even. */
const drop = (id: number): LootRecord => ({
  id,
  at: 1_700_000_000 + id,
  recipient: 'Aldric',
  kind: id % 2 === 1 ? 'forged' : 'mythic',
  delivery: 'floor',
  item: {
    name: `item ${id}`,
    vnum: 41000 + (id % 3),
    quality: 1 + (id % 6),
    minLevel: 1,
    type: 9,
    values: [],
    affects: [],
  },
  mob: id % 2 === 1 ? 3101 : 3262,
  mobName: id % 2 === 1 ? 'a grey rabbit' : 'a goblin',
  zone: 31,
  zoneName: 'The Whispering Forest',
  room: 3101,
  roomName: 'A Forest Path',
});
const history = Array.from({ length: 25 }, (_, n) => drop(n + 1));

const filter = (params: Record<string, unknown>) => lootFilterOf(params) as LootFilter;

describe('the loot history', () => {
  it('pages newest first and hands the cursor of the next older page', () => {
    const ids: number[][] = [];
    let params: Record<string, unknown> = {};
    for (;;) {
      const page = lootPage(history, filter(params));
      ids.push(page.rows.map((row) => row.id));
      if (!page.more) {
        expect(page).not.toHaveProperty('nextBefore');
        break;
      }
      params = { before: page.nextBefore };
    }
    expect(ids.map((page) => page.length)).toEqual([LOOT_ROWS_PER_PAGE, LOOT_ROWS_PER_PAGE, 5]);
    expect(ids.flat()).toEqual(history.map((row) => row.id).reverse());
  });

  it.each([
    [{ mob: 3262 }, [24, 22, 20, 18, 16, 14, 12, 10, 8, 6]],
    [{ kind: 'forged', quality: 2 }, [25, 19, 13, 7, 1]],
    [{ item: 41000, before: 10 }, [9, 6, 3]],
    [{ search: 'GOBLIN', before: 7 }, [6, 4, 2]],
    [{ kind: 'fortune' }, []],
  ])('filters by %o', (params, ids) => {
    expect(lootPage(history, filter(params)).rows.map((row) => row.id)).toEqual(ids);
  });
});
