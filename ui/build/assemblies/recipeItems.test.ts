// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  choosePart,
  chooseResult,
  chooseTool,
  craftingVerb,
  readPart,
  readResult,
  type RecipeItemRecord,
} from './recipeItems';
import { loafRecipe, midgaard } from '../../testing/assemblyTesting';

const item = (patch: Partial<RecipeItemRecord>): RecipeItemRecord => ({
  vnum: 3050,
  short: 'a honey cake',
  type: 'FOOD',
  extra: [],
  extra2: [],
  ...patch,
});

describe('the crafting verb of a result', () => {
  it.each<[string, string, string]>([
    ['POTION', 'MIX', 'Mage / Thaumaturgy'],
    ['potion', 'MIX', 'Mage / Thaumaturgy'],
    ['SCROLL', 'COPY', 'Mage / Magical Script'],
    ['Scroll', 'COPY', 'Mage / Magical Script'],
    ['WEAPON', 'MAKE', 'Crafting'],
    ['', 'MAKE', 'Crafting'],
  ])('%s is %s (%s)', (type, verb, verbDetail) => {
    expect(craftingVerb(type)).toEqual({ verb, verbDetail });
  });
});

describe('choosing the result', () => {
  const recipe = loafRecipe({ verb: 'MIX', unique: true });

  it('shows an item of a builder zone under its listed name until it is read', () => {
    expect(chooseResult(recipe, 3050, [midgaard], 'a honey cake')).toEqual({
      ...recipe,
      zone: 30,
      zoneName: 'Midgaard',
      result: 3050,
      resultName: 'a honey cake',
      resultType: 0,
      resultTypeName: 'Check when saved',
      verb: 'MAKE',
      verbDetail: 'The game determines the crafting command from the result item.',
      unique: false,
    });
  });

  it('names an item outside the builder zones by its number', () => {
    const chosen = chooseResult(recipe, 5000, [midgaard]);
    expect([chosen.zone, chosen.zoneName, chosen.resultName]).toEqual([
      null,
      'Outside your builder zones',
      'Item #5000',
    ]);
  });

  it.each<[string, Partial<RecipeItemRecord>, object]>([
    [
      'a potion',
      { type: 'POTION', extra2: ['UNIQUE'] },
      { verb: 'MIX', verbDetail: 'Mage / Thaumaturgy', unique: true },
    ],
    ['a scroll', { type: 'SCROLL' }, { verb: 'COPY', verbDetail: 'Mage / Magical Script', unique: false }],
    ['food', { extra: ['UNIQUE'] }, { verb: 'MAKE', verbDetail: 'Crafting', unique: false }],
  ])('takes in the record of %s', (_, patch, verb) => {
    const chosen = chooseResult(recipe, 3050, [midgaard]);
    const read = item(patch);
    expect(readResult(chosen, read)).toEqual({
      ...chosen,
      resultName: 'a honey cake',
      resultTypeName: read.type,
      ...verb,
    });
  });

  it('ignores the record of a result no longer chosen', () => {
    const chosen = chooseResult(recipe, 3051, [midgaard]);
    expect(readResult(chosen, item({ type: 'POTION' }))).toBe(chosen);
  });
});

describe('choosing parts and tools', () => {
  it.each<[string, string[], boolean]>([
    ['NOPURGE', ['GLOW', 'NOPURGE'], true],
    ['NO_PURGE', ['NO_PURGE'], true],
    ['nopurge in lower case', ['nopurge'], false],
    ['no such flag', ['GLOW'], false],
  ])('a part flagged %s is kept: %s', (_, extra, kept) => {
    const chosen = choosePart(loafRecipe(), 1, 3050);
    expect(chosen.parts[1]).toEqual({ vnum: 3050, quantity: 1, name: 'Item #3050', nopurge: false });
    expect(readPart(chosen, 1, item({ extra })).parts[1]).toEqual({
      vnum: 3050,
      quantity: 1,
      name: 'a honey cake',
      nopurge: kept,
    });
  });

  it('ignores the record of a part its row no longer holds', () => {
    const chosen = choosePart(loafRecipe(), 0, 3051, 'a bun');
    expect(readPart(chosen, 0, item({ extra: ['NOPURGE'] }))).toBe(chosen);
  });

  it('refuses a tool another row holds, and takes it again in its own row', () => {
    const recipe = loafRecipe({ tools: [...loafRecipe().tools, { vnum: 0, name: 'Choose an item' }] });
    expect(() => chooseTool(recipe, 1, 3020)).toThrow('That tool is already in the recipe.');
    expect(chooseTool(recipe, 0, 3020, 'a clay oven')).toEqual(recipe);
    expect(chooseTool(recipe, 1, 3021).tools[1]).toEqual({ vnum: 3021, name: 'Item #3021' });
  });
});
