/** Crafting recipes for tests of the assemblies rules: a baker's loaf from the zone of Midgaard. */
import type { AssemblyRecipe } from '../build/assemblies/assemblyRecipe';
import type { BuildZone } from '../build/window/zoneChoice';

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
