/**
 * The SVG content of one floor of one zone: exit lines with doors, one-way halves and destinations, the
 * rooms, the character marks and the spirit scout's counts. Geometry comes from `zoneMapGeometry`.
 */
import { Fragment, memo, type KeyboardEvent } from 'react';
import type { GameRecord } from '../../session/sessionData';
import { directionShort } from '../../session/directions';
import type { World, WorldRoom } from '../world';
import { ScoutCount } from './ScoutCount';
import { destinationScanText, exitScanText, roomScanText, type ShownScan } from './spiritScout';
import {
  DOOR_LENGTH,
  DOOR_WIDTH,
  ROOM_RADIUS,
  ROOM_SIZE,
  directionName,
  floorName,
  markPlaces,
  type CharacterMark,
  type DrawnExit,
  type DrawnRoom,
  type Point,
} from './zoneMapGeometry';

export interface ZoneMapDrawingProps {
  readonly world: World;
  readonly rooms: readonly DrawnRoom[];
  readonly here: number | null;
  readonly marks: readonly CharacterMark[];
  readonly walked: ReadonlySet<number>;
  readonly picked: number | null;
  readonly highlight: ReadonlySet<number>;
  readonly liveRoom: GameRecord | null;
  readonly lastDeathRoom: number | null;
  readonly scan: ShownScan | null;
  readonly onRoom?: (vnum: number) => void;
  readonly onOpenDestination?: (room: WorldRoom) => void;
}

type DoorState = 'open' | 'closed' | 'locked' | 'static';

function doorState(live: GameRecord | null, room: WorldRoom, dir: number): DoorState {
  if (live?.num !== room.vnum) return 'static';
  const doors = live.doors;
  const state =
    typeof doors === 'object' && doors !== null
      ? (doors as Record<string, unknown>)[directionShort[dir] ?? '']
      : undefined;
  return state === 'open' || state === 'closed' || state === 'locked' ? state : 'static';
}

function Exit({
  drawn,
  room,
  state,
  scanText,
}: {
  drawn: DrawnExit;
  room: WorldRoom;
  state: DoorState;
  scanText: string;
}) {
  const { from, to, lineEnd, oneWay, door, arrow } = drawn;
  let title = directionName(drawn.exit.dir);
  if (oneWay) title += ': no opposite-direction return';
  if (door) title += state === 'static' ? '; door (exported location)' : `; door ${state} (current room)`;
  title += scanText;
  const classes = ['exit', drawn.away && 'away'].filter(Boolean).join(' ');
  const mid = { x: (from.x + to.x) / 2, y: (from.y + to.y) / 2 };
  return (
    <g className={classes} data-room={room.vnum} data-dir={drawn.exit.dir}>
      <title>{title}</title>
      <line className="exit-line" x1={from.x} y1={from.y} x2={lineEnd.x} y2={lineEnd.y} />
      {oneWay && <line className="exit-oneway" x1={mid.x} y1={mid.y} x2={to.x} y2={to.y} />}
      {arrow && (
        <polygon
          className="exit-arrow"
          points="0,0 -5,-3 -5,3"
          transform={`translate(${arrow.at.x} ${arrow.at.y}) rotate(${arrow.angle})`}
        />
      )}
      {door && (
        <g
          className={`door door-${state}`}
          transform={`translate(${door.at.x} ${door.at.y}) rotate(${door.angle})`}
        >
          <rect x={-DOOR_WIDTH / 2} y={-DOOR_LENGTH / 2} width={DOOR_WIDTH} height={DOOR_LENGTH} />
          {state === 'locked' && <path className="door-cross" d="M-3,-3L3,3M-3,3L3,-3" />}
        </g>
      )}
    </g>
  );
}

function Destination({
  world,
  drawn,
  scanText,
  onOpen,
}: {
  world: World;
  drawn: DrawnExit;
  scanText: string;
  onOpen?: (room: WorldRoom) => void;
}) {
  const target = drawn.destination as WorldRoom;
  const zone = world.zones[target.zone]?.name ?? '';
  const label =
    `${zone}, ${floorName(target.floor)} · ${directionName(drawn.exit.dir)} exit${scanText}` +
    (onOpen ? ' · double-click to open' : '');
  const open = () => onOpen?.(target);
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key !== 'Enter' && event.key !== ' ') return;
    event.preventDefault();
    open();
  };
  return (
    <polygon
      className="destination"
      points="0,-4 3.8,-1.2 2.4,3.2 -2.4,3.2 -3.8,-1.2"
      transform={`translate(${drawn.to.x} ${drawn.to.y})`}
      aria-label={label}
      {...(onOpen && { role: 'button', tabIndex: 0, onDoubleClick: open, onKeyDown })}
    >
      <title>{label}</title>
    </polygon>
  );
}

