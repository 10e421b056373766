/**
 * The zone map's drawing in numbers, apart from the DOM: where each room of one floor of one zone sits, and
 * each exit's line, door, one-way arrow and destination. Cells are 26 pixels; a room (x, y) is drawn at
 * ((x − x0 + 0.5) × 26, (y − y0 + 0.5) × 26).
 */
import { directionNames, directionSteps } from '../../session/directions';
import { hasReturnExit } from '../routes';
import type { World, WorldExit, WorldRoom } from '../world';

export const CELL = 26;
export const ROOM_SIZE = 15;
export const ROOM_RADIUS = 3;
/** An exit whose target is not drawn is a stub this many cells long. */
export const STUB_CELLS = 0.55;
/** The door mark sits this far along the line from its room. */
export const DOOR_AT = 0.36;
/** The one-way arrow head sits this far along the line from its room. */
export const ARROW_AT = 0.74;
export const DOOR_WIDTH = 4;
export const DOOR_LENGTH = 8;
/** Margin around the rooms' bounding box, in cells. */
const MARGIN_CELLS = 1.5;
/**
 * The most rooms a zone map draws at once. Every room is a few SVG elements that React builds and the
 * browser lays out on the window's thread: a floor of 20,000 rooms took seconds to draw and held every
 * answer of the game back. A floor with more rooms in view draws those nearest the middle of the view.
 */
export const MAX_DRAWN_ROOMS = 1000;

export interface Point {
  readonly x: number;
  readonly y: number;
}

/** A rectangle of the drawing, in drawing pixels. */
export interface Area {
  readonly left: number;
  readonly top: number;
  readonly width: number;
  readonly height: number;
}

/** The drawing area in pixels and the grid cell drawn at its corner. */
export interface MapFrame {
  readonly x0: number;
  readonly y0: number;
  readonly width: number;
  readonly height: number;
}

export interface DrawnExit {
  readonly exit: WorldExit;
  readonly from: Point;
  /** The target's centre when it is drawn, else the stub end. */
  readonly to: Point;
  /** Where this room's line stops: the midpoint when the target draws the other half. */
  readonly lineEnd: Point;
  readonly away: boolean;
  readonly oneWay: boolean;
  /** Centre and angle (degrees) of the door mark. */
  readonly door: { readonly at: Point; readonly angle: number } | null;
  /** Tip position and angle of the one-way arrow head. */
  readonly arrow: { readonly at: Point; readonly angle: number } | null;
  /** The target room, when it lies in another zone. */
  readonly destination: WorldRoom | null;
}

export interface DrawnRoom {
  readonly room: WorldRoom;
  readonly at: Point;
  readonly exits: readonly DrawnExit[];
  readonly up: boolean;
  readonly down: boolean;
}

/** Which floor of which zone a map shows. */
export interface FloorPlace {
  readonly zone: number;
  readonly floor: number;
}

/** The rooms of the zone on the floor, in the world's order. */
export function floorRooms(world: World, zoneIndex: number, floor: number): WorldRoom[] {
  return (world.byZone.get(zoneIndex) ?? []).filter((room) => room.floor === floor);
}

/** The frame around the rooms, 1.5 cells of margin each way; 3 × 3 cells for an empty floor. */
export function zoneFrame(rooms: readonly WorldRoom[]): MapFrame {
  if (rooms.length === 0) return { x0: -1, y0: -1, width: 3 * CELL, height: 3 * CELL };
  let minX = Infinity;
  let minY = Infinity;
  let maxX = -Infinity;
  let maxY = -Infinity;
  for (const { x, y } of rooms) {
    minX = Math.min(minX, x);
    minY = Math.min(minY, y);
    maxX = Math.max(maxX, x);
    maxY = Math.max(maxY, y);
  }
  return {
    x0: minX - 1,
    y0: minY - 1,
    width: (maxX - minX + 2 * MARGIN_CELLS) * CELL,
    height: (maxY - minY + 2 * MARGIN_CELLS) * CELL,
  };
}

/** The frame of `span` cells each way around a room (the mini map's view). */
export function aroundFrame(room: Pick<WorldRoom, 'x' | 'y'>, span: number): MapFrame {
  const side = (2 * span + 1) * CELL;
  return { x0: room.x - span, y0: room.y - span, width: side, height: side };
}

export function roomCentre(frame: MapFrame, room: Pick<WorldRoom, 'x' | 'y'>): Point {
  return { x: (room.x - frame.x0 + 0.5) * CELL, y: (room.y - frame.y0 + 0.5) * CELL };
}

/** The rooms of a floor that a view draws, and how many of the floor's rooms it has in view. */
export interface RoomsInView {
  readonly rooms: readonly WorldRoom[];
  readonly inView: number;
}

/**
 * The rooms whose square reaches into the area (a cell of slack each way, so that rooms cut by the edge
 * are drawn), at most `limit` of them: with more in view, those nearest the area's middle. In the world's
 * order either way.
 */
