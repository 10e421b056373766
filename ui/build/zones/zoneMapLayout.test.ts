// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { roomRecord } from '../../testing/prototypeRecords';
import type { ResetRow } from '../forms/resetPlacement';
import { directionVector, layoutZoneMap, resetsForRoom } from './zoneMapLayout';
import type { ZoneMapRoom } from './zoneMapLoad';

/** A listed room with exits "<dir> <to>" (a door when the target is followed by "*"). */
const room = (vnum: number, ...exits: string[]): ZoneMapRoom => ({
  vnum,
  name: `Room ${vnum}`,
  sourceRows: 1,
  room: roomRecord({
    vnum,
    exits: exits.map((text) => {
      const [dir, to] = text.split(' ');
      return { dir, to: parseInt(to, 10), key: -1, keywords: '', door: to.endsWith('*') ? ['ISDOOR'] : [] };
    }),
  }),
});
const failed = (vnum: number): ZoneMapRoom => ({ vnum, name: `Room ${vnum}`, sourceRows: 1, error: 'gone' });

const places = (rooms: ZoneMapRoom[]) =>
  layoutZoneMap(rooms).points.map((p) => `${p.vnum}@${p.x},${p.y},${p.layer}${p.displaced ? '!' : ''}`);

describe('laying out the zone map', () => {
  it.each([
    ['North-East', [1, -1, 0]],
    ['north_west', [-1, -1, 0]],
    ['South East', [1, 1, 0]],
    ['UP', [0, 0, 1]],
    ['down', [0, 0, -1]],
    ['southwest', [-1, 1, 0]],
    ['sideways', undefined],
    ['', undefined],
  ])('reads the direction "%s"', (direction, vector) => {
    expect(directionVector(direction)).toEqual(vector);
  });

  it.each([
    [
      'steps from the first room by each exit',
      [room(1, 'north 2', 'east 3', 'up 4'), room(2), room(3), room(4)],
      ['1@0,0,0', '2@0,-1,0', '3@1,0,0', '4@0,0,1'],
    ],
    [
      'goes on breadth first from every reached room',
      [room(1, 'east 2'), room(2, 'south 3'), room(3, 'down 4'), room(4)],
      ['1@0,0,0', '2@1,0,0', '3@1,1,0', '4@1,1,-1'],
    ],
    [
      'follows the exits of each reached room in the order the rooms were reached',
      [room(1, 'east 2', 'south 3'), room(2, 'south 4'), room(3), room(4)],
      ['1@0,0,0', '2@1,0,0', '3@0,1,0', '4@1,1,0'],
    ],
    [
      'never moves a room placed already',
      [room(1, 'east 2', 'northeast 3'), room(2, 'north 3'), room(3), room(5, 'west 1')],
      ['1@0,0,0', '2@1,0,0', '3@1,-1,0', '5@4,0,0'],
    ],
    [
      'starts an unreached room 3 columns right of the rightmost',
      [room(1, 'east 2'), room(2), room(7, 'west 8'), room(8)],
      ['1@0,0,0', '2@1,0,0', '7@4,0,0', '8@3,0,0'],
    ],
    [
      'places nothing by an unknown direction or a target off the list',
      [room(1, 'sideways 2', 'east 9'), room(2)],
      ['1@0,0,0', '2@3,0,0'],
    ],
    [
      'gives a failed room a group of its own',
      [room(1, 'east 2'), failed(2), failed(3)],
      ['1@0,0,0', '2@1,0,0', '3@4,0,0'],
    ],
  ])('%s', (_what, rooms, expected) => {
    expect(places(rooms)).toEqual(expected);
  });

  it('moves a room wanting a taken place right until free and says so', () => {
    const { points } = layoutZoneMap([
      room(1, 'east 2', 'north 3'),
      room(2, 'northwest 3'),
      room(3, 'south 4'),
      room(4),
    ]);
    expect(points.map((p) => `${p.vnum}@${p.x},${p.y}${p.displaced ? '!' : ''}`)).toEqual([
      '1@0,0',
      '2@1,0',
      '3@0,-1',
      '4@2,0!',
    ]);
  });

  it('draws every exit with a target as an edge, marking doors and targets outside the list', () => {
    const { edges } = layoutZoneMap([room(1, 'east 2*', 'West 9', 'north -1', 'up 1'), room(2)]);
    expect(edges).toEqual([
      { from: 1, to: 2, direction: 'east', door: ['ISDOOR'], external: false },
      { from: 1, to: 9, direction: 'West', door: [], external: true },
      { from: 1, to: 1, direction: 'up', door: [], external: false },
    ]);
  });
});

describe("a room's reset plans", () => {
  const row = (n: number, c: string, to: number): ResetRow => ({ n, c, v: 100 + n, to });
  it('takes the mobile and object loads aimed at the room, in list order', () => {
    const rows = [
      row(1, 'M', 5),
      row(2, 'E', 5),
      row(3, 'O', 5),
      row(4, 'W', 5),
      row(5, 'M', 6),
      row(6, 'X', 5),
      row(7, 'D', 5),
      row(8, 'P', 5),
    ];
    const plans = resetsForRoom(rows, 5);
    expect(plans.mobs.map((r) => r.n)).toEqual([1, 4]);
    expect(plans.objects.map((r) => r.n)).toEqual([3, 6]);
    expect(resetsForRoom(rows, 7)).toEqual({ mobs: [], objects: [] });
  });
});
