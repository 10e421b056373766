/**
 * The world view of the Map window: every zone of the world layout with its outline, picture, label and
 * links, the party's marks and the character's own marker; it pans, zooms and opens a zone when zoomed far
 * into it. Implementors switch it into the shared layout editor.
 *
 * Pointer input is a small state machine: a press on the map is "pointing" until the pointer has moved
 * 4 pixels, then a pan, a zone drag or a picture drag; the click that ends a drag is swallowed.
 */
import './worldMap.css';
import {
  useCallback,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  type KeyboardEvent,
  type MouseEvent as ReactMouseEvent,
  type WheelEvent,
} from 'react';
import type { ZoneArtworkKind } from '../artworkKinds';
import type { WorldLayout } from '../layout/worldLayoutTypes';
import { ZoneCard } from '../views/ZoneCard';
import type { World, WorldZone } from '../world';
import type { ArtworkLayout } from '../zoneInfo';
import { useWorldMapEditor } from './useWorldMapEditor';
import { WorldMapDrawing, type ZoneArt } from './WorldMapDrawing';
import { WorldMapEditorTools } from './WorldMapEditorTools';
import { editedLayout, moveZone, setArtLayout, toggleHidden } from './worldMapEdit';
import {
  artworkLayoutAt,
  artworkRect,
  BUTTON_ZOOM,
  CELL_PX,
  centredOn,
  DEFAULT_VIEW_SIZE,
  DRAG_THRESHOLD_PX,
  firstTransform,
  OPEN_ZONE_ZOOM,
  toScreen,
  wheelFactor,
  wholeWorld,
  zoomAbout,
  type ViewSize,
  type ViewTransform,
} from './worldMapGeometry';
import { bySize, roomCounts, zoneLabels } from './worldMapLabels';
import { WorldMapLegend } from './WorldMapLegend';
import type { WorldMapEditorSession } from './worldMapRequest';

export interface WorldMapMark {
  readonly room: number;
  readonly label: string;
}

export interface WorldMapViewProps {
  readonly world: World;
  readonly layout: WorldLayout;
  /** The selected zone's vnum. */
  readonly focusZone: number | null;
  /** The viewed character's room. */
  readonly here: number | null;
  readonly marks: readonly WorldMapMark[];
  readonly onSelectZone: (zoneIndex: number) => void;
  readonly onOpenZone: (zoneIndex: number) => void;
  readonly followHere: boolean;
  /** The chosen character's session; implementors can edit the shared layout with it. */
  readonly editor: WorldMapEditorSession | null;
  readonly onEditingChange: (editing: boolean) => void;
  readonly onLayoutSaved: () => void;
}

const CARD_OFFSET_X = 16;
const CARD_OFFSET_Y = 14;
const CARD_ROOM_X = 300;
const CARD_ROOM_Y = 190;
const MENU_ROOM_X = 210;
const MENU_ROOM_Y = 70;
const MENU_INSET = 8;

type Press =
  | { readonly kind: 'pan'; readonly from: ViewTransform }
  | { readonly kind: 'zone'; readonly zone: number; readonly x: number; readonly y: number }
  | {
      readonly kind: 'picture';
      readonly zone: number;
      readonly x: number;
      readonly y: number;
      readonly size: number;
      readonly fit: boolean;
    };

interface Pointing {
  readonly press: Press;
  readonly startX: number;
  readonly startY: number;
  dragging: boolean;
}

const zoneOf = (target: EventTarget | null, attribute: 'data-zone' | 'data-art'): number | null => {
  const found = target instanceof Element ? target.closest(`[${attribute}]`) : null;
  return found ? Number(found.getAttribute(attribute)) : null;
};

