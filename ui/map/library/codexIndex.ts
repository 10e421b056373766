/**
 * The Library's index over one snapshot: records by number, what each mobile holds, and the zones where
 * each mobile loads and each item can be got. Items inside containers take on every zone of the
 * container, however deep the nesting.
 */
import type { Codex } from '../codex';
import { mobSourceKinds, type SourceHow } from './libraryTables';

export type ItemSource = { readonly how: SourceHow; readonly vnum: number };
export type ItemApply = { readonly stat: string; readonly by: number };

/** An object prototype of "items.json"; the load checked the fields' kinds. */
export type LibraryItem = {
  readonly vnum: number;
  readonly name: string;
  readonly keywords?: string;
  readonly type?: string;
  readonly wear?: readonly string[];
  readonly level?: number;
  readonly values?: readonly number[];
  readonly flags?: readonly string[];
  readonly flags2?: readonly string[];
  readonly applies?: readonly ItemApply[];
  readonly spells?: readonly string[];
  readonly weight?: number;
  readonly cost?: number;
  readonly rent?: number;
  readonly zone?: number;
  readonly sources?: readonly ItemSource[];
  readonly forged?: boolean;
};

/** A mobile prototype of "mobs.json". */
export type LibraryMob = {
  readonly vnum: number;
  readonly name: string;
  readonly keywords?: string;
  readonly level?: number;
  readonly zone?: number;
  readonly hit_dice?: readonly number[];
  readonly damage_dice?: readonly number[];
  readonly armor?: number;
  readonly hitroll?: number;
  readonly alignment?: number;
  readonly gold?: number;
  readonly exp?: number;
  readonly flags?: readonly string[];
  readonly rooms?: readonly number[];
  readonly mythic_hint?: boolean;
  readonly mythic?: unknown;
  readonly mythics?: readonly unknown[];
};

export type LibraryZone = {
  readonly vnum: number;
  readonly name: string;
  readonly low: number;
  readonly high: number;
};
export type LibraryShop = {
  readonly keeper: number;
  readonly room: number;
  readonly sells: readonly number[];
};
export type LibraryPlace = { readonly room: number; readonly kind: string; readonly label?: string };

/** What a mobile is known to hold, wear or sell. */
export type HeldItem = { readonly item: LibraryItem; readonly how: SourceHow };

export interface IndexedCodex extends Codex {
  readonly items: readonly LibraryItem[];
  readonly mobs: readonly LibraryMob[];
  readonly zones: readonly LibraryZone[];
  readonly shops: readonly LibraryShop[];
  readonly places: readonly LibraryPlace[];
  readonly item: ReadonlyMap<number, LibraryItem>;
  readonly mob: ReadonlyMap<number, LibraryMob>;
  /** By zone vnum. */
  readonly zone: ReadonlyMap<number, LibraryZone>;
  /** Mobile vnum to its items, in item order then source order. */
  readonly held: ReadonlyMap<number, readonly HeldItem[]>;
  /** Mobile vnum to the zones of its load rooms. */
  readonly mobZones: ReadonlyMap<number, ReadonlySet<number>>;
  /** Item vnum to the zones where it can be got. */
  readonly itemZones: ReadonlyMap<number, ReadonlySet<number>>;
  /** The zone vnum a room or prototype number belongs to: the first zone whose range holds it. */
  readonly zoneOf: (vnum: number) => number | undefined;
}

const none: ReadonlySet<number> = new Set();

/** The zones of one number, looked up once per number: the first zone of the list whose range holds it. */
function zoneLookup(zones: readonly LibraryZone[]): (vnum: number) => number | undefined {
  const found = new Map<number, number | undefined>();
  return (vnum) => {
    if (found.has(vnum)) return found.get(vnum);
    const zone = zones.find((each) => vnum >= each.low && vnum <= each.high)?.vnum;
    found.set(vnum, zone);
    return zone;
  };
}

function addAll(target: Set<number>, from: Iterable<number>): boolean {
  const before = target.size;
  for (const zone of from) target.add(zone);
  return target.size !== before;
}

/** Adds the index maps to a snapshot; the snapshot's lists stay as they are. */
export function indexCodex(codex: Codex): IndexedCodex {
  const items = codex.items as readonly LibraryItem[];
  const mobs = codex.mobs as readonly LibraryMob[];
  const zones = codex.zones as readonly LibraryZone[];
  const shops = codex.shops as readonly LibraryShop[];
  const zoneOf = zoneLookup(zones);

  const item = new Map(items.map((each) => [each.vnum, each]));
  const mob = new Map(mobs.map((each) => [each.vnum, each]));
  const zone = new Map(zones.map((each) => [each.vnum, each]));

  const held = new Map<number, HeldItem[]>();
  for (const each of items)
    for (const source of each.sources ?? []) {
      if (!mobSourceKinds.has(source.how)) continue;
      const list = held.get(source.vnum);
      const entry = { item: each, how: source.how };
      if (list) list.push(entry);
      else held.set(source.vnum, [entry]);
    }

  const mobZones = new Map<number, Set<number>>();
  for (const each of mobs) {
    const set = new Set<number>();
    for (const room of each.rooms ?? []) {
      const inZone = zoneOf(room);
      if (inZone !== undefined) set.add(inZone);
    }
    mobZones.set(each.vnum, set);
  }

  // Shops count only when their keeper is a known mobile: a missing keeper sells nothing.
  const soldIn = new Map<number, Set<number>>();
  for (const shop of shops) {
    const inZone = zoneOf(shop.room);
    if (!mob.has(shop.keeper) || inZone === undefined) continue;
    for (const vnum of shop.sells) {
      const set = soldIn.get(vnum);
      if (set) set.add(inZone);
      else soldIn.set(vnum, new Set([inZone]));
    }
  }

  const itemZones = new Map<number, Set<number>>();
  const contained: { readonly zones: Set<number>; readonly containers: readonly number[] }[] = [];
  for (const each of items) {
    const set = new Set(soldIn.get(each.vnum));
    const containers: number[] = [];
    for (const source of each.sources ?? []) {
      if (source.how === 'room') {
        const inZone = zoneOf(source.vnum);
        if (inZone !== undefined) set.add(inZone);
      } else if (source.how === 'inside') containers.push(source.vnum);
      else if (source.how !== 'shop' && mobSourceKinds.has(source.how))
        addAll(set, mobZones.get(source.vnum) ?? none);
    }
    itemZones.set(each.vnum, set);
    if (containers.length > 0) contained.push({ zones: set, containers });
  }
  // Nested containers pass their zones down one level per pass, so repeat until nothing changes.
  for (let changed = true; changed;) {
    changed = false;
    for (const { zones: set, containers } of contained)
      for (const container of containers) changed = addAll(set, itemZones.get(container) ?? none) || changed;
  }

  return {
    ...codex,
    items,
    mobs,
    zones,
    shops,
    places: codex.places as readonly LibraryPlace[],
    item,
    mob,
    zone,
    held,
    mobZones,
    itemZones,
    zoneOf,
  };
}

const indexed = new WeakMap<Codex, IndexedCodex>();

/** The index of a snapshot, built once however many views show it. */
export function indexedCodex(codex: Codex): IndexedCodex {
  let index = indexed.get(codex);
  if (!index) {
    index = indexCodex(codex);
    indexed.set(codex, index);
  }
  return index;
}
