/**
 * What the assemblies view says: the list's rows and filters, the open recipe's owner line and state, and
 * the sentences of its questions and answers.
 */
import { assemblyDirty, assemblyMatches, type AssemblyRecipe, type CraftingVerb } from './assemblyRecipe';

export const LOADING_ASSEMBLIES = 'Loading assemblies…';
export const NOTHING_OPEN =
  'Choose a recipe, or create one. MAKE crafts ordinary items; Mages use MIX for potions and COPY for scrolls.';
export const REPLACE_TITLE = 'Replace unsaved recipe changes?';
export const REPLACE_TEXT = 'Your recipe draft has unsaved changes.';
export const REPLACE_CONFIRM = 'Discard changes and continue';
export const DELETE_TEXT =
  'Players will no longer be able to craft this recipe. Existing items stay in the game.';
export const ASSEMBLY_DELETED = 'Assembly deleted.';
export const READ_ONLY = 'This recipe is read only for this character.';
export const NOT_SAVABLE = 'Choose a result item in one of your builder zones before saving.';
export const PARTS_NOTE = 'Parts are used up, except those marked NOPURGE.';
export const TOOLS_NOTE = 'Required tools are kept.';

export const assembliesUnavailable = (error: unknown): string =>
  `Assemblies unavailable: ${(error instanceof Error ? error.message : String(error)).trim().replace(/\.+$/, '')}. The game may need an update.`;
export const deleteTitle = (id: number): string => `Delete assembly #${id}?`;
export const copiedInto = (id: number): string => `Copied into recipe #${id}. Save when ready.`;

/** The list's filters: every recipe, the chosen zone's, or those of one crafting verb. */
export type RecipeFilter = 'All' | 'This Zone' | CraftingVerb;
export const RECIPE_FILTERS: readonly RecipeFilter[] = ['All', 'This Zone', 'MAKE', 'MIX', 'COPY'];

/** The recipes the find field and the filter let through; `zone` is the chosen zone, if any. */
export function shownRecipes(
  recipes: readonly AssemblyRecipe[],
  query: string,
  filter: RecipeFilter,
  zone: number | null,
): AssemblyRecipe[] {
  return recipes.filter((recipe) => {
    if (!assemblyMatches(recipe, query)) return false;
    if (filter === 'All') return true;
    if (filter === 'This Zone') return zone !== null && recipe.zone === zone;
    return recipe.verb === filter;
  });
}

export const recipeCount = (count: number): string => `${count} recipes`;

/** A list row's three lines. */
export function recipeRow(recipe: AssemblyRecipe): readonly [title: string, result: string, owner: string] {
  const zone = recipe.zone === null ? 'unassigned' : String(recipe.zone);
  return [
    `#${recipe.id} · ${recipe.keywords}`,
    `Result #${recipe.result} · ${recipe.resultName}`,
    `Zone ${zone} · ${recipe.parts.length} parts · ${recipe.tools.length} tools${recipe.editable ? '' : ' · read only'}`,
  ];
}

/** Who owns the recipe and what a player types to craft it. */
export function ownerLine(recipe: AssemblyRecipe): string {
  const zone = recipe.zone === null ? 'unassigned' : `#${recipe.zone}`;
  const name = recipe.zoneName === '' ? '' : ` · ${recipe.zoneName}`;
  const unique = recipe.unique ? ' · UNIQUE result' : '';
  return `Owner zone ${zone}${name}. Player command: ${recipe.verb.toLowerCase()} ${recipe.keywords.trim()} · ${recipe.verbDetail}${unique}`;
}

/** The open recipe's state as its head shows it. */
export const recipeState = (draft: AssemblyRecipe, saved: AssemblyRecipe | null): string =>
  saved === null ? 'New draft' : assemblyDirty(draft, saved) ? 'Unsaved changes' : 'Saved';
