/**
 * The room's exits as buttons, for the narrow-screen play view where typing a direction is slow.
 */
import './GameTextView.css';
import { roomExits } from './roomExits';
import { useSessionData, type DataSource } from './viewHooks';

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
