/**
 * The route walker: one direction at a time, opening closed doors on the way, waiting for the game to report
 * the next room, and stopping with a plain reason when anything goes wrong. Its commands are the client's
 * own: they are queued but neither expanded by aliases nor counted as typing.
 */
import { directionNames, directionShort } from '../session/directions';
import { routeRooms, type Route } from './routes';
import type { World } from './world';

export const WALK_STOPPED = 'the walk was stopped';
export const DEATHTRAP_DATA_MISSING =
  'Refresh the map from an updated game export before walking: deathtrap data is missing.';
const stopped = (reason: string) => `the walk stopped: ${reason}`;
export const WALK_NO_ROUTE = stopped('no route');
export const WALK_ENTERS_DEATHTRAP = stopped('the route enters a deathtrap');
export const WALK_DATA_MISSING = stopped(DEATHTRAP_DATA_MISSING);
export const WALK_NOT_IN_GAME = stopped('not in the game');
export const WALK_OFF_ROUTE = stopped('off the route');
export const WALK_NEXT_DEATHTRAP = stopped('the next room is a deathtrap');
export const walkDoorLocked = (door: string, dir: string) => stopped(`the ${door} to the ${dir} is locked`);
export const walkDoorStuck = (door: string, dir: string) =>
  stopped(`the ${door} to the ${dir} would not open`);
export const walkBlocked = (dir: string) => stopped(`could not go ${dir}`);

/** How long the walker waits for each command to take effect. */
export const STEP_TIMEOUT_MS = 6000;

/** What the walker needs of a character's session. */
export interface WalkingSession {
  readonly data: {
    readonly state: string;
    readonly room: Readonly<Record<string, unknown>> | null;
  };
  onData(listener: () => void): () => void;
  /** Sends the client's own commands: queued, not expanded, not typing. */
  sendLines(lines: readonly string[]): void;
}

export interface WalkHandle {
  stop(): void;
}

function currentRoom(session: WalkingSession): number | undefined {
  const num = session.data.room?.num;
  return typeof num === 'number' && Number.isInteger(num) ? num : undefined;
}

function doorState(session: WalkingSession, short: string): unknown {
  const doors = session.data.room?.doors;
  return typeof doors === 'object' && doors !== null ? (doors as Record<string, unknown>)[short] : undefined;
}

/** Starts walking at once; `onEnd` is called exactly once, with "" on arrival or the reason it stopped. */
export function walkRoute(
  session: WalkingSession,
  world: World,
  route: Route,
  onEnd: (text: string) => void,
): WalkHandle {
  const start = currentRoom(session);
  const expected = start === undefined ? [] : routeRooms(world, start, route);
  let position = 0;
  let pendingDoor: string | undefined;
  let timer: ReturnType<typeof setTimeout> | undefined;
  let ended = false;

  const end = (text: string) => {
    if (ended) return;
    ended = true;
    clearTimeout(timer);
    off();
    onEnd(text);
  };

  const send = (command: string, failure: string) => {
    clearTimeout(timer);
    session.sendLines([command]);
    timer = setTimeout(() => end(failure), STEP_TIMEOUT_MS);
  };

  const step = () => {
    if (ended) return;
    if (position === route.length) return end('');
    const here = currentRoom(session);
    if (session.data.state !== 'connected' || here === undefined) return end(WALK_NOT_IN_GAME);
    if (here !== expected[position]) return end(WALK_OFF_ROUTE);
    const dir = route[position] as number;
    const name = directionNames[dir] as string;
    const short = directionShort[dir] as string;
    const exit = world.rooms.get(here)?.exits.find((e) => e.dir === dir);
    const target = exit && world.rooms.get(exit.to);
    if (!exit || !target) return end(WALK_NO_ROUTE);
    if (target.deathtrap === null) return end(WALK_DATA_MISSING);
    if (target.deathtrap) return end(WALK_NEXT_DEATHTRAP);
    const door = exit.keyword || 'door';
    const state = doorState(session, short);
    if (state === 'locked') return end(walkDoorLocked(door, name));
    if (state === 'closed') {
      pendingDoor = short;
      send(`open ${door} ${name}`, walkDoorStuck(door, name));
    } else send(name, walkBlocked(name));
  };

  const changed = () => {
    if (ended) return;
    const here = currentRoom(session);
    if (here !== undefined && here === expected[position + 1]) {
      position += 1;
      pendingDoor = undefined;
      return step();
    }
    if (pendingDoor === undefined) return;
    if (here === expected[position] && doorState(session, pendingDoor) === 'closed') return;
    pendingDoor = undefined;
    step();
  };

  const off = session.onData(changed);
  if (start === undefined || session.data.state !== 'connected') end(WALK_NOT_IN_GAME);
  else if (expected.length !== route.length + 1) end(WALK_NO_ROUTE);
  else if (expected.slice(1).some((vnum) => world.rooms.get(vnum)?.deathtrap === true))
    end(WALK_ENTERS_DEATHTRAP);
  else if (expected.some((vnum) => (world.rooms.get(vnum)?.deathtrap ?? null) === null))
    end(WALK_DATA_MISSING);
  else step();
  return { stop: () => end(WALK_STOPPED) };
}
