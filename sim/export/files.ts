import { createHash } from 'node:crypto';
import { classGuides } from './class-guides';
import { sectors, type MobDef, type RoomDef, type WorldDef, type ZoneDef } from '../game/world-types';
import type { JsonObject, JsonValue } from '../json';

export const exportFileNames = [
  'meta.json',
  'world.json',
  'items.json',
  'mobs.json',
  'zones.json',
  'shops.json',
  'places.json',
  'class-guides.json',
] as const;
export type ExportFileName = (typeof exportFileNames)[number];

/** The export files as the game serves them: file name to JSON text. */
export type ExportFiles = ReadonlyMap<string, string>;

/** The public export leaves out zones hidden from the Library; a builder's private export has all. */
export interface ExportScope {
  private: boolean;
}

/** The export revision: a stable number from the world's content, so a changed world gets a new one. */
export function exportRevision(world: WorldDef): number {
  const digest = createHash('sha256').update(JSON.stringify(world)).digest('hex');
  // 48 bits stay well inside the 2^53 - 1 limit of the revision.
  return Number.parseInt(digest.slice(0, 12), 16);
}

function inScope(zone: ZoneDef | undefined, scope: ExportScope): boolean {
  return zone !== undefined && (scope.private || !zone.codexHidden);
}

/** Lookups made once per export, so that a world of 20,000 rooms exports in linear time. */
class WorldIndex {
  readonly roomsByZone = new Map<number, RoomDef[]>();
  /** Mobile vnum to the rooms whose resets load it. */
  readonly loadRooms = new Map<number, number[]>();
  /** Item vnum to how one gets it. */
  readonly sources = new Map<number, JsonObject[]>();
  private readonly mobs = new Map<number, MobDef>();

  constructor(readonly world: WorldDef) {
    const add = <K, V>(map: Map<K, V[]>, key: K, value: V) => {
      const list = map.get(key);
      if (list) list.push(value);
      else map.set(key, [value]);
    };
    for (const mob of world.mobs) {
      this.mobs.set(mob.vnum, mob);
      for (const vnum of mob.wears ?? []) add(this.sources, vnum, { how: 'worn', vnum: mob.vnum });
      for (const vnum of mob.carries ?? []) add(this.sources, vnum, { how: 'carried', vnum: mob.vnum });
    }
    for (const item of world.items) {
      for (const vnum of item.contains ?? []) add(this.sources, vnum, { how: 'inside', vnum: item.vnum });
    }
    for (const shop of world.shops) {
      for (const vnum of shop.sells) add(this.sources, vnum, { how: 'shop', vnum: shop.keeper });
    }
    for (const room of world.rooms) {
      add(this.roomsByZone, room.zone, room);
      for (const vnum of room.items ?? []) add(this.sources, vnum, { how: 'room', vnum: room.vnum });
      for (const vnum of new Set(room.mobs ?? [])) add(this.loadRooms, vnum, room.vnum);
    }
  }

  mob(vnum: number): MobDef | undefined {
    return this.mobs.get(vnum);
  }

  zoneOf(vnum: number): ZoneDef | undefined {
    return this.world.zones.find((zone) => vnum >= zone.low && vnum <= zone.high);
  }
}

/** A zone's forged-loot rule, the chance in tenths of a percent; none when its mobiles drop no forged gear. */
export type ZoneForgeLookup = (zone: number) => { theme: string; chance: number; cap: string } | null;

const noForge: ZoneForgeLookup = () => null;

const bossEntry = (mob: MobDef): JsonObject => ({ vnum: mob.vnum, name: mob.name, level: mob.level });

/** The mobiles the zone's rooms load, each copy counted, so that the level average weighs by numbers. */
function loadedMobs(index: WorldIndex, zone: ZoneDef): MobDef[] {
  return (index.roomsByZone.get(zone.vnum) ?? [])
    .flatMap((room) => room.mobs ?? [])
    .map((vnum) => index.mob(vnum))
    .filter((mob): mob is MobDef => mob !== undefined);
}

/** The bosses the game suggests for the world map: the boss mobiles its rooms load. */
function suggestedBosses(mobs: readonly MobDef[]): JsonObject[] {
  return [...new Set(mobs.filter((mob) => mob.boss))].map(bossEntry);
}

function zoneInfo(index: WorldIndex, zone: ZoneDef, forgeOf: ZoneForgeLookup): JsonObject {
  const mobs = loadedMobs(index, zone);
  const chosen = zone.bosses?.flatMap((vnum) => index.mob(vnum) ?? []);
  const info: JsonObject = {
    town: zone.town ?? false,
    about: zone.about,
    place: zone.place ?? 'world',
    bosses: chosen ? chosen.map(bossEntry) : suggestedBosses(mobs),
  };
  if (zone.artwork) info['artwork'] = zone.artwork;
  if (zone.artworkLayout) info['artworkLayout'] = { ...zone.artworkLayout };
  if (zone.position) info['position'] = [...zone.position];
  if (!zone.town && mobs.length > 0) {
    const levels = mobs.map((mob) => mob.level);
    const low = Math.min(...levels);
    const high = Math.max(...levels);
    info['levels'] = [low, high];
    info['averageLevel'] = Math.round(levels.reduce((a, b) => a + b, 0) / levels.length);
    info['minLevel'] = low;
    info['maxLevel'] = high;
  }
  if (!zone.town && zone.levelOverride) info['levelOverride'] = [...zone.levelOverride];
  const rule = zone.forgeShown ? forgeOf(zone.vnum) : null;
  // Players read the chance in percent per kill; the game keeps it in tenths.
  if (rule) info['forge'] = { theme: rule.theme, chance: rule.chance / 10, cap: rule.cap };
  return info;
}

