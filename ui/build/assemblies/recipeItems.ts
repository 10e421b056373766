/**
 * Choosing the items of a recipe. A chosen item shows at once under the name the zone's list gives it; the
 * item's own record, read afterwards, then fills in what only it knows. The game decides the crafting verb
 * when it saves, from the result's type: Mages mix potions and copy scrolls, everything else is made.
 */
import type { AssemblyRecipe, CraftingVerb, RecipePart } from './assemblyRecipe';
import type { ObjectRecord } from '../model/prototypeRecord';
import { zoneHolding, type BuildZone } from '../window/zoneChoice';

export const OUTSIDE_BUILDER_ZONES = 'Outside your builder zones';
export const TYPE_CHECKED_ON_SAVE = 'Check when saved';
export const VERB_DECIDED_BY_GAME = 'The game determines the crafting command from the result item.';
export const TOOL_ALREADY_IN_RECIPE = 'That tool is already in the recipe.';

/** The parts of an item's record a recipe takes. */
export type RecipeItemRecord = Pick<ObjectRecord, 'vnum' | 'short' | 'type' | 'extra' | 'extra2'>;

const itemName = (vnum: number, listed: string | undefined): string => listed ?? `Item #${vnum}`;

/** The verb players type for a result of `type`, and the class and skill or crafting it falls under. */
export function craftingVerb(type: string): { verb: CraftingVerb; verbDetail: string } {
  switch (type.toUpperCase()) {
    case 'POTION':
      return { verb: 'MIX', verbDetail: 'Mage / Thaumaturgy' };
    case 'SCROLL':
      return { verb: 'COPY', verbDetail: 'Mage / Magical Script' };
    default:
      return { verb: 'MAKE', verbDetail: 'Crafting' };
  }
}

/** The recipe making item `vnum`, owned by the builder zone that holds it, until the item has been read. */
export function chooseResult(
  recipe: AssemblyRecipe,
  vnum: number,
  zones: readonly BuildZone[],
  listedName?: string,
): AssemblyRecipe {
  const zone = zoneHolding(zones, vnum);
  return {
    ...recipe,
    zone: zone?.vnum ?? null,
    zoneName: zone?.name ?? OUTSIDE_BUILDER_ZONES,
    result: vnum,
    resultName: itemName(vnum, listedName),
    resultType: 0,
    resultTypeName: TYPE_CHECKED_ON_SAVE,
    verb: 'MAKE',
    verbDetail: VERB_DECIDED_BY_GAME,
    unique: false,
  };
}

/** The recipe with its result's record taken in; unchanged when another result was chosen meanwhile. */
export function readResult(recipe: AssemblyRecipe, item: RecipeItemRecord): AssemblyRecipe {
  if (recipe.result !== item.vnum) return recipe;
  return {
    ...recipe,
    resultName: item.short,
    resultTypeName: item.type,
    ...craftingVerb(item.type),
    unique: item.extra2.includes('UNIQUE'),
  };
}

const withPart = (recipe: AssemblyRecipe, index: number, part: (old: RecipePart) => RecipePart) => ({
  ...recipe,
  parts: recipe.parts.map((old, at) => (at === index ? part(old) : old)),
});

export const choosePart = (recipe: AssemblyRecipe, index: number, vnum: number, listedName?: string) =>
  withPart(recipe, index, (old) => ({ ...old, vnum, name: itemName(vnum, listedName), nopurge: false }));

/** A flag however the game spells it ("NOPURGE", "NO_PURGE") marks a part that is kept. */
const isNoPurge = (extra: readonly string[]): boolean =>
  extra.some((flag) => flag.replace(/[^A-Z]/g, '') === 'NOPURGE');

/** The recipe with a part's record taken in; unchanged when that row holds another item by now. */
export const readPart = (recipe: AssemblyRecipe, index: number, item: RecipeItemRecord): AssemblyRecipe =>
  recipe.parts[index]?.vnum !== item.vnum
    ? recipe
    : withPart(recipe, index, (old) => ({ ...old, name: item.short, nopurge: isNoPurge(item.extra) }));

/** The recipe with tool row `index` holding `vnum`; refused when another row already holds it. */
export function chooseTool(
  recipe: AssemblyRecipe,
  index: number,
  vnum: number,
  listedName?: string,
): AssemblyRecipe {
  if (recipe.tools.some((tool, at) => at !== index && tool.vnum === vnum))
    throw new Error(TOOL_ALREADY_IN_RECIPE);
  return {
    ...recipe,
    tools: recipe.tools.map((tool, at) => (at === index ? { vnum, name: itemName(vnum, listedName) } : tool)),
  };
}

const texts = (value: unknown): string[] => (Array.isArray(value) ? value.map(String) : []);

/** What a recipe takes from an object's record as the game sent it. */
export const itemRecordOf = (data: Readonly<Record<string, unknown>>): RecipeItemRecord => ({
  vnum: Number(data.vnum),
  short: typeof data.short === 'string' ? data.short : '',
  type: typeof data.type === 'string' ? data.type : '',
  extra: texts(data.extra),
  extra2: texts(data.extra2),
});
