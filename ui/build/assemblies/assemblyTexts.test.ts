// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { loafRecipe } from '../../testing/assemblyTesting';
import { ownerLine, recipeRow, recipeState, shownRecipes, type RecipeFilter } from './assemblyTexts';
import { itemRecordOf } from './recipeItems';

const loaf = loafRecipe();
const potion = loafRecipe({ id: 8, keywords: 'healing draught', verb: 'MIX', zone: 31, unique: true });
const orphan = loafRecipe({ id: 11, zone: null, zoneName: '', editable: false, tools: [] });

describe('the recipe list', () => {
  it.each<[string, string, RecipeFilter, number | null, number[]]>([
    ['every recipe', '', 'All', null, [7, 8, 11]],
    ['the chosen zone', '', 'This Zone', 30, [7]],
    ['no zone chosen', '', 'This Zone', null, []],
    ['a verb', '', 'MIX', 30, [8]],
    ['a part name with a verb', 'FLOUR', 'MAKE', null, [7, 11]],
    ['a tool number', ' 3020 ', 'All', null, [7, 8]],
  ])('shows %s', (_case, query, filter, zone, ids) => {
    expect(shownRecipes([loaf, potion, orphan], query, filter, zone).map((recipe) => recipe.id)).toEqual(ids);
  });

  it.each([
    [loaf, ['#7 · bread loaf', 'Result #3010 · a loaf of bread', 'Zone 30 · 2 parts · 1 tools']],
    [
      orphan,
      [
        '#11 · bread loaf',
        'Result #3010 · a loaf of bread',
        'Zone unassigned · 2 parts · 0 tools · read only',
      ],
    ],
  ])('writes a row for recipe %#', (recipe, lines) => {
    expect(recipeRow(recipe)).toEqual(lines);
  });
});

describe('the open recipe', () => {
  it.each([
    [loaf, 'Owner zone #30 · Midgaard. Player command: make bread loaf · Crafting'],
    [potion, 'Owner zone #31 · Midgaard. Player command: mix healing draught · Crafting · UNIQUE result'],
    [orphan, 'Owner zone unassigned. Player command: make bread loaf · Crafting'],
  ])('says who owns recipe %# and what a player types', (recipe, line) => {
    expect(ownerLine(recipe)).toBe(line);
  });

  it.each([
    [loaf, null, 'New draft'],
    [loaf, loaf, 'Saved'],
    [loafRecipe({ keywords: ' Bread Loaf ' }), loaf, 'Saved'],
    [loafRecipe({ room: 3005 }), loaf, 'Unsaved changes'],
  ])('states draft %# against its saved copy', (draft, saved, state) => {
    expect(recipeState(draft, saved)).toBe(state);
  });

  it('takes an item record as the game sent it, with anything missing empty', () => {
    expect(itemRecordOf({ vnum: 3002, short: 'a jug', type: 'DRINKCON', extra: ['NO_PURGE'] })).toEqual({
      vnum: 3002,
      short: 'a jug',
      type: 'DRINKCON',
      extra: ['NO_PURGE'],
      extra2: [],
    });
    expect(itemRecordOf({ vnum: 3003, short: 7, extra2: 'UNIQUE' })).toEqual({
      vnum: 3003,
      short: '',
      type: '',
      extra: [],
      extra2: [],
    });
  });
});
