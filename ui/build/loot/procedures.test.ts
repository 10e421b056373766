// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { mobMythicDrops } from './mythicDrops';
import { procedureListText, type ProcedureEntry } from './procedures';

describe('procedure lists and Mythic drops', () => {
  it('writes a procedure list as its values joined by blanks, entries joined by semicolons', () => {
    const list: ProcedureEntry[] = [
      ['mob_guard', 100, 1, 3001, -2147483648, 0, 0, 0, 0],
      ['forge_drop', 50, 0, 0, 0, 0, 0, 0, 2],
    ];
    expect(procedureListText(list)).toBe(
      'mob_guard 100 1 3001 -2147483648 0 0 0 0;forge_drop 50 0 0 0 0 0 0 2',
    );
    expect(procedureListText([])).toBe('');
  });

  it.each([
    ['the list when the game sends one', { mythic: { source: 1, chance: 5 }, mythics: [] }, []],
    ['the single drop of an older game', { mythic: { source: 7, chance: 5 } }, [{ source: 7, chance: 5 }]],
    ['nothing without either', { mythic: null }, []],
  ])('takes %s', (_, mob, drops) => {
    expect(mobMythicDrops(mob)).toEqual(drops);
  });
});