export function WorldMapView(props: WorldMapViewProps) {
  const { world, focusZone, here, marks, followHere } = props;
  const host = useRef<HTMLDivElement>(null);
  const [size, setSize] = useState<ViewSize | null>(null);
  const [transform, setTransform] = useState<ViewTransform | null>(null);
  const [hovered, setHovered] = useState<number | null>(null);
  const [pointer, setPointer] = useState<{ x: number; y: number } | null>(null);
  const [keyboardZone, setKeyboardZone] = useState<number | null>(null);
  const [menu, setMenu] = useState<{ zone: number; x: number; y: number } | null>(null);
  const pointing = useRef<Pointing | null>(null);
  // A press focuses the zone under the pointer too; only focus from the keyboard shows its card at its centre.
  const pressed = useRef(false);
  const onZoneFocus = useCallback((zone: number | null) => {
    if (zone === null || !pressed.current) setKeyboardZone(zone);
  }, []);
  const swallowClick = useRef(false);

  const editor = useWorldMapEditor(
    world,
    props.layout,
    props.editor,
    props.onEditingChange,
    props.onLayoutSaved,
  );
  const { edit } = editor;
  const editing = edit !== null;
  const layout = useMemo(
    () => (edit ? editedLayout(world, edit, editor.showHidden) : props.layout),
    [world, edit, editor.showHidden, props.layout],
  );

  const zones = useMemo(() => new Map(world.zones.map((zone) => [zone.vnum, zone])), [world]);
  const rooms = useMemo(() => roomCounts(world), [world]);
  const order = useMemo(() => bySize(layout, rooms), [layout, rooms]);
  const hidden = useMemo(() => (edit ? edit.hidden : new Set<number>()), [edit]);
  const art = useMemo(() => {
    const pictures = new Map<number, ZoneArt>();
    for (const zone of world.zones) {
      const kind: ZoneArtworkKind | null | undefined = edit
        ? edit.artwork.get(zone.vnum)
        : zone.info?.artwork;
      if (!kind) continue;
      const placing: ArtworkLayout | null | undefined = edit?.artLayouts.has(zone.vnum)
        ? edit.artLayouts.get(zone.vnum)
        : zone.info?.artworkLayout;
      pictures.set(zone.vnum, { kind, layout: placing ?? undefined });
    }
    return pictures;
  }, [world, edit]);

  // The first view is chosen once, when the layout and the view's size are known.
  useLayoutEffect(() => {
    const element = host.current;
    if (!element) return;
    const measure = () => {
      const { clientWidth: w, clientHeight: h } = element;
      setSize(w > 0 && h > 0 ? { w, h } : DEFAULT_VIEW_SIZE);
    };
    measure();
    if (typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(measure);
    observer.observe(element);
    return () => observer.disconnect();
  }, []);
  const first = useRef(true);
  useLayoutEffect(() => {
    if (!size || !first.current) return;
    first.current = false;
    setTransform(
      firstTransform(
        props.layout.bounds,
        focusZone === null ? undefined : props.layout.zones.get(focusZone),
        size,
      ),
    );
    // The focus zone is centred once; choosing another zone later does not move the view.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [size]);

  const herePoint = useMemo(() => {
    if (here === null) return undefined;
    const room = layout.rooms.get(here);
    if (room) return room;
    const zone = world.rooms.get(here);
    const place = zone ? layout.zones.get(world.zones[zone.zone]?.vnum ?? -1) : undefined;
    return place ? ([place.x, place.y] as const) : undefined;
  }, [here, layout, world]);

  const followed = useRef<string | null>(null);
  useLayoutEffect(() => {
    if (!followHere || editing || !herePoint || !size) return;
    const key = `${herePoint[0]},${herePoint[1]}`;
    if (followed.current === key) return;
    followed.current = key;
    setTransform((t) => (t ? centredOn(t, herePoint[0], herePoint[1], size) : t));
  }, [followHere, editing, herePoint, size]);

  const indexOf = (vnum: number) => zones.get(vnum)?.index;
  const select = (vnum: number) => {
    const index = indexOf(vnum);
    if (index !== undefined) props.onSelectZone(index);
  };
  const open = (vnum: number) => {
    const index = indexOf(vnum);
    if (index !== undefined) props.onOpenZone(index);
  };

  const zoom = (factor: number, px: number, py: number) => {
    if (!transform) return;
    const next = zoomAbout(transform, factor, px, py);
    if (!editing && focusZone !== null && factor > 1 && next.k >= OPEN_ZONE_ZOOM) {
      open(focusZone);
      return;
    }
    setTransform(next);
  };
  const zoomCentre = (factor: number) => size && zoom(factor, size.w / 2, size.h / 2);

  const local = (event: { clientX: number; clientY: number }) => {
    const rect = host.current?.getBoundingClientRect();
    return { x: event.clientX - (rect?.left ?? 0), y: event.clientY - (rect?.top ?? 0) };
  };

  const onWheel = (event: WheelEvent) => {
    const at = local(event);
    zoom(wheelFactor(event.deltaY), at.x, at.y);
  };

  const pressOf = (target: EventTarget | null): Press | null => {
    if (!transform) return null;
    if (!editing || editor.busy) return { kind: 'pan', from: transform };
    const picture = zoneOf(target, 'data-art');
    const zone = zoneOf(target, 'data-zone');
    const place = zone === null ? undefined : layout.zones.get(zone);
    if (zone === null || !place) return { kind: 'pan', from: transform };
    select(zone);
    const shownArt = art.get(zone);
    if (picture !== null && shownArt) {
      const rect = artworkRect(place, layout.outlineScale, shownArt.layout);
      return {
        kind: 'picture',
        zone,
        x: rect.x,
        y: rect.y,
        size: rect.w,
        fit: shownArt.layout?.mode === 'fit',
      };
    }
    return { kind: 'zone', zone, x: place.x, y: place.y };
  };

  const onMouseDown = (event: ReactMouseEvent) => {
    pressed.current = true;
    window.addEventListener('mouseup', () => (pressed.current = false), { once: true });
    if (event.button !== 0 || (event.target as Element).closest('.wm-control')) return;
    const press = pressOf(event.target);
    if (!press) return;
    setMenu(null);
    pointing.current = { press, startX: event.clientX, startY: event.clientY, dragging: false };
    const move = (moved: MouseEvent) => {
      const state = pointing.current;
      if (!state) return;
      const dx = moved.clientX - state.startX;
      const dy = moved.clientY - state.startY;
      if (!state.dragging && Math.hypot(dx, dy) < DRAG_THRESHOLD_PX) return;
      state.dragging = true;
      drag(state.press, dx, dy);
    };
    const up = () => {
      window.removeEventListener('mousemove', move);
      window.removeEventListener('mouseup', up);
      swallowClick.current = pointing.current?.dragging ?? false;
      pointing.current = null;
    };
    window.addEventListener('mousemove', move);
    window.addEventListener('mouseup', up);
  };

  const drag = (press: Press, dx: number, dy: number) => {
    const k = transform?.k ?? 1;
    if (press.kind === 'pan') {
      setTransform({ ...press.from, x: press.from.x + dx, y: press.from.y + dy });
    } else if (press.kind === 'zone') {
      editor.change((current) =>
        moveZone(current, press.zone, press.x + dx / (CELL_PX * k), press.y + dy / (CELL_PX * k)),
      );
    } else {
      const place = layout.zones.get(press.zone);
      if (!place) return;
      const placing = artworkLayoutAt(
        place,
        layout.outlineScale,
        press.x + dx / k,
        press.y + dy / k,
        press.size,
        press.fit,
      );
      editor.change((current) => setArtLayout(current, press.zone, placing));
    }
  };

  const onClick = (event: ReactMouseEvent) => {
    if (swallowClick.current) {
      swallowClick.current = false;
      return;
    }
    const zone = zoneOf(event.target, 'data-zone');
    if (zone !== null && !editing) select(zone);
  };

  const onDoubleClick = (event: ReactMouseEvent) => {
    const zone = zoneOf(event.target, 'data-zone');
    if (zone !== null && !editing && !swallowClick.current) open(zone);
  };

  const onContextMenu = (event: ReactMouseEvent) => {
    const zone = zoneOf(event.target, 'data-zone');
    if (!editing || editor.busy || zone === null || !size) return;
    event.preventDefault();
    const at = local(event);
    setMenu({
      zone,
      x: Math.max(MENU_INSET, Math.min(at.x, size.w - MENU_ROOM_X)),
      y: Math.max(MENU_INSET, Math.min(at.y, size.h - MENU_ROOM_Y)),
    });
  };

  const onZoneKey = useCallback(
    (zone: number, event: KeyboardEvent) => {
      if (event.key === 'Enter') {
        event.preventDefault();
        const index = zones.get(zone)?.index;
        if (index === undefined) return;
        if (editing) props.onSelectZone(index);
        else props.onOpenZone(index);
      } else if (event.key === ' ') {
        event.preventDefault();
        const index = zones.get(zone)?.index;
        if (index !== undefined) props.onSelectZone(index);
      }
    },
    // The handlers are the parent's; they are read when a key is pressed.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [zones, editing, props.onSelectZone, props.onOpenZone],
  );

  const onMouseMove = (event: ReactMouseEvent) => {
    setHovered(zoneOf(event.target, 'data-zone'));
    setPointer(local(event));
  };

  const selected = focusZone !== null && layout.zones.has(focusZone) ? focusZone : null;
  const view = size ?? DEFAULT_VIEW_SIZE;
  const labels =
    transform === null
      ? []
      : zoneLabels({ layout, zones, rooms, order, hidden }, hovered, selected, transform, view);

  const card = cardOf();
  function cardOf(): { zone: WorldZone; x: number; y: number } | null {
    if (editing || !transform) return null;
    if (hovered !== null && pointer) {
      const zone = zones.get(hovered);
      return zone
        ? {
            zone,
            x: Math.min(pointer.x + CARD_OFFSET_X, view.w - CARD_ROOM_X),
            y: Math.min(pointer.y + CARD_OFFSET_Y, view.h - CARD_ROOM_Y),
          }
        : null;
    }
    const place = keyboardZone === null ? undefined : layout.zones.get(keyboardZone);
    const zone = keyboardZone === null ? undefined : zones.get(keyboardZone);
    if (!place || !zone) return null;
    const [x, y] = toScreen(transform, place.x, place.y);
    return { zone, x, y };
  }

  const menuZone = menu ? zones.get(menu.zone) : undefined;
  return (
    <div className={editing ? 'world-map editing' : 'world-map'}>
      <div className="wm-control wm-tools">
        <button type="button" aria-label="Zoom in" title="Zoom in" onClick={() => zoomCentre(BUTTON_ZOOM)}>
          +
        </button>
        <button
          type="button"
          aria-label="Zoom out"
          title="Zoom out"
          onClick={() => zoomCentre(1 / BUTTON_ZOOM)}
        >
          −
        </button>
        <button
          type="button"
          title="Show the whole world"
          onClick={() => size && setTransform(wholeWorld(layout.bounds, size))}
        >
          Whole world
        </button>
        {(editor.allowed || editing) && (
          <WorldMapEditorTools
            editor={editor}
            selected={selected === null ? undefined : layout.zones.get(selected)}
            outlineScale={layout.outlineScale}
          />
        )}
      </div>
      <div
        ref={host}
        className="wm-stage"
        onWheel={onWheel}
        onMouseDown={onMouseDown}
        onMouseMove={onMouseMove}
        onMouseLeave={() => setHovered(null)}
        onClick={onClick}
        onDoubleClick={onDoubleClick}
        onContextMenu={onContextMenu}
      >
        {transform && (
          <svg className="wm-canvas" width={view.w} height={view.h} aria-label="World map">
            <g transform={`translate(${transform.x} ${transform.y}) scale(${transform.k})`}>
              <WorldMapDrawing
                layout={layout}
                zones={zones}
                art={art}
                hovered={hovered}
                selected={selected}
                hidden={hidden}
                onZoneKey={onZoneKey}
                onZoneFocus={onZoneFocus}
              />
            </g>
            <g className="wm-marks">
              {marks.flatMap((mark, i) => {
                const room = layout.rooms.get(mark.room);
                if (!room) return [];
                const [x, y] = toScreen(transform, room[0], room[1]);
                return [
                  <circle key={i} className="wm-mark" cx={x} cy={y} r={5}>
                    <title>{mark.label}</title>
                  </circle>,
                ];
              })}
              {herePoint &&
                (() => {
                  const [x, y] = toScreen(transform, herePoint[0], herePoint[1]);
                  return (
                    <g className="wm-here" role="img" aria-label="You">
                      <circle className="wm-here-pulse" cx={x} cy={y} r={14} />
                      <circle className="wm-here-dot" cx={x} cy={y} r={6} />
                    </g>
                  );
                })()}
            </g>
          </svg>
        )}
        <div className="wm-labels" aria-hidden="true">
          {labels.map((label) => (
            <div
              key={label.zone}
              className="wm-label"
              style={{ left: label.box.x, top: label.box.y, width: label.box.w }}
            >
              <strong>{label.name}</strong>
              <span>{label.detail}</span>
            </div>
          ))}
        </div>
        {card && (
          <div className="wm-control wm-card" style={{ left: card.x, top: card.y }}>
            <ZoneCard
              zone={card.zone}
              rooms={rooms.get(card.zone.vnum) ?? 0}
              here={
                herePoint !== undefined && here !== null && world.rooms.get(here)?.zone === card.zone.index
              }
              isolated={layout.zones.get(card.zone.vnum)?.linked === false}
              compact
            />
            <p className="wm-card-hint">Click to select · Double-click to open</p>
          </div>
        )}
        {menu && menuZone && (
          <div
            className="wm-control wm-menu"
            role="menu"
            aria-label="Zone map actions"
            style={{ left: menu.x, top: menu.y }}
          >
            <button
              type="button"
              role="menuitem"
              onClick={() => {
                editor.change((current) => toggleHidden(current, menu.zone));
                setMenu(null);
              }}
            >
              {hidden.has(menu.zone) ? 'Restore to map' : 'Hide from map'}
            </button>
            <button type="button" role="menuitem" onClick={() => setMenu(null)}>
              Cancel
            </button>
          </div>
        )}
      </div>
      <div className="wm-foot">
        <WorldMapLegend editing={editing} />
      </div>
    </div>
  );
}
