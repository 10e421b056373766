/**
 * A crafting recipe as the game sends it, and the part of it a save writes. The written part doubles as the
 * recipe's fingerprint: two copies with equal fingerprints would save the same recipe, whatever their names
 * and labels say.
 */
import { isJsonRecord, isWhole } from '../../common/jsonShape';
import { listOf, type Payload } from '../../session/builder/builderReplies';

export type CraftingVerb = 'MAKE' | 'MIX' | 'COPY';
export const CRAFTING_VERBS: readonly CraftingVerb[] = ['MAKE', 'MIX', 'COPY'];

export interface RecipePart {
  readonly vnum: number;
  readonly quantity: number;
  readonly name: string;
  /** The part is kept rather than used up. */
  readonly nopurge: boolean;
}

export interface RecipeTool {
  readonly vnum: number;
  readonly name: string;
}

export interface AssemblyRecipe {
  readonly id: number;
  readonly keywords: string;
  readonly result: number;
  readonly resultName: string;
  readonly resultType: number;
  readonly resultTypeName: string;
  readonly verb: CraftingVerb;
  readonly verbDetail: string;
  readonly unique: boolean;
  readonly parts: readonly RecipePart[];
  readonly tools: readonly RecipeTool[];
  /** 0 for anywhere. */
  readonly room: number;
  readonly roomName: string;
  /** The zone that owns the recipe, by its result item. */
  readonly zone: number | null;
  readonly zoneName: string;
  readonly editable: boolean;
}

/** The parameters of a save. */
export type AssemblyPayload = {
  readonly id: number;
  readonly keywords: string;
  readonly result: number;
  readonly parts: { vnum: number; quantity: number }[];
  readonly tools: number[];
  readonly room: number;
};

const whole = (value: unknown, otherwise = 0): number => (isWhole(value) ? value : otherwise);
const text = (value: unknown): string => (typeof value === 'string' ? value : '');
const records = (value: unknown) => listOf(value).filter(isJsonRecord);

/** A recipe from the game's data; a field missing or of the wrong kind takes its empty value. */
export function recipeOf(data: Payload): AssemblyRecipe {
  const verb = CRAFTING_VERBS.find((known) => known === data.verb) ?? 'MAKE';
  return {
    id: whole(data.id),
    keywords: text(data.keywords),
    result: whole(data.result),
    resultName: text(data.resultName),
    resultType: whole(data.resultType),
    resultTypeName: text(data.resultTypeName),
    verb,
    verbDetail: text(data.verbDetail),
    unique: data.unique === true,
    parts: records(data.parts).map((part) => ({
      vnum: whole(part.vnum),
      quantity: whole(part.quantity, 1),
      name: text(part.name),
      nopurge: part.nopurge === true,
    })),
    tools: records(data.tools).map((tool) => ({ vnum: whole(tool.vnum), name: text(tool.name) })),
    room: whole(data.room),
    roomName: text(data.roomName),
    zone: isWhole(data.zone) ? data.zone : null,
    zoneName: text(data.zoneName),
    editable: data.editable === true,
  };
}

export const assemblyPayload = (recipe: AssemblyRecipe): AssemblyPayload => ({
  id: recipe.id,
  keywords: recipe.keywords.trim().toLowerCase(),
  result: recipe.result,
  parts: recipe.parts.map(({ vnum, quantity }) => ({ vnum, quantity })),
  tools: [...new Set(recipe.tools.map((tool) => tool.vnum))],
  room: recipe.room,
});

export const assemblyFingerprint = (recipe: AssemblyRecipe): string =>
  JSON.stringify(assemblyPayload(recipe));

/** A draft differs from its saved copy, or has none yet. */
export const assemblyDirty = (draft: AssemblyRecipe | null, saved: AssemblyRecipe | null): boolean =>
  draft !== null && (saved === null || assemblyFingerprint(draft) !== assemblyFingerprint(saved));

/** The recipe's number, keywords, result and every part and tool, by number and name, hold the query. */
export function assemblyMatches(recipe: AssemblyRecipe, query: string): boolean {
  const haystack = [
    recipe.id,
    recipe.keywords,
    recipe.result,
    recipe.resultName,
    ...recipe.parts.flatMap((part) => [part.vnum, part.name]),
    ...recipe.tools.flatMap((tool) => [tool.vnum, tool.name]),
  ].join(' ');
  return haystack.toLowerCase().includes(query.trim().toLowerCase());
}
