// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  aroundFrame,
  drawZoneFloor,
  floorName,
  floorRooms,
  markPlaces,
  roomCentre,
  zoneFrame,
  type DrawnExit,
} from './zoneMapGeometry';
import { placedWorld } from './zoneMapTesting';

// Zone 0, ground floor: 1 (0,0) ⇄ east 2 (2,0); 2 → east 3 (4,0) one way through a door; 1 north to the
// missing room 99; 1 down to 5 on floor -1; 3 south into zone 1's room 4 (4,2).
const world = placedWorld([
  [
    1,
    0,
    0,
    0,
    0,
    false,
    [
      [1, 2],
      [0, 99],
      [5, 5],
    ],
  ],
  [
    2,
    0,
    2,
    0,
    0,
    false,
    [
      [3, 1],
      [1, 3, 1],
    ],
  ],
  [3, 0, 4, 0, 0, true, [[2, 4]]],
  [4, 1, 4, 2, 0, false, [[0, 3]]],
  [5, 0, 0, 0, -1, false, [[4, 1]]],
]);
const rooms = floorRooms(world, 0, 0);
const frame = zoneFrame(rooms);
const drawn = drawZoneFloor(world, rooms, frame);
const exitOf = (vnum: number, dir: number) =>
  drawn.find((room) => room.room.vnum === vnum)?.exits.find((exit) => exit.exit.dir === dir) as DrawnExit;

describe('zone map frame', () => {
  it('spans the rooms with 1.5 cells of margin and places a room at (x − x0 + 0.5) × 26', () => {
    expect(frame).toEqual({ x0: -1, y0: -1, width: 7 * 26, height: 3 * 26 });
    expect(drawn.map((room) => [room.room.vnum, room.at])).toEqual([
      [1, { x: 39, y: 39 }],
      [2, { x: 91, y: 39 }],
      [3, { x: 143, y: 39 }],
    ]);
  });

  it('draws an empty floor as 3 × 3 cells', () => {
    expect(zoneFrame(floorRooms(world, 1, -1))).toMatchObject({ width: 78, height: 78 });
  });

  it('frames the mini map 4 cells each way: 9 × 9 cells with the room in the middle', () => {
    const around = aroundFrame({ x: 10, y: -3 }, 4);
    expect(around).toEqual({ x0: 6, y0: -7, width: 234, height: 234 });
    expect(roomCentre(around, { x: 10, y: -3 })).toEqual({ x: 117, y: 117 });
  });
});

describe('zone map exits', () => {
  it.each([
    [
      'a two-way exit draws half up to the midpoint',
      1,
      1,
      { lineEnd: { x: 65, y: 39 }, away: false, oneWay: false },
    ],
    [
      'a one-way exit draws the whole line',
      2,
      1,
      { to: { x: 143, y: 39 }, lineEnd: { x: 143, y: 39 }, away: false, oneWay: true },
    ],
    [
      'an exit to a missing room is a stub 0.55 cell away',
      1,
      0,
      { to: { x: 39, y: 39 - 0.55 * 26 }, lineEnd: { x: 39, y: 39 - 0.55 * 26 }, away: true, oneWay: true },
    ],
    [
      'an exit into another zone is a stub ending at its destination',
      3,
      2,
      { to: { x: 143, y: 39 + 0.55 * 26 }, away: true, oneWay: false },
    ],
  ])('%s', (_, vnum, dir, expected) => {
    const exit = exitOf(vnum, dir);
    for (const [field, value] of Object.entries(expected)) {
      if (typeof value === 'object') {
        expect((exit as unknown as Record<string, { x: number; y: number }>)[field]?.x).toBeCloseTo(
          value.x,
          6,
        );
        expect((exit as unknown as Record<string, { x: number; y: number }>)[field]?.y).toBeCloseTo(
          value.y,
          6,
        );
      } else expect(exit[field as keyof DrawnExit]).toBe(value);
    }
  });

  it('puts the door at 36 % and the one-way arrow head at 74 % of the line, turned along it', () => {
    const exit = exitOf(2, 1);
    expect(exit.door?.at.x).toBeCloseTo(91 + 0.36 * 52, 6);
    expect(exit.door?.at.y).toBe(39);
    expect(exit.arrow?.at.x).toBeCloseTo(91 + 0.74 * 52, 6);
    expect(exit.door?.angle).toBe(0);
    expect(exitOf(1, 0).arrow?.angle).toBe(-90);
    expect(exitOf(1, 1).arrow).toBeNull();
    expect(exitOf(1, 1).door).toBeNull();
  });

  it('names the destination room of an exit into another zone, and draws no line for stairs', () => {
    expect(exitOf(3, 2).destination?.vnum).toBe(4);
    expect(exitOf(1, 1).destination).toBeNull();
    expect(exitOf(1, 5)).toBeUndefined();
    expect(drawn.map((room) => [room.up, room.down])).toEqual([
      [false, true],
      [false, false],
      [false, false],
    ]);
  });
});

describe('character marks', () => {
  const centres = new Map(drawn.map((room) => [room.room.vnum, room.at]));
  it('sits every mark in the viewed room on its centre, and others 6 pixels left and right', () => {
    const marks = [
      { room: 1, label: 'Aldric' },
      { room: 2, label: 'Mirelle' },
      { room: 2, label: 'Sefa' },
      { room: 1, label: 'Tamsin' },
      { room: 5, label: 'Below' },
    ];
    expect(
      markPlaces(marks, centres, 1).map(({ mark, at, radius }) => [mark.label, at.x, at.y, radius]),
    ).toEqual([
      ['Aldric', 39, 39, 5.5],
      ['Mirelle', 91 + 6, 39, 4.5],
      ['Sefa', 91 - 6, 39, 4.5],
      ['Tamsin', 39, 39, 5.5],
    ]);
  });
});

describe('floorName', () => {
  it.each([
    [0, 'Ground level'],
    [2, '2 up'],
    [-1, '1 down'],
  ])('%i reads %s', (floor, name) => expect(floorName(floor)).toBe(name));
});