export function roomsInView(
  frame: MapFrame,
  rooms: readonly WorldRoom[],
  area: Area,
  limit: number = MAX_DRAWN_ROOMS,
): RoomsInView {
  const left = area.left - CELL;
  const top = area.top - CELL;
  const right = area.left + area.width + CELL;
  const bottom = area.top + area.height + CELL;
  const inside: WorldRoom[] = [];
  for (const room of rooms) {
    const { x, y } = roomCentre(frame, room);
    if (x >= left && x <= right && y >= top && y <= bottom) inside.push(room);
  }
  if (inside.length <= limit) return { rooms: inside, inView: inside.length };
  const middle = { x: area.left + area.width / 2, y: area.top + area.height / 2 };
  const distance = (room: WorldRoom) => {
    const { x, y } = roomCentre(frame, room);
    return (x - middle.x) ** 2 + (y - middle.y) ** 2;
  };
  const order = inside.map((room, position) => ({ position, distance: distance(room) }));
  order.sort((a, b) => a.distance - b.distance || a.position - b.position);
  const kept = order.slice(0, limit).map((entry) => entry.position);
  kept.sort((a, b) => a - b);
  return { rooms: kept.map((position) => inside[position] as WorldRoom), inView: inside.length };
}

const along = (from: Point, to: Point, share: number): Point => ({
  x: from.x + (to.x - from.x) * share,
  y: from.y + (to.y - from.y) * share,
});

const angleOf = (from: Point, to: Point) => (Math.atan2(to.y - from.y, to.x - from.x) * 180) / Math.PI;

function drawnExit(
  world: World,
  room: WorldRoom,
  exit: WorldExit,
  from: Point,
  shown: ReadonlyMap<number, Point>,
  target: Point | undefined,
): DrawnExit {
  const step = directionSteps[exit.dir] ?? { x: 0, y: 0 };
  const to = target ?? { x: from.x + step.x * STUB_CELLS * CELL, y: from.y + step.y * STUB_CELLS * CELL };
  const oneWay = !hasReturnExit(world, room, exit);
  const angle = angleOf(from, to);
  const targetRoom = world.rooms.get(exit.to);
  return {
    exit,
    from,
    to,
    // The target draws the other half only when it is drawn itself.
    lineEnd: shown.has(exit.to) && !oneWay ? along(from, to, 0.5) : to,
    away: target === undefined,
    oneWay,
    door: exit.door ? { at: along(from, to, DOOR_AT), angle } : null,
    arrow: oneWay ? { at: along(from, to, ARROW_AT), angle } : null,
    destination: targetRoom && targetRoom.zone !== room.zone ? targetRoom : null,
  };
}

/**
 * The given rooms of the floor with their exits as drawn, in the frame. Up and down exits draw no line. An
 * exit leads to its target's centre when the target lies on this floor of this zone, drawn or not, else it
 * is a stub "away" from the room.
 */
export function drawZoneFloor(
  world: World,
  rooms: readonly WorldRoom[],
  frame: MapFrame,
  place: FloorPlace,
): DrawnRoom[] {
  const shown = new Map(rooms.map((room) => [room.vnum, roomCentre(frame, room)]));
  const centreOf = (vnum: number): Point | undefined => {
    const drawn = shown.get(vnum);
    if (drawn) return drawn;
    const target = world.rooms.get(vnum);
    return target && target.zone === place.zone && target.floor === place.floor
      ? roomCentre(frame, target)
      : undefined;
  };
  return rooms.map((room) => {
    const at = shown.get(room.vnum) as Point;
    return {
      room,
      at,
      exits: room.exits
        .filter((exit) => exit.dir !== 4 && exit.dir !== 5)
        .map((exit) => drawnExit(world, room, exit, at, shown, centreOf(exit.to))),
      up: room.exits.some((exit) => exit.dir === 4),
      down: room.exits.some((exit) => exit.dir === 5),
    };
  });
}

/** "Ground level", "<n> up" or "<n> down". */
export function floorName(floor: number): string {
  if (floor === 0) return 'Ground level';
  return floor > 0 ? `${floor} up` : `${-floor} down`;
}

export interface CharacterMark {
  readonly room: number;
  readonly label: string;
}

/**
 * Where each mark on this floor sits: on the centre with radius 5.5 in the viewed character's room, else
 * radius 4.5, 6 pixels right (odd positions) or left (even positions) of the room's centre.
 */
export function markPlaces(
  marks: readonly CharacterMark[],
  centres: ReadonlyMap<number, Point>,
  here: number | null,
): { mark: CharacterMark; at: Point; radius: number }[] {
  return marks
    .filter((mark) => centres.has(mark.room))
    .map((mark, position) => {
      const centre = centres.get(mark.room) as Point;
      if (mark.room === here) return { mark, at: centre, radius: 5.5 };
      return { mark, at: { x: centre.x + (position % 2 === 1 ? 6 : -6), y: centre.y }, radius: 4.5 };
    });
}

/** The full direction name of an exit. */
export const directionName = (dir: number) => directionNames[dir] ?? 'unknown';
