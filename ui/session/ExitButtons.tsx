/**
 * The room's exits as buttons, for the narrow-screen play view where typing a direction is slow.
 */
import './GameTextView.css';
import { directionNames, directionShort } from '../map/directions';
import type { SessionData } from './sessionData';
import { useSessionData, type DataSource } from './viewHooks';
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

/** What the exit buttons need of a session. */
export interface MovingSession extends DataSource {
  send(text: string): void;
}

/** A row of buttons, one per exit, shown while a logged-in character stands in a room with exits. */
export function ExitButtons({ session }: { readonly session: MovingSession }) {
  const data = useSessionData(session);
  const exits = roomExits(data.room);
  if (data.status === null || exits.length === 0) return null;
  const usable = data.state === 'connected' && !data.passwordPrompt;
  return (
    <div className="mobile-exits" role="group" aria-label="Room exits">
      {exits.map((exit) => (
        <button
          key={exit.short}
          type="button"
          disabled={!usable}
          aria-label={`Move ${exit.long}`}
          onClick={() => {
            // The room may have changed since the buttons were drawn.
            if (roomExits(session.data.room).some((now) => now.short === exit.short))
              session.send(exit.short);
          }}
        >
          {exit.short.toUpperCase()}
        </button>
      ))}
    </div>
  );
}
