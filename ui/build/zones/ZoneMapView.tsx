/**
 * The builders' zone map: a diagram of the chosen zone's rooms read through the builder requests, one floor
 * at a time, with the open room's summary, its reset plans and its description under it. It loads the zone
 * again whenever the client, the zone, its own Refresh or the window's refresh counter changes, dropping the
 * load before; the open room's draft is drawn in place of its saved record.
 */
import { useEffect, useId, useMemo, useRef, useState } from 'react';
import type { BuilderClient } from '../../session/builder/builderClient';
import type { RoomRecord } from '../model/prototypeRecord';
import { ZoneMapDiagram } from './ZoneMapDiagram';
import {
  diagramLayers,
  drawLayer,
  fitZoom,
  loadingText,
  roomCountText,
  ZONE_MAP_CAPTION_FAILED,
  zoneMapCaption,
  zoomIn,
  zoomOut,
} from './zoneMapDrawing';
import { layoutZoneMap } from './zoneMapLayout';
import { loadZoneMap, MAP_LOADING_CANCELLED, type LoadedZoneMap, type ZoneMapRoom } from './zoneMapLoad';
import { ZoneMapRoomPanel } from './ZoneMapRoomPanel';
import '../forms/fields/fields.css';
import './zoneMap.css';

/**
 * Props of the zone map. The Build window mounts it in place of the room list when "World map" is on and
 * routes every callback through its navigation guard.
 */
export interface ZoneMapViewProps {
  readonly client: BuilderClient;
  /** The zone to draw; -1 for none ("All zones"). */
  readonly zone: number;
  /** The builder's zones, for the zone's name in the header. */
  readonly zones: readonly { readonly vnum: number; readonly name: string }[];
  /** The open room's draft, drawn in place of its saved record; none when no room is open. */
  readonly selected: RoomRecord | null;
  /** The draft has unsaved edits. */
  readonly dirty: boolean;
  /** Boxes, exits and plans open nothing while the window is busy. */
  readonly disabled?: boolean;
  /** The window's refresh counter: a change reads the zone again. */
  readonly revision?: number;
  /** A right click travels the builder's character there (`canTravel` of the session). */
  readonly canTravel: boolean;
  readonly onOpenRoom: (vnum: number) => void;
  /** Opens a mobile or object prototype from the room's reset plans. */
  readonly onOpenPrototype: (kind: 'mob' | 'obj', vnum: number) => void;
  readonly onNewRoom: () => void;
  /** Opens the zone commands narrowed to this room. */
  readonly onOpenZoneCommands: (room: number) => void;
  readonly onTravel: (kind: 'room' | 'mob', vnum: number) => void;
}

const NO_ZONE = 'Choose one zone to see its map. The list view keeps every zone available.';

/** One load of the map: what it was asked for, and how far it got. */
interface LoadKey {
  readonly client: BuilderClient;
  readonly zone: number;
  readonly reload: number;
  readonly revision: number;
}

interface LoadState {
  readonly key: LoadKey;
  readonly progress: { done: number; total: number } | null;
  readonly map?: LoadedZoneMap;
  readonly error?: string;
}

/** A choice that lasts until the next load starts (the find text) or the open room changes (the floor). */
interface Kept<T> {
  readonly key: LoadKey;
  readonly room?: number;
  readonly value: T;
}

/** The rooms as the map draws them: the open room's draft in place of its saved record and name. */
function withDraft(rooms: readonly ZoneMapRoom[], draft: RoomRecord | null): ZoneMapRoom[] {
  return rooms.map((entry) =>
    draft && entry.vnum === draft.vnum
      ? { vnum: entry.vnum, name: draft.name, room: draft, sourceRows: entry.sourceRows }
      : entry,
  );
}

