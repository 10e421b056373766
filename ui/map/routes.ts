/**
 * Safe routes: the fewest steps from one room to another that never enter a room whose deathtrap data is
 * missing or set, and the texts and commands made from a route.
 */
import { directionNames, directionShort, reverseDir } from './directions';
import type { World, WorldExit, WorldRoom } from './world';

/** A route is a list of direction indexes. */
export type Route = readonly number[];

/** Only a room the export marks as no deathtrap is safe; unknown counts as unsafe. */
export const isSafeRoom = (room: WorldRoom | undefined): room is WorldRoom => room?.deathtrap === false;

const firstExit = (room: WorldRoom, dir: number): WorldExit | undefined =>
  room.exits.find((exit) => exit.dir === dir);

/** The shortest safe route, [] when from is to, null when there is none. */
export function findSafeRoute(world: World, from: number, to: number): number[] | null {
  if (from === to) return [];
  const start = world.rooms.get(from);
  if (!start || start.deathtrap === null || !isSafeRoom(world.rooms.get(to))) return null;
  // Breadth-first over room numbers; each room remembers the room and exit it was reached by.
  const cameFrom = new Map<number, { from: number; dir: number }>([[from, { from, dir: -1 }]]);
  const queue: WorldRoom[] = [start];
  for (let head = 0; head < queue.length; head++) {
    const room = queue[head] as WorldRoom;
    let directionsSeen = 0;
    for (const exit of room.exits) {
      // Only the first exit of a direction can be walked: "east" takes the game's first east exit.
      const bit = 1 << exit.dir;
      if (directionsSeen & bit) continue;
      directionsSeen |= bit;
      if (cameFrom.has(exit.to)) continue;
      const next = world.rooms.get(exit.to);
      if (!isSafeRoom(next)) continue;
      cameFrom.set(exit.to, { from: room.vnum, dir: exit.dir });
      if (exit.to === to) {
        const route: number[] = [];
        for (let at = to; at !== from;) {
          const step = cameFrom.get(at) as { from: number; dir: number };
          route.push(step.dir);
          at = step.from;
        }
        return route.reverse();
      }
      queue.push(next);
    }
  }
  return null;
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
