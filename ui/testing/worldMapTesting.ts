/** A small world of four zones and a layout of it made by hand, for the world view's tests. */
import type { LayoutZone, WorldLayout } from '../map/layout/worldLayoutTypes';
import { parseWorld, type World } from '../map/world';

const room = (vnum: number, zone: number, x: number, y: number, exits: number[][]) => [
  vnum,
  `Room ${vnum}`,
  zone,
  0,
  [],
  x,
  y,
  0,
  exits.map(([dir, to]) => [dir, to, 0, -1, '']),
  0,
  false,
];

/** Varnholt (town, 3 rooms) with the forest north of it, a cave beyond, and a hidden workshop. */
export function mapWorld(): World {
  return parseWorld(
    {
      zones: [
        { vnum: 30, name: 'Varnholt', info: { town: true, artwork: 'town' } },
        {
          vnum: 31,
          name: 'The Whispering Forest',
          info: { levels: [2, 6], minLevel: 2, maxLevel: 6, artwork: 'forest' },
        },
        { vnum: 32, name: 'The Glimmer Cave', info: {} },
        { vnum: 12, name: "The Builders' Workshop", info: { place: 'hidden' } },
      ],
      rooms: [
        room(3001, 0, 0, 0, [
          [0, 3101],
          [1, 3002],
        ]),
        room(3002, 0, 1, 0, [
          [3, 3001],
          [1, 3003],
        ]),
        room(3003, 0, 2, 0, [[3, 3002]]),
        room(3101, 1, 0, 0, [
          [2, 3001],
          [0, 3201],
        ]),
        room(3102, 1, 1, 0, []),
        room(3201, 2, 0, 0, [[2, 3101]]),
        room(1201, 3, 0, 0, []),
      ],
    },
    1,
    false,
  );
}

const square = (vnum: number, x: number, y: number, linked = true): LayoutZone => ({
  vnum,
  x,
  y,
  outline: [
    [(x - 1) * 4, (y - 1) * 4, (x + 1) * 4, (y - 1) * 4, (x + 1) * 4, (y + 1) * 4, (x - 1) * 4, (y + 1) * 4],
  ],
  linked,
});

/** The zones a few cells apart: Varnholt at the origin, the forest 6 cells north, the cave 16 north. */
export function mapLayout(): WorldLayout {
  return {
    rooms: new Map<number, readonly [number, number]>([
      [3001, [0, 0]],
      [3002, [1, 0]],
      [3003, [2, 0]],
      [3101, [0, -6]],
      [3102, [1, -6]],
      [3201, [0, -16]],
    ]),
    zones: new Map([
      [30, square(30, 1, 0)],
      [31, square(31, 0.5, -6)],
      [32, square(32, 0, -16)],
    ]),
    links: [
      { from: 3001, to: 3101, fromZone: 30, toZone: 31, true: true },
      { from: 3101, to: 3201, fromZone: 31, toZone: 32, true: true },
    ],
    shelf: null,
    bounds: { x0: 0, y0: -16, x1: 2, y1: 0 },
    outlineScale: 4,
  };
}
