/** Small worlds for tests, written room by room. */
import { parseWorld, type World } from '../map/world';

/** [vnum, deathtrap, exits as [dir, to, door?, keyword?]] */
export type TestRoom = readonly [
  number,
  boolean | null,
  readonly (readonly [number, number, number?, string?])[],
];

export function testWorld(rooms: readonly TestRoom[]): World {
  return parseWorld(
    {
      rooms: rooms.map(([vnum, deathtrap, exits]) => [
        vnum,
        `Room ${vnum}`,
        0,
        0,
        [],
        0,
        0,
        0,
        exits.map(([dir, to, door = 0, keyword = '']) => [dir, to, door, -1, keyword]),
        0,
        deathtrap,
      ]),
      zones: [{ vnum: 1, name: 'Test' }],
    },
    1,
    false,
  );
}
