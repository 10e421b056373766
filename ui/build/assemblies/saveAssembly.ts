/**
 * Saving a recipe. The game's save overwrites whatever it holds under the recipe's number, so before sending
 * the draft the editor makes sure nothing changed meanwhile: a saved recipe must still read as it did when it
 * was opened, and a new recipe's number must still be free.
 */
import { assemblyFingerprint, assemblyPayload, recipeOf, type AssemblyRecipe } from './assemblyRecipe';
import { checkAssembly } from './checkAssembly';
import type { BuilderClient } from '../../session/builder/builderClient';
import type { Payload } from '../../session/builder/builderReplies';
import { assemblyGet, assemblyList, assemblySave } from '../../session/builder/lootRequests';
import { zoneHolding, type BuildZone } from '../window/zoneChoice';

export const RECIPE_CHANGED = 'This recipe changed in the game. Reopen it before saving; your draft is kept.';
export const RECIPE_NUMBER_TAKEN = 'This recipe number is now in use. Open a new recipe before saving.';
export const ASSEMBLY_SAVED = 'Assembly saved.';

/** The builder may save the draft: the game lets them edit it and its result lies in one of their zones. */
export const canSaveAssembly = (draft: AssemblyRecipe | null, zones: readonly BuildZone[]): boolean =>
  draft !== null && draft.editable && zoneHolding(zones, draft.result) !== undefined;

export interface SavedAssembly {
  readonly recipe: AssemblyRecipe;
  readonly recipes: AssemblyRecipe[];
}

/** The recipes of a list the game sent; a row that is not a record is dropped. */
export const recipesOf = (rows: readonly unknown[]): AssemblyRecipe[] =>
  rows.flatMap((row) => (typeof row === 'object' && row !== null ? [recipeOf(row as Payload)] : []));

/**
 * Saves `draft`, whose copy as opened is `saved` (null for a new recipe), and gives the recipe and the list as
 * the game holds them afterwards. Broken rules refuse with all their messages in one sentence, and nothing is
 * sent.
 */
export async function saveAssembly(
  client: BuilderClient,
  draft: AssemblyRecipe,
  saved: AssemblyRecipe | null,
): Promise<SavedAssembly> {
  const broken = checkAssembly(draft);
  if (broken.length > 0) throw new Error(broken.join(' '));
  if (saved !== null) {
    const current = recipeOf(await assemblyGet(client, saved.id));
    if (assemblyFingerprint(current) !== assemblyFingerprint(saved)) throw new Error(RECIPE_CHANGED);
  } else if (recipesOf(await assemblyList(client)).some((recipe) => recipe.id === draft.id))
    throw new Error(RECIPE_NUMBER_TAKEN);
  const answer = await assemblySave(client, assemblyPayload(draft));
  return { recipe: recipeOf(answer.recipe), recipes: recipesOf(answer.recipes) };
}
