/**
 * The game's crafting recipes: a player types the verb and the keywords to turn the parts (used up, unless
 * NOPURGE) and tools (kept) into the result item, in the required room or anywhere. The verb follows the result:
 * potions are mixed, scrolls copied, everything else made. A recipe belongs to the zone of its result item.
 */
import { itemTypes } from './builder-catalogue';
import type { ItemDef, ZoneDef } from './world-types';

export interface Recipe {
  id: number;
  keywords: string;
  result: number;
  parts: { vnum: number; quantity: number }[];
  tools: number[];
  /** 0 for anywhere. */
  room: number;
}

/** What a recipe is checked and described against: the world's items, rooms and zones. */
export interface RecipeWorld {
  item(vnum: number): ItemDef | undefined;
  roomName(vnum: number): string | undefined;
  zoneOf(vnum: number): ZoneDef | undefined;
}

export const MAX_RECIPE_KEYWORDS = 60;
export const MAX_RECIPE_PARTS = 12;
export const MAX_PART_QUANTITY = 10;
export const MAX_RECIPE_TOOLS = 5;
/** The Forge builds its gear from these; no recipe may make one. */
export const FORGE_BASE_ITEMS = { low: 41000, high: 41022 } as const;

const RECIPE_RULES = {
  keywords: 'Enter recipe keywords of 1–60 characters without ~ or new lines.',
  result: 'Choose a result item.',
  forge: 'Forge base items cannot be assembly results.',
  count: 'Use 1–12 part rows.',
  part: 'Choose each part and a whole quantity from 1 to 10.',
  twice: 'Use one row per part; change its quantity instead of adding it twice.',
  tools: 'Choose at most five different tools.',
  room: 'Choose a room number, or 0 for anywhere.',
} as const;

const whole = (value: unknown, low: number, high = Number.MAX_SAFE_INTEGER): value is number =>
  typeof value === 'number' && Number.isSafeInteger(value) && value >= low && value <= high;
const repeats = (vnums: readonly number[]): boolean => new Set(vnums).size !== vnums.length;

/** The rules every saved recipe meets, all checked at once; the broken ones' sentences in a fixed order. */
export function recipeFaults(recipe: Recipe): string[] {
  const keywords = recipe.keywords.trim();
  const parts = recipe.parts;
  const broken: [boolean, string][] = [
    [
      keywords === '' || [...keywords].length > MAX_RECIPE_KEYWORDS || /[~\r\n]/.test(recipe.keywords),
      RECIPE_RULES.keywords,
    ],
    [!whole(recipe.result, 1), RECIPE_RULES.result],
    [recipe.result >= FORGE_BASE_ITEMS.low && recipe.result <= FORGE_BASE_ITEMS.high, RECIPE_RULES.forge],
    [parts.length < 1 || parts.length > MAX_RECIPE_PARTS, RECIPE_RULES.count],
    [parts.some((p) => !whole(p.vnum, 1) || !whole(p.quantity, 1, MAX_PART_QUANTITY)), RECIPE_RULES.part],
    [repeats(parts.map((p) => p.vnum)), RECIPE_RULES.twice],
    [
      recipe.tools.length > MAX_RECIPE_TOOLS ||
        !recipe.tools.every((t) => whole(t, 1)) ||
        repeats(recipe.tools),
      RECIPE_RULES.tools,
    ],
    [!whole(recipe.room, 0), RECIPE_RULES.room],
  ];
  return broken.filter(([fails]) => fails).map(([, message]) => message);
}

/** The items and room a recipe names must be in the world. */
export function recipeMissing(world: RecipeWorld, recipe: Recipe): string | undefined {
  const absent = [recipe.result, ...recipe.parts.map((p) => p.vnum), ...recipe.tools].find(
    (vnum) => !world.item(vnum),
  );
  if (absent !== undefined) return `There is no object ${absent}.`;
  if (recipe.room !== 0 && world.roomName(recipe.room) === undefined)
    return `There is no room ${recipe.room}.`;
  return undefined;
}

