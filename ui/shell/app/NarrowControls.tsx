/** A narrow screen's controls under the toolbar: which character is played, and which view shows. */
import type { CharacterWindow } from './characterWindows';
import type { NarrowView } from './narrowScreen';

const viewButtons: readonly { readonly view: NarrowView; readonly label: string }[] = [
  { view: 'play', label: 'Play' },
  { view: 'map', label: 'Map' },
  { view: 'party', label: 'Party' },
  { view: 'room', label: 'Room' },
  { view: 'meters', label: 'Meters' },
  { view: 'chat', label: 'Chat' },
];

/** The views that live in the side panel, unavailable while the frames have their own window. */
const panelViews: readonly NarrowView[] = ['map', 'party', 'room', 'meters'];

export interface NarrowControlsProps {
  readonly windows: readonly CharacterWindow[];
  readonly activeId: string | null;
  readonly masterId: string | null;
  readonly names: ReadonlyMap<string, string>;
  /** Screen-reader mode has its own character selection. */
  readonly screenReader: boolean;
  readonly view: NarrowView;
  readonly framesPoppedOut: boolean;
  readonly chatPoppedOut: boolean;
  readonly onCharacter: (id: string) => void;
  readonly onView: (view: NarrowView) => void;
}

export function NarrowControls(props: NarrowControlsProps) {
  const nameOf = (window: CharacterWindow) => props.names.get(window.id) || window.id;
  const disabled = (view: NarrowView) =>
    (props.framesPoppedOut && panelViews.includes(view)) || (props.chatPoppedOut && view === 'chat');
  return (
    <div className="mobile-controls">
      {!props.screenReader && (
        <label className="mobile-character">
          <span>Character</span>
          <select
            aria-label="Active character"
            value={props.activeId ?? ''}
            onChange={(event) => props.onCharacter(event.target.value)}
          >
            {props.windows.map((window) => (
              <option key={window.id} value={window.id}>
                {nameOf(window)}
                {window.id === props.masterId && ' · Master'}
              </option>
            ))}
          </select>
        </label>
      )}
      <div className="mobile-views" role="group" aria-label="Client views">
        {viewButtons.map(({ view, label }) => (
          <button
            key={view}
            type="button"
            aria-pressed={props.view === view}
            disabled={disabled(view)}
            onClick={() => props.onView(view)}
          >
            {label}
          </button>
        ))}
      </div>
    </div>
  );
}
