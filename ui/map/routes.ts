/**
 * Safe routes: the fewest steps from one room to another that never enter a room whose deathtrap data is
 * missing or set, and the texts and commands made from a route.
 */
import { directionNames, directionShort, reverseDir } from '../session/directions';
import type { World, WorldExit, WorldRoom } from './world';

/** A route is a list of direction indexes. */
export type Route = readonly number[];

/** Only a room the export marks as no deathtrap is safe; unknown counts as unsafe. */
export const isSafeRoom = (room: WorldRoom | undefined): room is WorldRoom => room?.deathtrap === false;

const firstExit = (room: WorldRoom, dir: number): WorldExit | undefined =>
  room.exits.find((exit) => exit.dir === dir);

/**
 * A world's rooms as arrays for the route search, built once per world (worlds are never changed in place):
 * each room's walkable exits (the first of each direction) as target room indexes, -1 for a room the
 * world does not hold.
 */
interface RouteIndex {
  readonly byVnum: ReadonlyMap<number, number>;
  readonly safe: Uint8Array;
  readonly firstEdge: Int32Array;
  readonly edgeTo: Int32Array;
  readonly edgeDir: Uint8Array;
  /** Per room, the number of the search that last reached it; saves clearing between searches. */
  readonly reached: Uint32Array;
  readonly cameBy: Int32Array;
  readonly cameFrom: Int32Array;
  searches: number;
}

const routeIndexes = new WeakMap<World, RouteIndex>();

function routeIndex(world: World): RouteIndex {
  const cached = routeIndexes.get(world);
  if (cached) return cached;
  const rooms = [...world.rooms.values()];
  const byVnum = new Map(rooms.map((room, i) => [room.vnum, i]));
  const safe = new Uint8Array(rooms.length);
  const firstEdge = new Int32Array(rooms.length + 1);
  const to: number[] = [];
  const dirs: number[] = [];
  rooms.forEach((room, i) => {
    safe[i] = isSafeRoom(room) ? 1 : 0;
    firstEdge[i] = to.length;
    let directionsSeen = 0;
    for (const exit of room.exits) {
      // Only the first exit of a direction can be walked: "east" takes the game's first east exit.
      const bit = 1 << exit.dir;
      if (directionsSeen & bit) continue;
      directionsSeen |= bit;
      to.push(byVnum.get(exit.to) ?? -1);
      dirs.push(exit.dir);
    }
  });
  firstEdge[rooms.length] = to.length;
  const index: RouteIndex = {
    byVnum,
    safe,
    firstEdge,
    edgeTo: Int32Array.from(to),
    edgeDir: Uint8Array.from(dirs),
    reached: new Uint32Array(rooms.length),
    cameBy: new Int32Array(rooms.length),
    cameFrom: new Int32Array(rooms.length),
    searches: 0,
  };
  routeIndexes.set(world, index);
  return index;
}

/** The shortest safe route, [] when from is to, null when there is none. */
export function findSafeRoute(world: World, from: number, to: number): number[] | null {
  if (from === to) return [];
  const start = world.rooms.get(from);
  if (!start || start.deathtrap === null || !isSafeRoom(world.rooms.get(to))) return null;
  const index = routeIndex(world);
  const { safe, firstEdge, edgeTo, reached, cameBy, cameFrom } = index;
  const first = index.byVnum.get(from) as number;
  const goal = index.byVnum.get(to) as number;
  const search = (index.searches = (index.searches % 0xffffffff) + 1);
  if (search === 1) reached.fill(0);
  // Breadth-first: rooms in queue order, exits in list order; each room remembers the room and edge it was reached by.
  const queue = new Int32Array(reached.length);
  let tail = 0;
  queue[tail++] = first;
  reached[first] = search;
  for (let head = 0; head < tail; head++) {
    const room = queue[head] as number;
    for (let edge = firstEdge[room] as number, end = firstEdge[room + 1] as number; edge < end; edge++) {
      const next = edgeTo[edge] as number;
      if (next < 0 || reached[next] === search || !safe[next]) continue;
      reached[next] = search;
      cameBy[next] = edge;
      cameFrom[next] = room;
      if (next === goal) return readRoute(index, first, goal);
      queue[tail++] = next;
    }
  }
  return null;
}

function readRoute(index: RouteIndex, first: number, goal: number): number[] {
  const { edgeDir, cameBy, cameFrom } = index;
  const route: number[] = [];
  for (let at = goal; at !== first; at = cameFrom[at] as number)
    route.push(edgeDir[cameBy[at] as number] as number);
  return route.reverse();
}

/** The rooms a route visits from `start`, start included; shorter when an exit is missing on the way. */
export function routeRooms(world: World, start: number, route: Route): number[] {
  const rooms = [start];
  let at = start;
  for (const dir of route) {
    const room = world.rooms.get(at);
    const exit = room && firstExit(room, dir);
    if (!exit) break;
    at = exit.to;
    rooms.push(at);
  }
  return rooms;
}

/** Runs of one direction merged: north, north, north, east, south, south reads "3n e 2s". */
export function speedwalkText(route: Route): string {
  const runs: string[] = [];
  for (let i = 0; i < route.length;) {
    let j = i;
    while (route[j] === route[i]) j++;
    const short = directionShort[route[i] as number] ?? '?';
    runs.push(j - i > 1 ? `${j - i}${short}` : short);
    i = j;
  }
  return runs.join(' ');
}

/** The commands that walk the route, "open <direction>" before every door; null when it cannot be walked safely. */
export function routeCommands(world: World, start: number, route: Route | null | undefined): string[] | null {
  if (!route) return null;
  let room = world.rooms.get(start);
  if (!room || room.deathtrap === null) return null;
  const commands: string[] = [];
  for (const dir of route) {
    const short = Number.isInteger(dir) ? directionShort[dir] : undefined;
    const exit: WorldExit | undefined = short === undefined ? undefined : firstExit(room, dir);
    const next: WorldRoom | undefined = exit && world.rooms.get(exit.to);
    if (short === undefined || !exit || !isSafeRoom(next)) return null;
    if (exit.door) commands.push(`open ${directionNames[dir] as string}`);
    commands.push(short);
    room = next;
  }
  return commands;
}

/** Whether the exit's target room leads straight back by the reverse direction. */
export function hasReturnExit(world: World, room: WorldRoom, exit: WorldExit): boolean {
  const back = reverseDir[exit.dir];
  return world.rooms.get(exit.to)?.exits.some((e) => e.dir === back && e.to === room.vnum) ?? false;
}
