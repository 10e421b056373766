/**
 * The world export ("world.json") read into the `World` record: rooms with their exits, rooms by zone,
 * zones with their information, and sector names. Every room and exit tuple and every zone object is
 * checked, so a malformed export fails its load with one sentence instead of breaking a map later.
 */
import { malformed } from './exportChecks';
import { isJsonRecord, isWhole } from '../common/jsonShape';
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
  /** Why the newest "world.json" was refused, when this is the stored copy shown in its place. */
  readonly refused?: string;
}

const FILE = 'world.json';
const isNumber = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value);

function parseExit(value: unknown, vnum: number): WorldExit {
  if (!Array.isArray(value)) throw malformed(FILE, `room ${vnum} has an invalid exit`);
  const dir: unknown = value[0];
  const to: unknown = value[1];
  if (!isWhole(dir) || dir < 0 || dir > 9 || !isWhole(to))
    throw malformed(FILE, `room ${vnum} has an invalid exit`);
  const keyword: unknown = value[4];
  return {
    dir,
    to,
    door: value.length > 2 && Number(value[2]) > 0,
    keyword: keyword === undefined || keyword === null ? '' : String(keyword),
  };
}

function parseRoom(value: unknown, position: number, zoneCount: number): WorldRoom {
  if (!Array.isArray(value)) throw malformed(FILE, `room ${position + 1} is not a list`);
  const vnum: unknown = value[0];
  const name: unknown = value[1];
  const zone: unknown = value[2];
  const sector: unknown = value[3];
  const x: unknown = value[5];
  const y: unknown = value[6];
  const floor: unknown = value[7];
  const list: unknown = value[8];
  const deathtrap: unknown = value[10];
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
    Array.isArray(list);
  if (!valid)
    throw malformed(
      FILE,
      `room ${position + 1} has an invalid number, name, zone, sector, place or exit list`,
    );
  const exits = new Array<WorldExit>(list.length);
  for (let i = 0; i < list.length; i++) exits[i] = parseExit(list[i], vnum);
  return {
    vnum,
    name,
    zone,
    sector,
    x,
    y,
    floor,
    deathtrap: typeof deathtrap === 'boolean' ? deathtrap : null,
    exits,
  };
}

function parseZone(value: unknown, index: number): WorldZone {
  const floors = isJsonRecord(value) ? (value.floors ?? [0]) : undefined;
  if (
    !isJsonRecord(value) ||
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
