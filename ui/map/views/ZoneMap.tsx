/**
 * The zone map: one floor of one zone drawn as a grid of rooms and exits, or the few cells around a room
 * (the mini map). Interactive maps pan by dragging, zoom by the wheel and their buttons, and can follow the
 * character; zooming out past half size hands over to the world view.
 */
import './mapViews.css';
import {
  useCallback,
  useEffect,
  useMemo,
  useRef,
  useState,
  type MouseEvent,
  type PointerEvent,
  type RefObject,
} from 'react';
import { useSubscription } from '../../components/useStore';
import type { GameRecord, RoomScout } from '../../session/sessionData';
import type { World, WorldRoom } from '../world';
import { readScan, scanIsFresh, scoutStatus, SCAN_LIFETIME_MS, type ShownScan } from './spiritScout';
import { ZoneMapDrawing } from './ZoneMapDrawing';
import {
  aroundFrame,
  drawZoneFloor,
  floorRooms,
  MAX_DRAWN_ROOMS,
  roomCentre,
  roomsInView,
  zoneFrame,
  type CharacterMark,
} from './zoneMapGeometry';
import {
  DRAG_THRESHOLD,
  MAX_ZOOM,
  MIN_ZOOM,
  centredOn,
  fittedView,
  steppedZoom,
  viewBox,
  visibleArea,
  wheeledZoom,
  type ZoneMapViewState,
} from './zoneMapView';

export interface ZoneMapProps {
  readonly world: World;
  readonly zoneIndex: number;
  readonly floor: number;
  /** The viewed character's room. */
  readonly here: number | null;
  readonly marks: readonly CharacterMark[];
  /** The rooms of the current route. */
  readonly path?: readonly number[];
  /** Frame `span` cells each way around this room instead of the whole floor. */
  readonly around?: { readonly room: WorldRoom; readonly span: number };
  readonly onRoom?: (vnum: number) => void;
  readonly picked?: number | null;
  /** The session's current room record, for the live state of its doors. */
  readonly liveRoom?: GameRecord | null;
  readonly lastDeathRoom?: number | null;
  readonly highlight?: ReadonlySet<number>;
  readonly scout?: RoomScout;
  readonly scoutEnabled?: boolean;
  readonly interactive?: boolean;
  readonly onZoomOutPast?: () => void;
  readonly onOpenDestination?: (room: WorldRoom) => void;
  readonly followHere?: boolean;
}

const noRooms: ReadonlySet<number> = new Set();

/** The note under a map that draws only part of the rooms in view. */
export const partlyDrawnNote = (inView: number) =>
  `${inView.toLocaleString('en-US')} rooms are in view; the ${MAX_DRAWN_ROOMS.toLocaleString('en-US')} ` +
  'nearest the middle are drawn. Zoom in or drag to see the others.';

