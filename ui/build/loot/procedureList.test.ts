// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  addProcedure,
  canAddProcedure,
  isShownProcedure,
  moveProcedure,
  removeProcedure,
  setProcedureValue,
  type ProcedureValueIndex,
} from './procedureList';
import type { ProcedureEntry } from './procedures';

const proc = (name: string): ProcedureEntry => [name, 100, 0, 0, 0, 0, 0, 0, 0];
const names = (list: ProcedureEntry[]) => list.map((entry) => entry[0]);
const list = ['a', 'forge_drop', 'b', 'forge_mythic', 'c'].map(proc);

describe('procedure lists', () => {
  it.each<[string, 'mob' | 'obj', number, -1 | 1, string[]]>([
    ['down past a hidden Forge control', 'mob', 0, 1, ['b', 'forge_drop', 'a', 'forge_mythic', 'c']],
    ['up past a hidden Forge control', 'mob', 2, -1, ['b', 'forge_drop', 'a', 'forge_mythic', 'c']],
    ['down to the last', 'mob', 2, 1, ['a', 'forge_drop', 'c', 'forge_mythic', 'b']],
    ['not above the first', 'mob', 0, -1, ['a', 'forge_drop', 'b', 'forge_mythic', 'c']],
    ['not below the last', 'mob', 4, 1, ['a', 'forge_drop', 'b', 'forge_mythic', 'c']],
    [
      'next to its neighbour when nothing is hidden',
      'obj',
      0,
      1,
      ['forge_drop', 'a', 'b', 'forge_mythic', 'c'],
    ],
  ])('moves %s', (_, kind, index, direction, order) => {
    expect(names(moveProcedure(list, kind, index, direction))).toEqual(order);
  });

  it('hides only a mob’s Forge controls', () => {
    expect(list.filter((entry) => isShownProcedure('mob', entry)).map((e) => e[0])).toEqual(['a', 'b', 'c']);
    expect(list.every((entry) => isShownProcedure('room', entry))).toBe(true);
  });

  it('stops adding at 64 entries, the Forge controls counted', () => {
    const full = [
      ...Array.from({ length: 62 }, (_, i) => proc(`p${i}`)),
      proc('forge_drop'),
      proc('forge_mythic'),
    ];
    expect(canAddProcedure(full)).toBe(false);
    expect(addProcedure(full, proc('late'))).toBe(full);
    const roomy = full.slice(1);
    expect(canAddProcedure(roomy)).toBe(true);
    expect(names(addProcedure(roomy, proc('late'))).at(-1)).toBe('late');
  });

  it.each<[string, ProcedureValueIndex, number, number]>([
    ['the chance up to 100', 1, 250, 100],
    ['the chance down to 1', 1, 0, 1],
    ['the chance rounded', 1, 33.6, 34],
    ['the skip flag to 1', 2, 5, 1],
    ['an argument to 32 bits', 3, 1e12, 2147483647],
    ['a negative argument to 32 bits', 7, -1e12, -2147483648],
    ['an argument rounded', 5, -2.5, -2],
    ['the category to the last one', 8, 20, 8],
  ])('keeps %s', (_, at, value, kept) => {
    expect(setProcedureValue([proc('a'), proc('b')], 1, at, value, 9)[1][at]).toBe(kept);
  });

  it('changes nothing for text that is no number, and removes one entry', () => {
    const two = [proc('a'), proc('b')];
    expect(setProcedureValue(two, 0, 3, Number.NaN, 9)).toBe(two);
    expect(setProcedureValue(two, 0, 3, 12, 9)[1]).toBe(two[1]);
    expect(names(removeProcedure(two, 0))).toEqual(['b']);
  });
});
