/**
 * The rules of a room's exits and motion as the room form edits them: whether an exit is matched by one coming
 * back, how an edit is merged into the exit list, the door box and the moving-room flag.
 */
import type { RoomExit, RoomMotion, RoomRecord } from '../model/prototypeRecord';
import { directionNames, reverseDir } from '../../session/directions';

export type ExitPairing =
  'No exit' | 'Checking reciprocal…' | 'One-way' | 'Asymmetric' | 'Door/key mismatch' | 'Two-way matched';

const DOOR_FLAGS = ['IS-DOOR', 'ISDOOR', 'DOOR'];

/** The exit of `destination` that leads back the opposite way of `exit`, whichever room it reaches. */
export function oppositeExit(exit: RoomExit, destination: RoomRecord): RoomExit | undefined {
  const index = directionNames.indexOf(exit.dir.toLowerCase());
  if (index < 0) return undefined;
  const back = directionNames[reverseDir[index]];
  return destination.exits.find((other) => other.dir.toLowerCase() === back);
}

/** The exit of `destination` that leads back into `room` the opposite way, when there is one. */
export function reciprocalExit(room: number, exit: RoomExit, destination: RoomRecord): RoomExit | undefined {
  const back = oppositeExit(exit, destination);
  return back?.to === room ? back : undefined;
}

const sameDoor = (a: RoomExit, b: RoomExit) =>
  a.key === b.key &&
  (a.resetState ?? null) === (b.resetState ?? null) &&
  new Set(a.door).size === new Set(b.door).size &&
  a.door.every((flag) => b.door.includes(flag));

/**
 * How an exit of `room` pairs with its destination; `destination` is undefined while it is being read and
 * null when it could not be read.
 */
export function exitPairing(
  room: number,
  exit: RoomExit | undefined,
  destination: RoomRecord | null | undefined,
): ExitPairing {
  if (!exit || exit.to === -1) return 'No exit';
  if (destination === undefined) return 'Checking reciprocal…';
  const back = destination && oppositeExit(exit, destination);
  if (!back) return 'One-way';
  if (back.to !== room) return 'Asymmetric';
  return sameDoor(exit, back) ? 'Two-way matched' : 'Door/key mismatch';
}

/** The status line under the exit buttons. */
export const exitStatus = (dir: string, pairing: ExitPairing, destinationName?: string): string =>
  `${dir} · ${pairing}${destinationName ? ` · ${destinationName}` : ''}`;

/** The label of a direction's button. */
export const exitButtonText = (dir: string, exit: RoomExit | undefined): string =>
  `${dir} ${exit && exit.to !== -1 ? `#${exit.to}` : 'No exit'}`;

/** What a direction without an exit shows, and what a new exit starts from. */
export const blankExit = (dir: string): RoomExit => ({
  dir,
  to: -1,
  key: -1,
  keywords: '',
  door: [],
  description: '',
  resetState: null,
});

/** The exits with `change` applied to the exit of `dir`, created when absent, in the order of `dirs`. */
export function withExitChange(
  exits: readonly RoomExit[],
  dir: string,
  change: Partial<RoomExit>,
  dirs: readonly string[],
): RoomExit[] {
  const changed = { ...blankExit(dir), ...exitOf(exits, dir), ...change, dir };
  const order = (exit: RoomExit) => {
    const index = dirs.indexOf(exit.dir);
    return index < 0 ? dirs.length : index;
  };
  return [...exits.filter((exit) => exit.dir !== dir), changed].sort((a, b) => order(a) - order(b));
}

/** The exit of `dir` in the list, when the room has one. */
export const exitOf = (exits: readonly RoomExit[], dir: string): RoomExit | undefined =>
  exits.find((exit) => exit.dir === dir);

/** The exits without the exit of `dir`: "Remove exit" takes it out of the draft, and Save removes it. */
export const withoutExit = (exits: readonly RoomExit[], dir: string): RoomExit[] =>
  exits.filter((exit) => exit.dir !== dir);

/**
 * Whether "Sync door, key and reset to reciprocal" can act: only when the destination, once read, has the
 * exit that leads back into this room.
 */
export const canSyncReciprocal = (
  room: number,
  exit: RoomExit | undefined,
  destination: RoomRecord | null | undefined,
) =>
  exit !== undefined &&
  exit.to >= 0 &&
  !!destination &&
  reciprocalExit(room, exit, destination) !== undefined;

export const hasDoor = (exit: RoomExit): boolean => exit.door.some((flag) => DOOR_FLAGS.includes(flag));

/** The change that checks or clears "Has door"; a cleared door keeps no key and no reset. */
export function doorChange(exit: RoomExit, on: boolean): Partial<RoomExit> {
  if (on) return { door: hasDoor(exit) ? exit.door : [...exit.door, 'IS-DOOR'] };
  return { door: exit.door.filter((flag) => !DOOR_FLAGS.includes(flag)), resetState: null, key: -1 };
}

/** The door's boot state choices, by stored value. */
export const doorStates: readonly [state: RoomExit['resetState'], label: string][] = [
  [null, 'No D reset'],
  [0, 'Open'],
  [1, 'Closed'],
  [2, 'Closed and locked'],
];

/** What the motion fields show for a room without motion. */
export const stillMotion: RoomMotion = {
  destination: 0,
  interval: 15,
  ignoreFly: false,
  ignoreBoat: false,
  text: '',
};

/** The room with its whole motion stored; a current with a destination marks the room "MOVING". */
export function withMotion(room: RoomRecord, motion: RoomMotion): RoomRecord {
  const flags = room.flags.filter((flag) => flag !== 'MOVING');
  return { ...room, motion, flags: motion.destination > 0 ? [...flags, 'MOVING'] : flags };
}