const VERBS: Readonly<Record<string, { verb: string; detail: string }>> = {
  POTION: { verb: 'MIX', detail: 'Mage / Thaumaturgy' },
  SCROLL: { verb: 'COPY', detail: 'Mage / Magical Script' },
};

/** The crafting command the game gives a recipe, by its result's type. */
export function recipeVerb(result: ItemDef | undefined): { verb: string; detail: string } {
  return VERBS[result?.type.toUpperCase() ?? ''] ?? { verb: 'MAKE', detail: 'Crafting' };
}

/** A recipe as builders read it, with the names of what it uses and whether `mayBuild` lets them save it. */
export function recipeView(world: RecipeWorld, recipe: Recipe, mayBuild: (zone: number) => boolean) {
  const result = world.item(recipe.result);
  const zone = world.zoneOf(recipe.result);
  const nameOf = (vnum: number) => world.item(vnum)?.name ?? `Item #${vnum}`;
  const { verb, detail } = recipeVerb(result);
  return {
    id: recipe.id,
    keywords: recipe.keywords,
    result: recipe.result,
    resultName: recipe.result === 0 ? '' : nameOf(recipe.result),
    resultType: result ? itemTypes.indexOf(result.type.toUpperCase()) + 1 : 0,
    resultTypeName: result?.type ?? '',
    verb,
    verbDetail: detail,
    unique: result?.extra2?.includes('UNIQUE') ?? false,
    parts: recipe.parts.map(({ vnum, quantity }) => ({
      vnum,
      quantity,
      name: nameOf(vnum),
      nopurge: world.item(vnum)?.flags?.includes('NOPURGE') ?? false,
    })),
    tools: recipe.tools.map((vnum) => ({ vnum, name: nameOf(vnum) })),
    room: recipe.room,
    roomName: recipe.room === 0 ? 'Anywhere' : (world.roomName(recipe.room) ?? `Room #${recipe.room}`),
    zone: zone?.vnum ?? null,
    zoneName: zone?.name ?? '',
    editable: zone !== undefined && mayBuild(zone.vnum),
  };
}

/** The recipes the game starts with. */
const SEED_RECIPES: readonly Recipe[] = [
  {
    id: 1,
    keywords: 'goblin crown',
    result: 3222,
    parts: [
      { vnum: 3221, quantity: 2 },
      { vnum: 3223, quantity: 1 },
    ],
    tools: [3220],
    room: 3206,
  },
  {
    id: 2,
    keywords: 'fox fur potion',
    result: 3025,
    parts: [
      { vnum: 3120, quantity: 1 },
      { vnum: 3121, quantity: 1 },
    ],
    tools: [],
    room: 0,
  },
  {
    id: 3,
    keywords: 'wolf pelt cloak',
    result: 3122,
    parts: [{ vnum: 3120, quantity: 3 }],
    tools: [3022],
    room: 0,
  },
];

const copy = (recipe: Recipe): Recipe => ({
  ...recipe,
  parts: recipe.parts.map((part) => ({ ...part })),
  tools: [...recipe.tools],
});

export class RecipeBook {
  private readonly recipes = new Map<number, Recipe>(SEED_RECIPES.map((r) => [r.id, copy(r)]));

  all(): Recipe[] {
    return [...this.recipes.values()].sort((a, b) => a.id - b.id).map(copy);
  }

  get(id: number): Recipe | undefined {
    const found = this.recipes.get(id);
    return found && copy(found);
  }

  /** The number a new recipe is given: one above the highest in use. */
  nextId(): number {
    return Math.max(0, ...this.recipes.keys()) + 1;
  }

  put(recipe: Recipe): void {
    this.recipes.set(recipe.id, copy(recipe));
  }

  remove(id: number): boolean {
    return this.recipes.delete(id);
  }
}
