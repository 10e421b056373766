// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  aroundFrame,
  drawZoneFloor,
  floorName,
  floorRooms,
  markPlaces,
  roomCentre,
  roomsInView,
  zoneFrame,
  type DrawnExit,
} from './zoneMapGeometry';
import { placedWorld } from '../../testing/zoneMapTesting';
import { visibleArea } from './zoneMapView';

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
const drawn = drawZoneFloor(world, rooms, frame, { zone: 0, floor: 0 });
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

describe('rooms in view', () => {
  // A row of rooms 1 to 9 at x = 0 to 8, each joined east and west; frame x0 = -1, so room v sits at
  // x = (v + 0.5) × 26.
  const row = placedWorld(
    Array.from({ length: 9 }, (_, x) => {
      const exits: [number, number][] = [];
      if (x < 8) exits.push([1, x + 2]);
      if (x > 0) exits.push([3, x]);
      return [x + 1, 0, x, 0, 0, false, exits] as const;
    }),
  );
  const rowRooms = floorRooms(row, 0, 0);
  const rowFrame = zoneFrame(rowRooms);
  const vnums = (list: readonly { vnum: number }[]) => list.map((room) => room.vnum);

  it.each([
    [
      'the whole frame',
      { left: 0, top: 0, width: rowFrame.width, height: rowFrame.height },
      99,
      [1, 2, 3, 4, 5, 6, 7, 8, 9],
      9,
    ],
    [
      'rooms 4 and 5, and 3 and 6 cut by the edge',
      { left: 4 * 26, top: 0, width: 2 * 26, height: 26 },
      99,
      [3, 4, 5, 6],
      4,
    ],
    [
      'at most 3, nearest the middle, in world order',
      { left: 0, top: 0, width: 11 * 26, height: 26 },
      3,
      [4, 5, 6],
      9,
    ],
    ['nothing beyond the rooms', { left: 20 * 26, top: 0, width: 26, height: 26 }, 99, [], 0],
  ])('%s', (_case, area, limit, shown, inView) => {
    const result = roomsInView(rowFrame, rowRooms, area, limit);
    expect(vnums(result.rooms)).toEqual(shown);
    expect(result.inView).toBe(inView);
  });

  it('leads an exit to a room of the floor that is not drawn in a whole line, not a stub', () => {
    const some = rowRooms.filter((room) => room.vnum === 4 || room.vnum === 5);
    const [four, five] = drawZoneFloor(row, some, rowFrame, { zone: 0, floor: 0 });
    // 4 and 5 are both drawn: 4 draws half its line. 5's target 6 is not drawn: 5 draws all of it.
    expect(four?.exits[0]).toMatchObject({ away: false, lineEnd: { x: 5 * 26, y: 39 } });
    expect(five?.exits[0]).toMatchObject({
      away: false,
      to: { x: 6.5 * 26, y: 39 },
      lineEnd: { x: 6.5 * 26, y: 39 },
    });
    // Seen as another floor, the same target is off the map: a stub.
    expect(drawZoneFloor(row, some, rowFrame, { zone: 0, floor: 1 })[1]?.exits[0]).toMatchObject({
      away: true,
    });
  });
});

describe('visible area of the zone view', () => {
  const square = { x0: 0, y0: 0, width: 200, height: 200 };
  it.each([
    [
      'the view box while the element is unmeasured',
      undefined,
      { left: 50, top: 50, width: 100, height: 100 },
    ],
    [
      'the bands beside a box fitted into a wide element',
      { width: 400, height: 200 },
      { left: 0, top: 50, width: 200, height: 100 },
    ],
    [
      'the bands above and below in a tall element',
      { width: 100, height: 300 },
      { left: 50, top: -50, width: 100, height: 300 },
    ],
  ])('%s', (_case, element, area) => {
    expect(visibleArea(square, { zoom: 2, x: 0, y: 0 }, element)).toEqual(area);
  });
});