/** The element's size in pixels, followed as it changes; none until measured. */
function useElementSize(ref: RefObject<Element | null>, measured: boolean) {
  const [size, setSize] = useState<{ width: number; height: number }>();
  useEffect(() => {
    const element = ref.current;
    if (!measured || !element) return;
    const measure = () => {
      const { width, height } = element.getBoundingClientRect();
      setSize((old) => (old?.width === width && old.height === height ? old : { width, height }));
    };
    measure();
    if (typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(measure);
    observer.observe(element);
    return () => observer.disconnect();
  }, [ref, measured]);
  return size;
}

/** The session's scan while it is fresh; the map redraws when it expires (7,000 ms + 1 ms after receipt). */
function useShownScan(scout: RoomScout | undefined, enabled: boolean, here: number | null): ShownScan | null {
  const subscribe = useCallback(
    (expired: () => void) => {
      if (!scout) return () => undefined;
      const timer = setTimeout(expired, Math.max(0, scout.receivedAt + SCAN_LIFETIME_MS + 1 - Date.now()));
      return () => clearTimeout(timer);
    },
    [scout],
  );
  const fresh = useSubscription(subscribe, () => scanIsFresh(scout, Date.now()));
  return useMemo(() => (fresh ? readScan(scout, enabled, here) : null), [fresh, scout, enabled, here]);
}

interface Press {
  readonly pointerId: number;
  readonly x: number;
  readonly y: number;
  readonly start: ZoneMapViewState;
  dragging: boolean;
}

export function ZoneMap(props: ZoneMapProps) {
  const { world, zoneIndex, floor, here, around, interactive = false } = props;
  const rooms = useMemo(() => floorRooms(world, zoneIndex, floor), [world, zoneIndex, floor]);
  // Keyed by the framed room, not the `around` record, which its owner makes anew on every render.
  const aroundRoom = around?.room;
  const aroundSpan = around?.span;
  const frame = useMemo(
    () => (aroundRoom && aroundSpan !== undefined ? aroundFrame(aroundRoom, aroundSpan) : zoneFrame(rooms)),
    [aroundRoom, aroundSpan, rooms],
  );
  const walked = useMemo(() => new Set(props.path ?? []), [props.path]);

  const scan = useShownScan(props.scout, props.scoutEnabled === true, here);

  const [view, setView] = useState<{ key: string; state: ZoneMapViewState }>({ key: '', state: fittedView });
  const viewKey = `${zoneIndex}:${floor}`;
  const state = view.key === viewKey ? view.state : fittedView;
  const setState = (next: ZoneMapViewState) => setView({ key: viewKey, state: next });

  const svgRef = useRef<SVGSVGElement>(null);
  const elementSize = useElementSize(svgRef, interactive);
  // Only the rooms in view are drawn, and at most a bounded number of them: a floor can hold thousands.
  const area = useMemo(
    () =>
      interactive
        ? visibleArea(frame, state, elementSize)
        : { left: 0, top: 0, width: frame.width, height: frame.height },
    [interactive, frame, state, elementSize],
  );
  const shown = useMemo(() => roomsInView(frame, rooms, area), [frame, rooms, area]);
  const drawn = useMemo(
    () => drawZoneFloor(world, shown.rooms, frame, { zone: zoneIndex, floor }),
    [world, shown, frame, zoneIndex, floor],
  );

  // Following: the view centres on the character whenever its room on this floor changes.
  const hereRoom = here === null ? undefined : world.rooms.get(here);
  const hereCentre =
    hereRoom && hereRoom.zone === zoneIndex && hereRoom.floor === floor
      ? roomCentre(frame, hereRoom)
      : undefined;
  const followKey = props.followHere && hereCentre ? `${viewKey}:${here}` : '';
  const [followed, setFollowed] = useState('');
  if (followKey !== followed) {
    setFollowed(followKey);
    if (hereCentre && followKey !== '') setState(centredOn(frame, state, hereCentre));
  }

  const press = useRef<Press | null>(null);
  const swallowClick = useRef(false);
  const onZoomOutPast = props.onZoomOutPast;
  useEffect(() => {
    const svg = svgRef.current;
    if (!interactive || !svg) return;
    const onWheel = (event: WheelEvent) => {
      event.preventDefault();
      const next = wheeledZoom(state, event.deltaY);
      if (next === 'past') onZoomOutPast?.();
      else setView({ key: viewKey, state: next });
    };
    svg.addEventListener('wheel', onWheel, { passive: false });
    return () => svg.removeEventListener('wheel', onWheel);
  }, [interactive, state, onZoomOutPast, viewKey]);

  const pointerHandlers = interactive && {
    onPointerDown: (event: PointerEvent<SVGSVGElement>) => {
      if (event.button !== 0) return;
      press.current = {
        pointerId: event.pointerId,
        x: event.clientX,
        y: event.clientY,
        start: state,
        dragging: false,
      };
    },
    onPointerMove: (event: PointerEvent<SVGSVGElement>) => {
      const current = press.current;
      if (!current || current.pointerId !== event.pointerId) return;
      const dx = event.clientX - current.x;
      const dy = event.clientY - current.y;
      if (!current.dragging && Math.hypot(dx, dy) < DRAG_THRESHOLD) return;
      if (!current.dragging) {
        current.dragging = true;
        event.currentTarget.setPointerCapture?.(event.pointerId);
      }
      const box = event.currentTarget.getBoundingClientRect();
      // Screen pixels to drawing pixels: the view box fits the element's smaller side ("meet").
      const scale = Math.max(
        frame.width / state.zoom / (box.width || 1),
        frame.height / state.zoom / (box.height || 1),
      );
      setState({ ...current.start, x: current.start.x - dx * scale, y: current.start.y - dy * scale });
    },
    onPointerUp: (event: PointerEvent<SVGSVGElement>) => {
      if (press.current?.dragging) swallowClick.current = true;
      if (press.current?.pointerId === event.pointerId) press.current = null;
    },
    onClickCapture: (event: MouseEvent) => {
      if (!swallowClick.current) return;
      swallowClick.current = false;
      event.stopPropagation();
    },
  };

  const outPast = state.zoom <= MIN_ZOOM;
  return (
    <div className={interactive ? 'zone-map interactive' : 'zone-map'}>
      {props.scoutEnabled && <p className="scout-status">{scoutStatus(scan)}</p>}
      <svg
        ref={svgRef}
        className="zone-map-canvas"
        viewBox={interactive ? viewBox(frame, state) : `0 0 ${frame.width} ${frame.height}`}
        width={interactive ? undefined : frame.width}
        height={interactive ? undefined : frame.height}
        // With destinations to open it holds controls of its own, which a picture would hide.
        role={props.onOpenDestination ? 'group' : 'img'}
        aria-label="Zone map"
        {...pointerHandlers}
      >
        <ZoneMapDrawing
          world={world}
          rooms={drawn}
          here={here}
          marks={props.marks}
          walked={walked}
          picked={props.picked ?? null}
          highlight={props.highlight ?? noRooms}
          liveRoom={props.liveRoom ?? null}
          lastDeathRoom={props.lastDeathRoom ?? null}
          scan={scan}
          {...(props.onRoom && { onRoom: props.onRoom })}
          {...(props.onOpenDestination && { onOpenDestination: props.onOpenDestination })}
        />
      </svg>
      {shown.rooms.length < shown.inView && <p className="zone-map-note">{partlyDrawnNote(shown.inView)}</p>}
      {interactive && (
        <div className="zone-map-controls" role="group" aria-label="Zoom">
          <button
            type="button"
            aria-label="Zoom in"
            title="Zoom in"
            disabled={state.zoom >= MAX_ZOOM}
            onClick={() => setState(steppedZoom(state, 1))}
          >
            +
          </button>
          <button
            type="button"
            aria-label={outPast ? 'Zoom out to the world' : 'Zoom out'}
            title={outPast ? 'Zoom out to the world' : 'Zoom out'}
            disabled={outPast && !onZoomOutPast}
            onClick={() => (outPast ? onZoomOutPast?.() : setState(steppedZoom(state, -1)))}
          >
            −
          </button>
          <button type="button" title="Center and fit this floor" onClick={() => setState(fittedView)}>
            Fit floor
          </button>
          <span className="zone-map-zoom">{Math.round(state.zoom * 100)}%</span>
          <span className="hint">Drag to pan</span>
        </div>
      )}
    </div>
  );
}