/**
 * One zone of `world` as the world map describes it to players, with the bosses the game would name by
 * itself; none when the world has no such zone.
 */
export function describeZone(
  world: WorldDef,
  vnum: number,
  forgeOf: ZoneForgeLookup,
): { info: JsonObject; suggested: JsonObject[] } | undefined {
  const zone = world.zones.find((each) => each.vnum === vnum);
  if (!zone) return undefined;
  const index = new WorldIndex(world);
  return { info: zoneInfo(index, zone, forgeOf), suggested: suggestedBosses(loadedMobs(index, zone)) };
}

function worldFile(index: WorldIndex, scope: ExportScope, forgeOf: ZoneForgeLookup): JsonObject {
  const world = index.world;
  const zones = world.zones.filter((zone) => inScope(zone, scope));
  const zoneIndex = new Map(zones.map((zone, index) => [zone.vnum, index]));
  const rooms: JsonValue[] = [];
  // An exit into a room left out of this export is left out too, so the public map shows no way into a hidden zone.
  const exported = new Set(world.rooms.filter((room) => zoneIndex.has(room.zone)).map((room) => room.vnum));
  for (const room of world.rooms) {
    const index = zoneIndex.get(room.zone);
    if (index === undefined) continue;
    const exits = room.exits
      .filter((exit) => exported.has(exit.to))
      .map((exit) => [exit.dir, exit.to, exit.door ? 1 : 0, exit.door?.key ?? -1, exit.door?.keyword ?? '']);
    rooms.push([
      room.vnum,
      room.name,
      index,
      sectors.indexOf(room.sector),
      room.flags ?? [],
      room.x,
      room.y,
      room.floor,
      exits,
      0,
      room.deathtrap ?? false,
    ]);
  }
  return {
    rooms,
    zones: zones.map((zone) => ({
      vnum: zone.vnum,
      name: zone.name,
      floors: [...new Set((index.roomsByZone.get(zone.vnum) ?? []).map((r) => r.floor))].sort(
        (a, b) => a - b,
      ),
      info: zoneInfo(index, zone, forgeOf),
    })),
    sectors: [...sectors],
  };
}

function libraryFiles(index: WorldIndex, scope: ExportScope): Record<string, JsonValue> {
  const world = index.world;
  const visible = (vnum: number) => inScope(index.zoneOf(vnum), scope);
  const items = world.items.filter((item) => visible(item.vnum));
  const mobs = world.mobs.filter((mob) => visible(mob.vnum));
  return {
    'items.json': items.map((item) => ({
      vnum: item.vnum,
      name: item.name,
      keywords: item.keywords,
      type: item.type,
      wear: item.wear,
      level: item.level,
      values: item.values,
      flags: item.flags ?? [],
      flags2: [],
      applies: (item.applies ?? []).map((a) => ({ stat: a.stat, by: a.by })),
      spells: item.spells ?? [],
      weight: item.weight,
      cost: item.cost,
      rent: item.rent ?? Math.ceil(item.cost / 10),
      zone: index.zoneOf(item.vnum)?.vnum ?? 0,
      sources: (index.sources.get(item.vnum) ?? []).filter((source) => visible(Number(source['vnum']))),
    })),
    'mobs.json': mobs.map((mob) => ({
      vnum: mob.vnum,
      name: mob.name,
      keywords: mob.keywords,
      level: mob.level,
      zone: index.zoneOf(mob.vnum)?.vnum ?? 0,
      hit_dice: mob.hitDice,
      damage_dice: mob.damageDice,
      armor: mob.armor,
      hitroll: mob.hitroll,
      alignment: mob.alignment,
      gold: mob.gold,
      exp: mob.exp,
      flags: mob.flags,
      rooms: index.loadRooms.get(mob.vnum) ?? [],
      ...(mob.hiddenTreasure ? { mythic_hint: true } : {}),
    })),
    'zones.json': world.zones
      .filter((zone) => inScope(zone, scope))
      .map((zone) => ({ vnum: zone.vnum, name: zone.name, low: zone.low, high: zone.high })),
    'shops.json': world.shops
      .filter((shop) => visible(shop.room))
      .map((shop) => ({ keeper: shop.keeper, room: shop.room, sells: shop.sells })),
    'places.json': world.rooms.flatMap((room) =>
      room.place && visible(room.vnum)
        ? [{ room: room.vnum, kind: room.place.kind, label: room.place.label }]
        : [],
    ),
  };
}

/** Builds every export file of a world; the texts are what the game serves, byte for byte. */
export function buildExport(
  world: WorldDef,
  scope: ExportScope,
  built = exportRevision(world),
  forgeOf: ZoneForgeLookup = noForge,
): ExportFiles {
  const index = new WorldIndex(world);
  const values: Record<string, JsonValue> = {
    'meta.json': { built },
    'world.json': worldFile(index, scope, forgeOf),
    ...libraryFiles(index, scope),
    'class-guides.json': classGuides(),
  };
  return new Map(Object.entries(values).map(([name, value]) => [name, JSON.stringify(value)]));
}

/** The public and private exports of one world, sharing one revision. */
export interface ExportCatalog {
  readonly built: number;
  readonly public: ExportFiles;
  readonly private: ExportFiles;
}

export function buildCatalog(
  world: WorldDef,
  built = exportRevision(world),
  forgeOf: ZoneForgeLookup = noForge,
): ExportCatalog {
  return {
    built,
    public: buildExport(world, { private: false }, built, forgeOf),
    private: buildExport(world, { private: true }, built, forgeOf),
  };
}
