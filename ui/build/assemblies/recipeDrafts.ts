/**
 * The drafts of the assemblies editor: the rows a builder adds, a recipe copied into the open one, and the
 * recipe the editor was asked to open before the list arrived.
 */
import type { AssemblyRecipe } from './assemblyRecipe';
import { MAX_PARTS, MAX_TOOLS } from './checkAssembly';

export const CHOOSE_AN_ITEM = 'Choose an item';
export const COPY_NOT_EDITABLE = 'Choose a recipe whose result zone you may edit.';

/** The recipe with one more part row, not yet given an item; unchanged at the most rows. */
export const addPart = (recipe: AssemblyRecipe): AssemblyRecipe =>
  recipe.parts.length >= MAX_PARTS
    ? recipe
    : { ...recipe, parts: [...recipe.parts, { vnum: 0, quantity: 1, name: CHOOSE_AN_ITEM, nopurge: false }] };

/** The recipe with one more tool row, not yet given an item; unchanged at the most rows. */
export const addTool = (recipe: AssemblyRecipe): AssemblyRecipe =>
  recipe.tools.length >= MAX_TOOLS
    ? recipe
    : { ...recipe, tools: [...recipe.tools, { vnum: 0, name: CHOOSE_AN_ITEM }] };

/** The recipes the open one may copy from: those the builder may edit, other than itself. */
export const copySources = (recipes: readonly AssemblyRecipe[], draft: AssemblyRecipe): AssemblyRecipe[] =>
  recipes.filter((recipe) => recipe.editable && recipe.id !== draft.id);

export const copySourceLabel = (recipe: AssemblyRecipe): string =>
  `#${recipe.id} · ${recipe.keywords} (${recipe.verb})`;

/** The draft made a copy of `source` (as just read) under its own number; refused for a recipe not editable. */
export function copyRecipe(draft: AssemblyRecipe, source: AssemblyRecipe): AssemblyRecipe {
  if (!source.editable) throw new Error(COPY_NOT_EDITABLE);
  return { ...source, id: draft.id, editable: draft.editable };
}

/** Why the recipe the editor was opened for cannot be opened, or undefined when it can. */
export const initialRecipeProblem = (
  id: number | 'new',
  recipes: readonly AssemblyRecipe[],
): string | undefined =>
  id === 'new' || recipes.some((recipe) => recipe.id === id) ? undefined : `Assembly #${id} does not exist.`;
