/**
 * The rules a recipe must meet before it is sent: the game's own limits, checked all at once so a builder
 * sees every problem in one go.
 */
import type { AssemblyRecipe } from './assemblyRecipe';
import { isWholeIn } from '../../common/jsonShape';

export const KEYWORDS_INVALID = 'Enter recipe keywords of 1–60 characters without ~ or new lines.';
export const RESULT_MISSING = 'Choose a result item.';
export const RESULT_IS_FORGE_BASE = 'Forge base items cannot be assembly results.';
export const PART_COUNT = 'Use 1–12 part rows.';
export const PART_INVALID = 'Choose each part and a whole quantity from 1 to 10.';
export const PART_TWICE = 'Use one row per part; change its quantity instead of adding it twice.';
export const TOOLS_INVALID = 'Choose at most five different tools.';
export const ROOM_INVALID = 'Choose a room number, or 0 for anywhere.';

/** The alert the result item shows when it is one of the Forge's base items. */
export const FORGE_BASE_ALERT = 'Forge base items cannot be crafted as assembly results.';

export const MAX_KEYWORDS = 60;
export const MAX_PARTS = 12;
export const MAX_PART_QUANTITY = 10;
export const MAX_TOOLS = 5;

/** The items the Forge builds its gear from; the game never lets a recipe make one. */
const FORGE_BASE_ITEMS = { low: 41000, high: 41022 } as const;

export const isForgeBaseItem = (vnum: number): boolean =>
  vnum >= FORGE_BASE_ITEMS.low && vnum <= FORGE_BASE_ITEMS.high;

const isItem = (vnum: number): boolean => isWholeIn(vnum, 1);

/** Whether `vnums` names an item twice; rows not yet given an item are not counted. */
const repeats = (vnums: readonly number[]): boolean => {
  const items = vnums.filter(isItem);
  return new Set(items).size !== items.length;
};

/** The messages of every rule the recipe breaks, in a fixed order; empty when it may be saved. */
export function checkAssembly(recipe: AssemblyRecipe): string[] {
  const keywords = recipe.keywords.trim();
  const parts = recipe.parts;
  const tools = recipe.tools.map((tool) => tool.vnum);
  const broken: [boolean, string][] = [
    [
      keywords === '' || [...keywords].length > MAX_KEYWORDS || /[~\r\n]/.test(recipe.keywords),
      KEYWORDS_INVALID,
    ],
    [!isItem(recipe.result), RESULT_MISSING],
    [isForgeBaseItem(recipe.result), RESULT_IS_FORGE_BASE],
    [parts.length < 1 || parts.length > MAX_PARTS, PART_COUNT],
    [
      parts.some((part) => !isItem(part.vnum) || !isWholeIn(part.quantity, 1, MAX_PART_QUANTITY)),
      PART_INVALID,
    ],
    [repeats(parts.map((part) => part.vnum)), PART_TWICE],
    [tools.length > MAX_TOOLS || !tools.every(isItem) || repeats(tools), TOOLS_INVALID],
    [!isWholeIn(recipe.room, 0), ROOM_INVALID],
  ];
  return broken.filter(([fails]) => fails).map(([, message]) => message);
}
