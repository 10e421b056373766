// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  assemblyDirty,
  assemblyFingerprint,
  assemblyMatches,
  assemblyPayload,
  recipeOf,
  type AssemblyRecipe,
} from './assemblyRecipe';
import { loafRecipe } from '../../testing/assemblyTesting';

describe('what a save writes', () => {
  it('sends keywords trimmed and in lower case, parts by number and quantity, and each tool once', () => {
    const recipe = loafRecipe({
      keywords: '  Bread LOAF ',
      tools: [
        { vnum: 3020, name: 'a clay oven' },
        { vnum: 3021, name: 'a paddle' },
        { vnum: 3020, name: 'a clay oven' },
      ],
      room: 3005,
    });
    expect(assemblyPayload(recipe)).toEqual({
      id: 7,
      keywords: 'bread loaf',
      result: 3010,
      parts: [
        { vnum: 3001, quantity: 2 },
        { vnum: 3002, quantity: 1 },
      ],
      tools: [3020, 3021],
      room: 3005,
    });
  });

  const saved = loafRecipe();
  it.each<[string, Partial<AssemblyRecipe>, boolean]>([
    [
      'other names and labels',
      { resultName: 'bread', zoneName: 'Elsewhere', verb: 'MIX', editable: false },
      true,
    ],
    ['keywords in other case and blanks', { keywords: ' BREAD loaf' }, true],
    ['a part quantity', { parts: [{ ...saved.parts[0], quantity: 3 }, saved.parts[1]] }, false],
    ['the order of parts', { parts: [saved.parts[1], saved.parts[0]] }, false],
    ['the room', { room: 3005 }, false],
    ['the result', { result: 3011 }, false],
    ['a tool', { tools: [] }, false],
  ])('a copy differing in %s has the same fingerprint: %s', (_, patch, same) => {
    expect(assemblyFingerprint(loafRecipe(patch)) === assemblyFingerprint(saved)).toBe(same);
  });

  it.each<[string, AssemblyRecipe | null, AssemblyRecipe | null, boolean]>([
    ['no draft', null, saved, false],
    ['a draft never saved', saved, null, true],
    ['a draft as saved but for its names', loafRecipe({ resultName: 'bread' }), saved, false],
    ['a changed draft', loafRecipe({ room: 3005 }), saved, true],
  ])('%s is unsaved: %s', (_, draft, copy, dirty) => {
    expect(assemblyDirty(draft, copy)).toBe(dirty);
  });
});

describe('finding a recipe', () => {
  it.each<[string, boolean]>([
    ['', true],
    ['7', true],
    [' BREAD ', true],
    ['3010', true],
    ['loaf of', true],
    ['3002', true],
    ['jug of water', true],
    ['3020', true],
    ['CLAY OVEN', true],
    ['anvil', false],
    ['Midgaard', false],
  ])('"%s" matches: %s', (query, matches) => {
    expect(assemblyMatches(loafRecipe(), query)).toBe(matches);
  });
});

describe('a recipe from the game', () => {
  it('takes every field the game sends', () => {
    const recipe = loafRecipe({ verb: 'MIX', unique: true, room: 3005, roomName: 'The Bakery' });
    expect(recipeOf(JSON.parse(JSON.stringify(recipe)))).toEqual(recipe);
  });

  it('gives empty values for missing or malformed fields', () => {
    const parsed = recipeOf({
      id: '7',
      verb: 'BAKE',
      unique: 'yes',
      parts: [null, 3001, { vnum: 3001, quantity: 'two', name: 5 }],
      tools: 'oven',
      zone: '30',
    });
    expect(parsed).toEqual({
      id: 0,
      keywords: '',
      result: 0,
      resultName: '',
      resultType: 0,
      resultTypeName: '',
      verb: 'MAKE',
      verbDetail: '',
      unique: false,
      parts: [{ vnum: 3001, quantity: 1, name: '', nopurge: false }],
      tools: [],
      room: 0,
      roomName: '',
      zone: null,
      zoneName: '',
      editable: false,
    });
  });
});
