/**
 * One floor of the builders' zone map drawn as SVG: a box per room, an arrow per exit between rooms of the
 * floor, a loop for an exit back into its own room, and a badge counting the exits that leave the floor.
 * It only draws; the view decides the floor, the magnification and what a box does.
 */
import type { KeyboardEvent, MouseEvent } from 'react';
import type { DiagramEdge, DiagramPoint } from './zoneMapLayout';
import type { ZoneMapRoom } from './zoneMapLoad';
import {
  arrowCut,
  boxName,
  boxTitle,
  drawLayer,
  edgeTitle,
  offLayerBadge,
  roomFound,
  ZONE_MAP_DRAWING,
  type PlacedBox,
} from './zoneMapDrawing';

export interface ZoneMapDiagramProps {
  /** The rooms in list order, the open room's draft in place of its saved record. */
  readonly rooms: readonly ZoneMapRoom[];
  readonly points: readonly DiagramPoint[];
  readonly edges: readonly DiagramEdge[];
  readonly layer: number;
  readonly zoom: number;
  /** The open room, drawn selected. */
  readonly selected?: number;
  /** Rooms whose "<name> <vnum>" does not hold it are dimmed. */
  readonly find: string;
  readonly disabled: boolean;
  readonly onOpen: (vnum: number) => void;
  /** A right click on a box; without it the browser's own menu opens. */
  readonly onTravel?: (vnum: number) => void;
}

const { box } = ZONE_MAP_DRAWING;
const halfWidth = box.width / 2;
const halfHeight = box.height / 2;

function Arrow({ edge, from, to }: { edge: DiagramEdge; from: PlacedBox; to: PlacedBox }) {
  const className = edge.door.length > 0 ? 'wb-edge wb-edge--door' : 'wb-edge';
  const title = <title>{edgeTitle(edge)}</title>;
  if (from === to) {
    // An exit into its own room loops out of the box's right side and back.
    const x = from.cx + halfWidth;
    const { cy } = from;
    return (
      <path
        className={className}
        d={`M ${x} ${cy - 16} C ${x + 46} ${cy - 44} ${x + 46} ${cy + 44} ${x} ${cy + 16}`}
        markerEnd="url(#wb-arrow)"
      >
        {title}
      </path>
    );
  }
  const dx = to.cx - from.cx;
  const dy = to.cy - from.cy;
  const cut = arrowCut(dx, dy);
  return (
    <line
      className={className}
      x1={from.cx + dx * cut}
      y1={from.cy + dy * cut}
      x2={to.cx - dx * cut}
      y2={to.cy - dy * cut}
      markerEnd="url(#wb-arrow)"
    >
      {title}
    </line>
  );
}

export function ZoneMapDiagram(props: ZoneMapDiagramProps) {
  const { rooms, points, edges, layer, zoom, selected, find, disabled, onOpen, onTravel } = props;
  const { boxes, width, height } = drawLayer(points, layer);
  const byVnum = new Map(boxes.map((placed) => [placed.point.vnum, placed]));
  const entries = new Map(rooms.map((entry) => [entry.vnum, entry]));
  const onLayer = new Set(byVnum.keys());
  const open = (vnum: number) => {
    if (!disabled) onOpen(vnum);
  };
  const keyed = (vnum: number) => (event: KeyboardEvent) => {
    if (event.key !== 'Enter' && event.key !== ' ') return;
    event.preventDefault();
    open(vnum);
  };
  const travel = (vnum: number) => (event: MouseEvent) => {
    if (!onTravel) return;
    event.preventDefault();
    onTravel(vnum);
  };
  return (
    <svg
      className="wb-diagram"
      width={width * zoom}
      height={height * zoom}
      viewBox={`0 0 ${width} ${height}`}
      role="group"
      aria-label={`Rooms on level ${layer}`}
    >
      <defs>
        <marker
          id="wb-arrow"
          viewBox="0 0 10 10"
          refX="9"
          refY="5"
          markerWidth="5"
          markerHeight="5"
          orient="auto"
        >
          <path d="M 0 0 L 10 5 L 0 10 z" className="wb-arrowhead" />
        </marker>
      </defs>
      {edges.map((edge, index) => {
        const from = byVnum.get(edge.from);
        const to = byVnum.get(edge.to);
        return from && to ? <Arrow key={index} edge={edge} from={from} to={to} /> : null;
      })}
      {boxes.map((placed) => {
        const { point, cx, cy } = placed;
        const entry = entries.get(point.vnum);
        if (!entry) return null;
        const badge = offLayerBadge(point.vnum, edges, onLayer);
        // The hover text names the room in full, with its error and notes, for screen readers too.
        const title = boxTitle(entry, point);
        const classes = [
          'wb-box',
          point.vnum === selected && 'wb-box--selected',
          entry.error !== undefined && 'wb-box--failed',
          find !== '' && !roomFound(entry, find) && 'wb-box--dimmed',
        ].filter(Boolean);
        // The box's texts and badge lie over its button rather than in it: the button is named by the hover
        // text, which holds the room's full name, and the drawn texts would only repeat it.
        return (
          <g key={point.vnum} className={classes.join(' ')}>
            <g
              className="wb-box__hit"
              role="button"
              tabIndex={disabled ? -1 : 0}
              aria-label={`#${point.vnum} ${title}`}
              aria-pressed={point.vnum === selected}
              aria-disabled={disabled || undefined}
              onClick={() => open(point.vnum)}
              onKeyDown={keyed(point.vnum)}
              onContextMenu={travel(point.vnum)}
            >
              <title>{title}</title>
              <rect
                x={cx - halfWidth}
                y={cy - halfHeight}
                width={box.width}
                height={box.height}
                rx={box.radius}
              />
            </g>
            <g className="wb-box__text" aria-hidden="true">
              <text className="wb-box__vnum" x={cx} y={cy - 8} textAnchor="middle">
                #{point.vnum}
              </text>
              <text className="wb-box__name" x={cx} y={cy + 14} textAnchor="middle">
                {boxName(entry.name)}
              </text>
            </g>
            {badge && (
              <g className="wb-badge" data-room={point.vnum}>
                <title>{badge.title}</title>
                <rect x={cx + halfWidth - 30} y={cy - halfHeight - 9} width={34} height={18} rx={9} />
                <text x={cx + halfWidth - 13} y={cy - halfHeight + 4} textAnchor="middle">
                  {badge.text}
                </text>
              </g>
            )}
          </g>
        );
      })}
    </svg>
  );
}
