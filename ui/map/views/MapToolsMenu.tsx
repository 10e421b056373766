/** The Map window's "Map tools": whose map it is, following, the way back, and the view's switches. */
import { ToolsMenu } from '../../components/ToolsMenu';
import { statusName } from '../../session/sessionData';
import type { MapSession } from './mapSessions';
import { ShowHiddenCodex } from './ShowHiddenCodex';

export interface MapToolsMenuProps {
  readonly sessions: readonly MapSession[];
  readonly names: ReadonlyMap<string, string>;
  readonly characterId: string | null;
  readonly onCharacter: (id: string) => void;
  readonly follow: boolean;
  readonly onFollow: (on: boolean) => void;
  /** The character's name when "Back to" it is offered. */
  readonly backTo: string | null;
  readonly onBack: () => void;
  readonly builder: boolean;
  readonly keepGameFocused?: boolean;
  readonly onKeepGameFocused?: (on: boolean) => void;
}

export const sessionLabel = (session: MapSession, names: ReadonlyMap<string, string>) =>
  names.get(session.id) ?? statusName(session.data) ?? session.id;

export function MapToolsMenu(props: MapToolsMenuProps) {
  const { sessions, names, onKeepGameFocused } = props;
  return (
    <ToolsMenu label="Map tools">
      <label className="map-tool">
        Character
        {sessions.length === 0 ? (
          <span className="note">Read without a character</span>
        ) : (
          <select value={props.characterId ?? ''} onChange={(event) => props.onCharacter(event.target.value)}>
            {sessions.map((session) => (
              <option key={session.id} value={session.id}>
                {sessionLabel(session, names)}
              </option>
            ))}
          </select>
        )}
      </label>
      <label className="map-tool">
        <input
          type="checkbox"
          checked={props.follow}
          onChange={(event) => props.onFollow(event.target.checked)}
        />
        Follow character
      </label>
      {props.backTo !== null && (
        <button type="button" onClick={props.onBack}>
          Back to {props.backTo}
        </button>
      )}
      {props.builder && <ShowHiddenCodex />}
      {onKeepGameFocused && (
        <label className="map-tool" title="The map can still take focus when clicked.">
          <input
            type="checkbox"
            checked={props.keepGameFocused === true}
            onChange={(event) => onKeepGameFocused(event.target.checked)}
          />
          Keep game focused when opening map
        </label>
      )}
    </ToolsMenu>
  );
}
