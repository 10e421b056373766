/** Small worlds with places and floors for the map views' tests. */
import { parseWorld, type World } from '../map/world';

/** [vnum, zone index, x, y, floor, deathtrap, exits as [dir, to, door?]] */
export type PlacedRoom = readonly [
  number,
  number,
  number,
  number,
  number,
  boolean | null,
  readonly (readonly [number, number, number?])[],
];

export function placedWorld(rooms: readonly PlacedRoom[], zones = ['Harbour', 'Old Mill']): World {
  return parseWorld(
    {
      rooms: rooms.map(([vnum, zone, x, y, floor, deathtrap, exits]) => [
        vnum,
        `Room ${vnum}`,
        zone,
        1,
        [],
        x,
        y,
        floor,
        exits.map(([dir, to, door = 0]) => [dir, to, door, -1, door ? 'gate' : '']),
        0,
        deathtrap,
      ]),
      zones: zones.map((name, i) => ({ vnum: i + 1, name, floors: [0, -1] })),
      sectors: ['Inside', 'City'],
    },
    1,
    false,
  );
}
