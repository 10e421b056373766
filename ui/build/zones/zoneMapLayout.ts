/**
 * Where the builders' zone map puts each room: worked out from the rooms' exits alone, breadth first from the
 * first room of each group, one grid step per exit. The positions are the diagram's own and never touch the
 * world; two rooms that want one place are set side by side, and the later one says it was moved.
 */
import type { ResetRow } from '../forms/resetPlacement';
import type { ZoneMapRoom } from './zoneMapLoad';

export interface DiagramPoint {
  vnum: number;
  x: number;
  y: number;
  layer: number;
  /** The point was moved off the place its exit wanted. */
  displaced: boolean;
}

export interface DiagramEdge {
  from: number;
  to: number;
  /** The exit's direction as the room gives it. */
  direction: string;
  door: string[];
  /** The target is not a room of this zone's list. */
  external: boolean;
}

type Vector = readonly [x: number, y: number, layer: number];

const directionVectors: ReadonlyMap<string, Vector> = new Map([
  ['north', [0, -1, 0]],
  ['east', [1, 0, 0]],
  ['south', [0, 1, 0]],
  ['west', [-1, 0, 0]],
  ['up', [0, 0, 1]],
  ['down', [0, 0, -1]],
  ['northeast', [1, -1, 0]],
  ['southeast', [1, 1, 0]],
  ['southwest', [-1, 1, 0]],
  ['northwest', [-1, -1, 0]],
]);

/** The step of a direction written any way a game writes it ("North-East", "north_east"); none when unknown. */
export const directionVector = (direction: string): Vector | undefined =>
  directionVectors.get(direction.toLowerCase().replace(/[\s_-]/g, ''));

/** Columns between the rightmost room placed and the first room of a group no exit reaches. */
const GROUP_GAP = 3;

export function layoutZoneMap(rooms: readonly ZoneMapRoom[]): {
  points: DiagramPoint[];
  edges: DiagramEdge[];
} {
  const listed = new Set(rooms.map((entry) => entry.vnum));
  const byVnum = new Map(rooms.map((entry) => [entry.vnum, entry]));
  const placed = new Map<number, DiagramPoint>();
  const taken = new Set<string>();
  let rightmost = -Infinity;
  const place = (vnum: number, x: number, y: number, layer: number): DiagramPoint => {
    let at = x;
    while (taken.has(`${at},${y},${layer}`)) at++;
    const point = { vnum, x: at, y, layer, displaced: at !== x };
    taken.add(`${at},${y},${layer}`);
    placed.set(vnum, point);
    rightmost = Math.max(rightmost, at);
    return point;
  };
  for (const entry of rooms) {
    if (placed.has(entry.vnum)) continue;
    const queue = [place(entry.vnum, placed.size === 0 ? 0 : rightmost + GROUP_GAP, 0, 0)];
    for (let next = queue.shift(); next !== undefined; next = queue.shift()) {
      const from = next;
      for (const exit of byVnum.get(from.vnum)?.room?.exits ?? []) {
        const step = directionVector(exit.dir);
        if (!step || !listed.has(exit.to) || placed.has(exit.to)) continue;
        queue.push(place(exit.to, from.x + step[0], from.y + step[1], from.layer + step[2]));
      }
    }
  }
  const edges = rooms.flatMap((entry) =>
    (entry.room?.exits ?? [])
      .filter((exit) => exit.to >= 0)
      .map((exit) => ({
        from: entry.vnum,
        to: exit.to,
        direction: exit.dir,
        door: [...exit.door],
        external: !listed.has(exit.to),
      })),
  );
  return { points: rooms.map((entry) => placed.get(entry.vnum) as DiagramPoint), edges };
}

const isMobLoad = (row: ResetRow) => row.c === 'M' || row.c === 'W';
const isObjectLoad = (row: ResetRow) => row.c === 'O' || row.c === 'X';

/** The mobiles and objects a room's own reset lines load into it, in list order. */
export function resetsForRoom(
  rows: readonly ResetRow[],
  room: number,
): { mobs: ResetRow[]; objects: ResetRow[] } {
  const here = rows.filter((row) => row.to === room);
  return { mobs: here.filter(isMobLoad), objects: here.filter(isObjectLoad) };
}
