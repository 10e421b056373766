/**
 * The world export ("world.json") read into the `World` record: rooms with their exits, rooms by zone,
 * zones with their information, and sector names. Every room and exit tuple and every zone object is
 * checked, so a malformed export fails its load with one sentence instead of breaking a map later.
 */
import { isObject, isWhole, malformed } from './exportChecks';
import { parseZoneInfo, type ZoneInfo } from './zoneInfo';

export interface WorldExit {
  readonly dir: number;
  readonly to: number;
  readonly door: boolean;
  /** Empty when none. */
  readonly keyword: string;
}

export interface WorldRoom {
  readonly vnum: number;
  readonly name: string;
  readonly zone: number;
  readonly sector: number;
  readonly x: number;
  readonly y: number;
  readonly floor: number;
  /** Null when the export does not say. */
  readonly deathtrap: boolean | null;
  readonly exits: readonly WorldExit[];
}

export interface WorldZone {
  readonly index: number;
  readonly vnum: number;
  readonly name: string;
  readonly floors: readonly number[];
  readonly info: ZoneInfo | null;
}

export interface World {
  readonly rooms: ReadonlyMap<number, WorldRoom>;
  readonly byZone: ReadonlyMap<number, readonly WorldRoom[]>;
  readonly zones: readonly WorldZone[];
  readonly sectors: readonly string[];
  readonly built: number;
  readonly showHidden: boolean;
  readonly cacheable?: boolean;
  readonly contentRevision?: string;
  readonly offline?: true;
}

const FILE = 'world.json';
const isNumber = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value);

function parseExit(value: unknown, where: () => string): WorldExit {
  if (!Array.isArray(value) || !isWhole(value[0]) || value[0] < 0 || value[0] > 9 || !isWhole(value[1]))
    throw malformed(FILE, `${where()} has an invalid exit`);
  const keyword = value[4];
  return {
    dir: value[0],
    to: value[1],
    door: value.length > 2 && Number(value[2]) > 0,
    keyword: keyword === undefined || keyword === null ? '' : String(keyword),
  };
}

function parseRoom(value: unknown, position: number, zoneCount: number): WorldRoom {
  const where = () => `room ${position + 1}`;
  if (!Array.isArray(value)) throw malformed(FILE, `${where()} is not a list`);
  const [vnum, name, zone, sector, , x, y, floor, exits, , deathtrap] = value as unknown[];
  const valid =
    isWhole(vnum) &&
    typeof name === 'string' &&
    isWhole(zone) &&
    zone >= 0 &&
    zone < zoneCount &&
    isWhole(sector) &&
    isNumber(x) &&
    isNumber(y) &&
    isNumber(floor) &&
    Array.isArray(exits);
  if (!valid)
    throw malformed(FILE, `${where()} has an invalid number, name, zone, sector, place or exit list`);
  return {
    vnum,
    name,
    zone,
    sector,
    x,
    y,
    floor,
    deathtrap: typeof deathtrap === 'boolean' ? deathtrap : null,
    exits: exits.map((exit) => parseExit(exit, () => `room ${vnum}`)),
  };
}

function parseZone(value: unknown, index: number): WorldZone {
  const floors = isObject(value) ? (value.floors ?? [0]) : undefined;
  if (
    !isObject(value) ||
    !isWhole(value.vnum) ||
    typeof value.name !== 'string' ||
    !Array.isArray(floors) ||
    !floors.every(isWhole)
  )
    throw malformed(FILE, `zone ${index + 1} has an invalid number, name or floor list`);
  return { index, vnum: value.vnum, name: value.name, floors, info: parseZoneInfo(value.info) };
}

/** The `World` of a parsed "world.json" object whose `rooms` and `zones` are lists. */
export function parseWorld(
  raw: Readonly<Record<string, unknown>>,
  built: number,
  showHidden: boolean,
): World {
  const zoneList = raw.zones as readonly unknown[];
  const zones = zoneList.map(parseZone);
  const sectors = raw.sectors === undefined ? [] : raw.sectors;
  if (!Array.isArray(sectors) || !sectors.every((name) => typeof name === 'string'))
    throw malformed(FILE, 'the sector list is not a list of names');
  const parsed = (raw.rooms as readonly unknown[]).map((tuple, position) =>
    parseRoom(tuple, position, zones.length),
  );
  const rooms = new Map<number, WorldRoom>();
  for (const room of parsed) {
    // A repeated room number keeps the later room, in its place.
    rooms.delete(room.vnum);
    rooms.set(room.vnum, room);
  }
  const byZone = new Map<number, WorldRoom[]>();
  for (const room of parsed) {
    if (rooms.get(room.vnum) !== room) continue;
    const list = byZone.get(room.zone);
    if (list) list.push(room);
    else byZone.set(room.zone, [room]);
  }
  return { rooms, byZone, zones, sectors: sectors as string[], built, showHidden };
}
