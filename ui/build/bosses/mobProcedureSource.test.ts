// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { bossSpecs } from '../../testing/bossTesting';
import { mobChoiceLabel, mobChoices, mobMatches, mobProcedureLabels, previewVnum } from './mobProcedureSource';

const mobs = mobChoices([
  [3001, 'the Stone Warden'],
  [3002, 'a stone imp'],
  [12, 'the Warden’s hound'],
  ['3003', 'a string number'],
  [3004],
  [3005.5, 'a fraction'],
]);
const many = mobChoices(Array.from({ length: 30 }, (_, i) => [100 + i, `goblin ${i}`]));

describe('loading procedures from another mob', () => {
  it('keeps only mobs with a whole number and a name', () => {
    expect(mobs.map(mobChoiceLabel)).toEqual(['#3001 · the Stone Warden', '#3002 · a stone imp', '#12 · the Warden’s hound']);
  });

  it.each<[string, string, number[]]>([
    ['a name in any letter case', 'WARDEN', [3001, 12]],
    ['a number with a leading #', '#300', [3001, 3002]],
    ['a number and a name together', '3002 a st', [3002]],
    ['blanks only', '   ', []],
    ['nothing that matches', 'dragon', []],
  ])('finds %s', (_, query, vnums) => {
    expect(mobMatches(mobs, query).map((mob) => mob.vnum)).toEqual(vnums);
  });

  it('shows the first twenty matches', () => {
    expect(mobMatches(many, 'goblin').map((mob) => mob.vnum)).toEqual(Array.from({ length: 20 }, (_, i) => 100 + i));
  });

  it.each<[string, number | undefined]>([
    ['3001', 3001],
    ['#42', 42],
    [' 7 ', 7],
    ['30a', undefined],
    ['-3', undefined],
    ['', undefined],
    ['99999999999999999999', undefined],
  ])('offers a preview for %j: %s', (query, vnum) => {
    expect(previewVnum(query)).toBe(vnum);
  });

  it('lists a mob’s procedures without its Forge controls', () => {
    expect(mobProcedureLabels(bossSpecs.list)).toEqual(['Guard', 'Throw', 'Load item on death', 'Regen', 'Greet']);
  });
});
