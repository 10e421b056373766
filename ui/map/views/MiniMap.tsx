/**
 * The mini map: the few cells around the viewed character's room, in the side panel's map section or
 * filling a "room-map" pop-out. Immortals can click a room to go there.
 */
import './mapViews.css';
import { useState, type ReactNode } from 'react';
import { reasonSentence } from '../../common/reasonSentence';
import { statusName } from '../../session/sessionData';
import { useWorld } from '../worldLoad';
import { FittedZoneName } from './FittedZoneName';
import { MAP_ZOOM_STEP, MAX_MAP_ZOOM, MIN_MAP_ZOOM, useMapZoom, useShowHiddenCodex } from './mapSettings';
import {
  characterMarks,
  IMMORTAL_LEVEL,
  levelOf,
  roomOf,
  useBuilderSource,
  useMapSessions,
  type MapSession,
} from './mapSessions';
import { ShowHiddenCodex } from './ShowHiddenCodex';
import { scoutingEnabled } from './spiritScout';
import { ZoneMap } from './ZoneMap';
import { CELL } from './zoneMapGeometry';

/** Cells drawn each way around the character's room. */
const SPAN = 4;

export interface MiniMapProps {
  readonly sessions: readonly MapSession[];
  /** The window whose character is shown; the first when absent or gone. */
  readonly viewId: string | null;
  /** Opens the full map; absent where the host does not offer it. */
  readonly onOpen?: () => void;
  /** Hides the mini map; absent where the host does not offer it. */
  readonly onHide?: () => void;
  /** Detaches the mini map into its own window; absent where it cannot. */
  readonly onPopout?: () => void;
  /** The host's own tools for the header. */
  readonly tools?: ReactNode;
}

export function MiniMap({ sessions, viewId, onOpen, onHide, onPopout, tools }: MiniMapProps) {
  useMapSessions(sessions);
  const [showHidden] = useShowHiddenCodex();
  const builder = useBuilderSource();
  const { world, error } = useWorld(showHidden);
  const [zoom, setZoom] = useMapZoom();
  const session = sessions.find((each) => each.id === viewId) ?? sessions[0];
  const data = session?.data;
  const here = data ? roomOf(data) : null;
  const room = here === null ? undefined : world?.rooms.get(here);
  const [picked, setPicked] = useState<{ room: number; from: number | null; world: unknown } | null>(null);
  // The picked room is forgotten when the character moves or the world changes.
  const pickedRoom = picked && picked.from === here && picked.world === world ? picked.room : null;
  const immortal = data !== undefined && levelOf(data) >= IMMORTAL_LEVEL;

  let body: ReactNode;
  if (!world) body = <p className="note">{error ? reasonSentence('No map', error) : 'Loading the map…'}</p>;
  else if (here === null || !data)
    body = <p className="note">Your position shows here once you are in the game.</p>;
  else if (!room) body = <p className="note">This room is not on the map.</p>;
  else {
    const side = (2 * SPAN + 1) * CELL * zoom;
    const pickedRecord = pickedRoom === null ? undefined : world.rooms.get(pickedRoom);
    body = (
      <>
        <div className="mini-map-frame" style={{ width: `${side}px`, height: `${side}px` }}>
          <ZoneMap
            world={world}
            zoneIndex={room.zone}
            floor={room.floor}
            here={here}
            marks={characterMarks(sessions)}
            around={{ room, span: SPAN }}
            liveRoom={data.room}
            lastDeathRoom={data.lastDeathRoom ?? null}
            scout={data.scout}
            scoutEnabled={scoutingEnabled(data)}
            picked={pickedRoom}
            {...(immortal && { onRoom: (vnum: number) => setPicked({ room: vnum, from: here, world }) })}
          />
        </div>
        {pickedRecord && (
          <p className="mini-map-pick">
            {pickedRecord.name} #{pickedRecord.vnum}{' '}
            <button type="button" onClick={() => session?.send(`goto ${pickedRecord.vnum}`)}>
              Go to
            </button>
          </p>
        )}
      </>
    );
  }

  const zoneName = room ? world?.zones[room.zone]?.name : undefined;
  return (
    <section
      className="mini-map"
      aria-label={`Map${data && statusName(data) ? ` of ${statusName(data)}` : ''}`}
    >
      <header className="mini-map-head">
        <h3>Map</h3>
        {zoneName ? <FittedZoneName name={zoneName} /> : <span className="fitted-zone-box" />}
        {onPopout && (
          <button type="button" aria-label="Detach room map" title="Detach room map" onClick={onPopout}>
            ↗
          </button>
        )}
        {tools}
      </header>
      {world && error && <p className="map-status">{error}</p>}
      {builder && <ShowHiddenCodex />}
      <div className="mini-map-body">{body}</div>
      <footer className="mini-map-foot">
        <button
          type="button"
          aria-label="Larger map rooms"
          title="Larger map rooms"
          disabled={zoom >= MAX_MAP_ZOOM}
          onClick={() => setZoom(zoom + MAP_ZOOM_STEP)}
        >
          +
        </button>
        <button
          type="button"
          aria-label="Smaller map rooms"
          title="Smaller map rooms"
          disabled={zoom <= MIN_MAP_ZOOM}
          onClick={() => setZoom(zoom - MAP_ZOOM_STEP)}
        >
          −
        </button>
        {onOpen && (
          <button type="button" title="Open the full map" onClick={onOpen}>
            Full map
          </button>
        )}
        {onHide && (
          <button type="button" title="Hide the small map" onClick={onHide}>
            Hide
          </button>
        )}
      </footer>
    </section>
  );
}
