/** Crafting recipes for tests of the assemblies rules: a baker's loaf from the zone of Midgaard. */
import type { AssemblyRecipe } from '../build/assemblies/assemblyRecipe';
import type { BuildZone } from '../build/window/zoneChoice';
import { answeringSession, type ScriptedSession } from './builderTesting';

export const midgaard: BuildZone = { vnum: 30, name: 'Midgaard', low: 3000, high: 3099 };

export function loafRecipe(patch: Partial<AssemblyRecipe> = {}): AssemblyRecipe {
  return {
    id: 7,
    keywords: 'bread loaf',
    result: 3010,
    resultName: 'a loaf of bread',
    resultType: 19,
    resultTypeName: 'FOOD',
    verb: 'MAKE',
    verbDetail: 'Crafting',
    unique: false,
    parts: [
      { vnum: 3001, quantity: 2, name: 'a sack of flour', nopurge: false },
      { vnum: 3002, quantity: 1, name: 'a jug of water', nopurge: false },
    ],
    tools: [{ vnum: 3020, name: 'a clay oven' }],
    room: 0,
    roomName: 'Anywhere',
    zone: 30,
    zoneName: 'Midgaard',
    editable: true,
    ...patch,
  };
}

/** `count` part rows of distinct items, one of each. */
export const partRows = (count: number) =>
  Array.from({ length: count }, (_, i) => ({
    vnum: 3001 + i,
    quantity: 1,
    name: `part ${i}`,
    nopurge: false,
  }));

/** `count` tool rows of distinct items. */
export const toolRows = (count: number) =>
  Array.from({ length: count }, (_, i) => ({ vnum: 3020 + i, name: `tool ${i}` }));

/** A Midgaard item as the game's record gives it. */
interface TestItem {
  readonly short: string;
  readonly type: string;
  readonly extra?: readonly string[];
  readonly extra2?: readonly string[];
}

const midgaardItems: Record<number, TestItem> = {
  3001: { short: 'a sack of flour', type: 'OTHER' },
  3002: { short: 'a jug of water', type: 'DRINKCON', extra: ['NO_PURGE'] },
  3010: { short: 'a loaf of bread', type: 'FOOD' },
  3011: { short: 'a healing draught', type: 'POTION', extra2: ['UNIQUE'] },
  3020: { short: 'a clay oven', type: 'FURNITURE' },
  3021: { short: 'a rolling pin', type: 'OTHER' },
};

const midgaardRooms: [number, string][] = [
  [3001, 'The Temple of Midgaard'],
  [3005, 'The Bakery'],
  [3014, 'The Market Square'],
];

type Packages = [string, Record<string, unknown>][];

/**
 * A game that keeps crafting recipes and Midgaard's items and rooms, answers the recipe requests from them
 * as the game does (a save overwrites the number it is given) and remembers what it was sent.
 */
export class RecipeGame {
  readonly recipes = new Map<number, AssemblyRecipe>();
  readonly session: ScriptedSession;

  constructor(...recipes: AssemblyRecipe[]) {
    for (const recipe of recipes.length > 0 ? recipes : [loafRecipe(), readOnlyRecipe()])
      this.recipes.set(recipe.id, recipe);
    this.session = answeringSession((pkg, data) => this.reply(pkg, data));
  }

  private list(): Record<string, unknown> {
    return { recipes: [...this.recipes.values()].sort((a, b) => a.id - b.id) };
  }

  private reply(pkg: string, data: Record<string, unknown>): Packages {
    switch (pkg) {
      case 'Builder.Assembly.List':
        return [['Builder.Assembly.List', this.list()]];
      case 'Builder.Assembly.Get': {
        if (data.id === 'new') {
          const id = Math.max(0, ...this.recipes.keys()) + 1;
          const fresh = loafRecipe({ id, keywords: '', result: 0, resultName: '', parts: [], tools: [] });
          return [['Builder.Assembly.Data', { ...fresh, zone: null, zoneName: '' }]];
        }
        const found = this.recipes.get(Number(data.id));
        return found
          ? [['Builder.Assembly.Data', { ...found }]]
          : [['Builder.Result', { ok: false, message: `There is no assembly #${String(data.id)}.` }]];
      }
      case 'Builder.Assembly.Save': {
        const saved = this.saved(data);
        this.recipes.set(saved.id, saved);
        return [
          ['Builder.Assembly.Data', { ...saved }],
          ['Builder.Assembly.List', this.list()],
          ['Builder.Result', { ok: true }],
        ];
      }
      case 'Builder.Assembly.Delete':
        this.recipes.delete(Number(data.id));
        return [
          ['Builder.Assembly.List', this.list()],
          ['Builder.Result', { ok: true }],
        ];
      case 'Builder.List': {
        const rows =
          data.kind === 'room'
            ? midgaardRooms
            : Object.entries(midgaardItems).map(([vnum, item]) => [Number(vnum), item.short]);
        return [['Builder.List', { rows, more: false }]];
      }
      case 'Builder.Get': {
        const item = midgaardItems[Number(data.vnum)];
        return item
          ? [['Builder.Data', { kind: 'obj', vnum: data.vnum, extra: [], extra2: [], ...item }]]
          : [['Builder.Result', { ok: false, message: `There is no obj #${String(data.vnum)}.` }]];
      }
      default:
        return [];
    }
  }

  /** The recipe a save makes of its parameters, named from the game's items and rooms. */
  private saved(data: Record<string, unknown>): AssemblyRecipe {
    const name = (vnum: number) => midgaardItems[vnum]?.short ?? `Item #${vnum}`;
    const result = Number(data.result);
    const room = Number(data.room);
    return loafRecipe({
      id: Number(data.id),
      keywords: String(data.keywords),
      result,
      resultName: name(result),
      resultTypeName: midgaardItems[result]?.type ?? 'OTHER',
      parts: (data.parts as { vnum: number; quantity: number }[]).map((part) => ({
        ...part,
        name: name(part.vnum),
        nopurge: false,
      })),
      tools: (data.tools as number[]).map((vnum) => ({ vnum, name: name(vnum) })),
      room,
      roomName:
        room === 0 ? 'Anywhere' : (midgaardRooms.find(([vnum]) => vnum === room)?.[1] ?? `Room #${room}`),
    });
  }

  /** The packages sent, by name. */
  get sent(): string[] {
    return this.session.sent.map((message) => message.pkg);
  }
}

/** A recipe of another builder's zone, which this character may read but not save. */
export const readOnlyRecipe = () =>
  loafRecipe({
    id: 9,
    keywords: 'iron nails',
    verb: 'MAKE',
    result: 5010,
    resultName: 'a handful of nails',
    parts: [{ vnum: 5001, quantity: 1, name: 'an iron bar', nopurge: false }],
    tools: [],
    zone: 50,
    zoneName: 'The Forges',
    editable: false,
  });
