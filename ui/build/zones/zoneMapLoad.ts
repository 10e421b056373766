/**
 * Reads what the builders' zone map draws: the zone's room list, each room's live prototype one by one, and
 * the zone's reset commands. The map is the builder's own view of the zone, so it reads the builder requests
 * rather than the world export; a room that cannot be read keeps its error and the load goes on.
 */
import { get, listRows, NO_ZONE_SETTINGS, resets } from '../../session/builder/prototypeRequests';
import type { BuilderClient } from '../../session/builder/builderClient';
import { parsePrototypeRecord } from '../model/prototypeData';
import type { RoomRecord } from '../model/prototypeRecord';
import { resetRowOf, type ResetRow } from '../forms/resetPlacement';
import { zoneRowOf, type ZoneRow } from './zoneRow';

export const CHOOSE_ONE_ZONE = 'Choose one zone to see its map.';
export const ROOM_LIST_INVALID = 'The room list is incomplete or invalid.';
export const ROOM_INCOMPLETE = 'The engine did not return a complete room.';
export const MAP_LOADING_CANCELLED = 'Map loading cancelled.';

export interface ZoneMapRoom {
  vnum: number;
  name: string;
  room?: RoomRecord;
  error?: string;
  /** How many rows of the room list carry this number. */
  sourceRows: number;
}

export interface LoadedZoneMap {
  rooms: ZoneMapRoom[];
  resetRows: ResetRow[];
  /** The zone's settings, when the resets could be read. */
  head?: ZoneRow;
  resetError?: string;
  /** How many rows the room list returned. */
  sourceRows: number;
}

const isWhole = (value: unknown): value is number => Number.isSafeInteger(value);
const isText = (value: unknown): value is string => typeof value === 'string';
const isTextList = (value: unknown): boolean => Array.isArray(value) && value.every(isText);

/** Whether a reply is the whole room asked for: the map draws its name, exits, sector and flags. */
export function isCompleteRoom(data: unknown, vnum: number): boolean {
  if (typeof data !== 'object' || data === null) return false;
  const room = data as Record<string, unknown>;
  const exitOk = (exit: unknown) => {
    if (typeof exit !== 'object' || exit === null) return false;
    const { dir, to, door } = exit as Record<string, unknown>;
    return isText(dir) && isWhole(to) && isTextList(door);
  };
  return (
    room.kind === 'room' &&
    room.vnum === vnum &&
    isText(room.name) &&
    isText(room.description) &&
    isTextList(room.flags) &&
    isText(room.sector) &&
    Array.isArray(room.exits) &&
    room.exits.every(exitOk)
  );
}

function roomOf(data: unknown, vnum: number): RoomRecord | undefined {
  if (!isCompleteRoom(data, vnum)) return undefined;
  try {
    return parsePrototypeRecord(data) as RoomRecord;
  } catch {
    return undefined;
  }
}

/** A reset row with every field the zone tools show, or undefined for one that names no line or command. */
export function resetCommandRowOf(value: unknown): ResetRow | undefined {
  const row = resetRowOf(value);
  if (row === undefined) return undefined;
  const fields = value as Record<string, unknown>;
  const wholes = (['max', 'if', 'slot', 'dir', 'state'] as const).flatMap((key) =>
    isWhole(fields[key]) ? [[key, fields[key]]] : [],
  );
  const { toName, a } = fields;
  return {
    ...row,
    ...(isText(toName) && { toName }),
    ...(Object.fromEntries(wholes) as Partial<ResetRow>),
    ...(Array.isArray(a) && a.every(isWhole) && { a: [...a] }),
  };
}

/** The rooms of the list merged by number, in list order, the first name kept. */
function mergeRows(rows: readonly unknown[]): ZoneMapRoom[] {
  const byVnum = new Map<number, ZoneMapRoom>();
  for (const row of rows) {
    if (!Array.isArray(row) || !isWhole(row[0]) || !isText(row[1])) throw new Error(ROOM_LIST_INVALID);
    const known = byVnum.get(row[0]);
    if (known) known.sourceRows++;
    else byVnum.set(row[0], { vnum: row[0], name: row[1], sourceRows: 1 });
  }
  return [...byVnum.values()];
}

const message = (error: unknown) => (error instanceof Error ? error.message : String(error));

export async function loadZoneMap(
  client: BuilderClient,
  zone: number,
  signal: AbortSignal,
  progress: (done: number, total: number) => void,
): Promise<LoadedZoneMap> {
  if (!isWhole(zone) || zone < 0) throw new Error(CHOOSE_ONE_ZONE);
  const stopIfAborted = () => {
    if (signal.aborted) throw new Error(MAP_LOADING_CANCELLED);
  };
  // The signal is looked at before and after every request, so an abort while one runs wins over its answer.
  const checked = async <T>(request: () => Promise<T>): Promise<T> => {
    stopIfAborted();
    try {
      const result = await request();
      stopIfAborted();
      return result;
    } catch (error) {
      stopIfAborted();
      throw error;
    }
  };
  const listed = await checked(() => listRows(client, 'room', zone));
  const rooms = mergeRows(listed);
  progress(0, rooms.length);
  for (const [done, entry] of rooms.entries()) {
    try {
      const data = await checked(() => get(client, 'room', entry.vnum));
      const room = roomOf(data, entry.vnum);
      if (room) Object.assign(entry, { room, name: room.name });
      else entry.error = ROOM_INCOMPLETE;
    } catch (error) {
      stopIfAborted();
      entry.error = message(error);
    }
    progress(done + 1, rooms.length);
  }
  const map: LoadedZoneMap = { rooms, resetRows: [], sourceRows: listed.length };
  try {
    const read = await checked(() => resets(client, zone));
    map.resetRows = read.rows.flatMap((row) => resetCommandRowOf(row) ?? []);
    const head = zoneRowOf(read.head);
    if (head) map.head = head;
    else map.resetError = NO_ZONE_SETTINGS;
  } catch (error) {
    stopIfAborted();
    map.resetError = message(error);
  }
  return map;
}
