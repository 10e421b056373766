// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  addPart,
  addTool,
  copyRecipe,
  copySourceLabel,
  copySources,
  initialRecipeProblem,
} from './recipeDrafts';
import { loafRecipe, partRows, toolRows } from '../../testing/assemblyTesting';

describe('adding rows', () => {
  it('adds a part row and a tool row waiting for an item', () => {
    expect(addPart(loafRecipe()).parts.at(-1)).toEqual({
      vnum: 0,
      quantity: 1,
      name: 'Choose an item',
      nopurge: false,
    });
    expect(addTool(loafRecipe()).tools.at(-1)).toEqual({ vnum: 0, name: 'Choose an item' });
  });

  it.each([
    ['12 parts', loafRecipe({ parts: partRows(12) }), addPart],
    ['5 tools', loafRecipe({ tools: toolRows(5) }), addTool],
  ])('adds nothing to %s', (_, recipe, add) => {
    expect(add(recipe)).toBe(recipe);
  });
});

describe('copying another recipe', () => {
  const draft = loafRecipe({ id: 12, keywords: 'new bread', editable: true });
  const recipes = [
    loafRecipe({ id: 7, keywords: 'bread loaf' }),
    loafRecipe({ id: 9, keywords: 'blue potion', verb: 'MIX' }),
    loafRecipe({ id: 10, keywords: 'royal seal', editable: false }),
    loafRecipe({ id: 12, keywords: 'new bread' }),
  ];

  it('offers the editable recipes other than the open one', () => {
    expect(copySources(recipes, draft).map(copySourceLabel)).toEqual([
      '#7 · bread loaf (MAKE)',
      '#9 · blue potion (MIX)',
    ]);
  });

  it('takes every field of the source under the open recipe’s number', () => {
    expect(copyRecipe(draft, recipes[1])).toEqual({ ...recipes[1], id: 12, editable: true });
  });

  it('refuses a source the builder may not edit', () => {
    expect(() => copyRecipe(draft, recipes[2])).toThrow('Choose a recipe whose result zone you may edit.');
  });
});

describe('the recipe the editor was opened for', () => {
  it.each<[number | 'new', string | undefined]>([
    ['new', undefined],
    [7, undefined],
    [8, 'Assembly #8 does not exist.'],
  ])('%s', (id, problem) => {
    expect(initialRecipeProblem(id, [loafRecipe()])).toBe(problem);
  });
});
