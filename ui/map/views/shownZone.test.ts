// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { parseWorld } from '../world';
import { floorsDown, shownZone } from './shownZone';

const world = parseWorld(
  {
    rooms: [
      [1, 'Gate', 0, 1, [], 0, 0, 0, [], 0, false],
      [2, 'Cellar', 0, 1, [], 0, 0, -1, [], 0, false],
      [3, 'Loft', 1, 1, [], 0, 0, 2, [], 0, false],
    ],
    zones: [
      { vnum: 30, name: 'Town', floors: [0, -1] },
      { vnum: 31, name: 'Tower', floors: [2, 1] },
    ],
  },
  1,
  false,
);
const cellar = world.rooms.get(2);

describe('shownZone', () => {
  it.each([
    [
      'following: the character’s zone and floor',
      cellar,
      { zone: 1, floor: 1, follow: true },
      { zone: 0, floor: -1 },
    ],
    ['the chosen zone and floor', cellar, { zone: 1, floor: 1, follow: false }, { zone: 1, floor: 1 }],
    [
      'a floor the zone lacks: its first floor',
      cellar,
      { zone: 1, floor: 5, follow: false },
      { zone: 1, floor: 2 },
    ],
    [
      'the character’s floor in the chosen zone',
      cellar,
      { zone: 0, floor: null, follow: false },
      { zone: 0, floor: -1 },
    ],
    [
      'no choice: the character’s zone',
      cellar,
      { zone: null, floor: null, follow: false },
      { zone: 0, floor: -1 },
    ],
    [
      'no character: the ground floor of zone 0',
      undefined,
      { zone: null, floor: null, follow: true },
      { zone: 0, floor: 0 },
    ],
    [
      'an unknown chosen zone falls back',
      undefined,
      { zone: 9, floor: null, follow: false },
      { zone: 0, floor: 0 },
    ],
  ])('%s', (_, here, choice, shown) => expect(shownZone(world, here, choice)).toEqual(shown));
});

describe('floorsDown', () => {
  it('lists floors from highest to lowest, once each', () =>
    expect(floorsDown([0, -2, 3, 0])).toEqual([3, 0, -2]));
});