export function ZoneMapView(props: ZoneMapViewProps) {
  const { client, zone, zones, selected, dirty, disabled = false, revision = 0, canTravel } = props;
  const headingId = useId();
  const [reload, setReload] = useState(0);
  const key = useMemo<LoadKey>(() => ({ client, zone, reload, revision }), [client, zone, reload, revision]);
  const [load, setLoad] = useState<LoadState | null>(null);
  const [find, setFind] = useState<Kept<string> | null>(null);
  const [floor, setFloor] = useState<Kept<number> | null>(null);
  const [zoom, setZoom] = useState(1);
  const scroller = useRef<HTMLDivElement>(null);

  useEffect(() => {
    if (key.zone < 0) return undefined;
    const controller = new AbortController();
    loadZoneMap(key.client, key.zone, controller.signal, (done, total) =>
      setLoad({ key, progress: { done, total } }),
    ).then(
      (map) => setLoad({ key, progress: null, map }),
      (error: unknown) => {
        const message = error instanceof Error ? error.message : String(error);
        // A load dropped for a newer one says nothing.
        if (message !== MAP_LOADING_CANCELLED) setLoad({ key, progress: null, error: message });
      },
    );
    return () => controller.abort();
  }, [key]);

  const current = load?.key === key ? load : null;
  const rooms = useMemo(() => withDraft(current?.map?.rooms ?? [], selected), [current?.map, selected]);
  const layout = useMemo(() => layoutZoneMap(rooms), [rooms]);
  const layers = diagramLayers(layout.points);
  const selectedLayer = layout.points.find((point) => point.vnum === selected?.vnum)?.layer ?? 0;
  const layer = floor?.key === key && floor.room === selected?.vnum ? floor.value : selectedLayer;
  const findText = find?.key === key ? find.value : '';
  const failed = rooms.some((entry) => entry.error !== undefined);
  const name = zones.find((each) => each.vnum === zone)?.name ?? 'Zone map';
  const loading = zone >= 0 && current?.map === undefined && current?.error === undefined;

  const fit = () => {
    const view = scroller.current;
    if (!view) return;
    const { width, height } = drawLayer(layout.points, layer);
    setZoom(fitZoom(width, height, view.clientWidth, view.clientHeight));
    view.scrollTo?.({ left: 0, top: 0 });
  };

  return (
    <section className="wb-map" aria-labelledby={headingId}>
      <header className="wb-map__head">
        <div>
          <p className="wb-map__kicker">WORLD BUILDER</p>
          <h2 id={headingId}>{name}</h2>
        </div>
        <span className="wb-map__state">{dirty ? 'Draft edits' : 'Editing'}</span>
      </header>
      <div className="form-row wb-map__tools">
        <input
          type="search"
          placeholder="Find a room or number"
          aria-label="Find room on map"
          value={findText}
          onChange={(event) => setFind({ key, value: event.target.value })}
        />
        <button type="button" disabled={disabled || zone < 0} onClick={props.onNewRoom}>
          New room
        </button>
        <button type="button" disabled={loading} onClick={() => setReload((n) => n + 1)}>
          Refresh map
        </button>
      </div>
      {zone < 0 && <p className="form-hint">{NO_ZONE}</p>}
      {loading && (
        <p className="form-hint" role="status">
          {loadingText(current?.progress ?? null)}
        </p>
      )}
      {current?.error !== undefined && (
        <div className="form-row">
          <p className="form-error">{current.error}</p>
          <button type="button" onClick={() => setReload((n) => n + 1)}>
            Try again
          </button>
        </div>
      )}
      {current?.map && (
        <>
          <div className="form-row wb-map__bar">
            <h3>Zone map</h3>
            <span className="form-hint">
              {roomCountText(current.map.rooms.length, current.map.sourceRows)}
            </span>
            {layers.length > 1 && (
              <span className="wb-map__floors" role="group" aria-label="Floors">
                {layers.map((each) => (
                  <button
                    key={each}
                    type="button"
                    aria-pressed={each === layer}
                    onClick={() => setFloor({ key, room: selected?.vnum, value: each })}
                  >
                    Level {each}
                  </button>
                ))}
              </span>
            )}
            <span className="wb-map__zoom">
              <button type="button" aria-label="Zoom out" onClick={() => setZoom(zoomOut)}>
                −
              </button>
              <button type="button" onClick={fit}>
                Fit
              </button>
              <button type="button" aria-label="Zoom in" onClick={() => setZoom(zoomIn)}>
                +
              </button>
            </span>
          </div>
          {rooms.length > 0 && (
            <div className="wb-map__canvas" ref={scroller}>
              <ZoneMapDiagram
                rooms={rooms}
                points={layout.points}
                edges={layout.edges}
                layer={layer}
                zoom={zoom}
                selected={selected?.vnum}
                find={findText}
                disabled={disabled}
                onOpen={props.onOpenRoom}
                onTravel={canTravel ? (vnum) => props.onTravel('room', vnum) : undefined}
              />
            </div>
          )}
          <p className="form-hint">{zoneMapCaption(canTravel)}</p>
          {failed && <p className="form-error">{ZONE_MAP_CAPTION_FAILED}</p>}
          {selected && (
            <ZoneMapRoomPanel
              room={selected}
              map={current.map}
              disabled={disabled}
              canTravel={canTravel}
              onOpenRoom={props.onOpenRoom}
              onOpenPrototype={props.onOpenPrototype}
              onOpenZoneCommands={props.onOpenZoneCommands}
              onTravel={props.onTravel}
            />
          )}
        </>
      )}
    </section>
  );
}
