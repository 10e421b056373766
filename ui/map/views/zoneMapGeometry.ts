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

export interface Point {
  readonly x: number;
  readonly y: number;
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
  drawn: ReadonlyMap<number, Point>,
): DrawnExit {
  const target = drawn.get(exit.to);
  const step = directionSteps[exit.dir] ?? { x: 0, y: 0 };
  const to = target ?? { x: from.x + step.x * STUB_CELLS * CELL, y: from.y + step.y * STUB_CELLS * CELL };
  const oneWay = !hasReturnExit(world, room, exit);
  const angle = angleOf(from, to);
  const targetRoom = world.rooms.get(exit.to);
  return {
    exit,
    from,
    to,
    lineEnd: target && !oneWay ? along(from, to, 0.5) : to,
    away: target === undefined,
    oneWay,
    door: exit.door ? { at: along(from, to, DOOR_AT), angle } : null,
    arrow: oneWay ? { at: along(from, to, ARROW_AT), angle } : null,
    destination: targetRoom && targetRoom.zone !== room.zone ? targetRoom : null,
  };
}

/** Every room of the floor with its exits as drawn, in the frame. Up and down exits draw no line. */
export function drawZoneFloor(world: World, rooms: readonly WorldRoom[], frame: MapFrame): DrawnRoom[] {
  const drawn = new Map(rooms.map((room) => [room.vnum, roomCentre(frame, room)]));
  return rooms.map((room) => {
    const at = drawn.get(room.vnum) as Point;
    return {
      room,
      at,
      exits: room.exits
        .filter((exit) => exit.dir !== 4 && exit.dir !== 5)
        .map((exit) => drawnExit(world, room, exit, at, drawn)),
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