function Drawing(props: ZoneMapDrawingProps) {
  const { world, rooms, here, scan, liveRoom, lastDeathRoom } = props;
  const centres = new Map(rooms.map((drawn) => [drawn.room.vnum, drawn.at]));
  const countsOf = (vnum: number) => scan?.counts.get(vnum);
  const source = scan?.source ?? '';
  const stairsCounts: { key: string; at: Point; vnum: number }[] = [];
  const awayCounts: { key: string; at: Point; vnum: number }[] = [];

  const exits = rooms.flatMap(({ room, at, exits: list }) => {
    for (const exit of room.exits) {
      if ((exit.dir === 4 || exit.dir === 5) && countsOf(exit.to))
        stairsCounts.push({
          key: `${room.vnum}:${exit.dir}`,
          at: { x: at.x + 8, y: at.y + (exit.dir === 4 ? -14 : 14) },
          vnum: exit.to,
        });
    }
    return list.map((drawn, i) => {
      const counts = countsOf(drawn.exit.to);
      if (drawn.away && counts)
        awayCounts.push({
          key: `${room.vnum}:${i}`,
          at: { x: drawn.to.x + 7, y: drawn.to.y },
          vnum: drawn.exit.to,
        });
      return (
        <Fragment key={`${room.vnum}:${i}`}>
          <Exit
            drawn={drawn}
            room={room}
            state={drawn.door ? doorState(liveRoom, room, drawn.exit.dir) : 'static'}
            scanText={counts ? exitScanText(source, counts) : ''}
          />
          {drawn.destination && (
            <Destination
              world={world}
              drawn={drawn}
              scanText={counts ? destinationScanText(source, counts) : ''}
              {...(props.onOpenDestination && { onOpen: props.onOpenDestination })}
            />
          )}
        </Fragment>
      );
    });
  });

  const half = ROOM_SIZE / 2;
  const roomShapes = rooms.map(({ room, at, up, down }) => {
    const lastDeath = room.vnum === lastDeathRoom;
    const deathtrap = room.deathtrap === true;
    const classes = [
      'room',
      `sector-${room.sector}`,
      deathtrap && 'deathtrap',
      room.vnum === here && 'here',
      props.walked.has(room.vnum) && 'walked',
      room.vnum === props.picked && 'picked',
      props.highlight.has(room.vnum) && 'marked',
    ].filter(Boolean);
    const counts = countsOf(room.vnum);
    const hazard = deathtrap ? ' · Deathtrap' : room.deathtrap === null ? ' · Hazard data unavailable' : '';
    const title = `${room.name}${hazard}${counts ? roomScanText(source, counts) : ''}`;
    return (
      <g
        key={room.vnum}
        className={classes.join(' ')}
        data-vnum={room.vnum}
        transform={`translate(${at.x} ${at.y})`}
        onClick={() => props.onRoom?.(room.vnum)}
      >
        <title>{title}</title>
        <rect x={-half} y={-half} width={ROOM_SIZE} height={ROOM_SIZE} rx={ROOM_RADIUS} />
        {lastDeath ? (
          <text className="room-sign" y={3.5} aria-label="Last death">
            <title>Where you last died</title>☠
          </text>
        ) : deathtrap ? (
          <text className="room-sign" y={3.5}>
            !
          </text>
        ) : (
          <>
            {up && <polygon className="stairs" points="4,-6 7,-2 1,-2" />}
            {down && <polygon className="stairs" points="1,2 7,2 4,6" />}
          </>
        )}
      </g>
    );
  });

  const markShapes = markPlaces(props.marks, centres, here).map(({ mark, at, radius }, i) => {
    const deathtrap = world.rooms.get(mark.room)?.deathtrap === true;
    return (
      <g key={`${mark.label}:${i}`} className={mark.room === here ? 'mark mark-here' : 'mark'}>
        <title>{mark.label}</title>
        <circle cx={at.x} cy={at.y} r={radius} />
        {deathtrap && (
          <text className="mark-badge" x={at.x + radius} y={at.y - radius}>
            !
          </text>
        )}
      </g>
    );
  });

  const counts = [
    ...rooms.flatMap(({ room, at }) => {
      const roomCounts = countsOf(room.vnum);
      return roomCounts ? [{ key: `room:${room.vnum}`, at, vnum: room.vnum }] : [];
    }),
    ...stairsCounts,
    ...awayCounts,
  ];

  return (
    <>
      <g className="exits">{exits}</g>
      <g className="rooms">{roomShapes}</g>
      <g className="marks">{markShapes}</g>
      <g className="scout-counts">
        {counts.map(({ key, at, vnum }) => (
          <ScoutCount
            key={key}
            x={at.x}
            y={at.y}
            source={source}
            counts={countsOf(vnum) ?? { aggressive: 0, passive: 0 }}
          />
        ))}
      </g>
    </>
  );
}

const sameMarks = (a: readonly CharacterMark[], b: readonly CharacterMark[]) =>
  a.length === b.length && a.every((mark, i) => mark.room === b[i]?.room && mark.label === b[i]?.label);

/**
 * Drawn again only when what it shows changes: its owner renders on every change of the sessions' data (a
 * prompt, a vital), and the marks come as a new list each time.
 */
export const ZoneMapDrawing = memo(
  Drawing,
  (before, after) =>
    (Object.keys(after) as (keyof ZoneMapDrawingProps)[]).every((key) =>
      key === 'marks' ? sameMarks(before.marks, after.marks) : before[key] === after[key],
    ) && Object.keys(before).length === Object.keys(after).length,
);
