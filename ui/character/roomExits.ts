/**
 * The ways out of a room as the game reports them in "Room.Info", in the order of a compass.
 */
import { directionNames, directionShort } from '../session/directions';
import type { SessionData } from '../session/sessionData';
import { isJsonRecord } from '../common/jsonShape';

/** One way out of a room. */
export interface RoomExit {
  /** "n", "ne", … "u", "d". */
  readonly short: string;
  /** "north", "northeast", … */
  readonly long: string;
}

// The order of a compass, then up and down.
const EXIT_ORDER: readonly RoomExit[] = ['n', 'ne', 'e', 'se', 's', 'sw', 'w', 'nw', 'u', 'd'].map(
  (short) => ({
    short,
    long: directionNames[directionShort.indexOf(short)],
  }),
);

/**
 * The exits of a "Room.Info" record in compass order: the keys of its `exits` (short or long names, any
 * case) that lead to a room number, a whole number of 0 or more.
 */
export function roomExits(room: SessionData['room']): RoomExit[] {
  const exits = room?.exits;
  if (!isJsonRecord(exits)) return [];
  const present = new Set(
    Object.entries(exits)
      .filter(([, to]) => typeof to === 'number' && Number.isInteger(to) && to >= 0)
      .map(([direction]) => direction.toLowerCase()),
  );
  return EXIT_ORDER.filter((exit) => present.has(exit.short) || present.has(exit.long));
}
