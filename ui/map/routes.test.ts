// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { findSafeRoute, hasReturnExit, routeCommands, routeRooms, speedwalkText } from './routes';
import { testWorld } from '../testing/worldTesting';

// 1 -e-> 2 -e-> 3 (door "gate") ; 1 -s-> 4 (deathtrap) -e-> 5 ; 2 -s-> 5 ; 5 -e-> 6 (unknown) ; 1 -n-> 7 -n-> 8
const world = testWorld([
  [
    1,
    false,
    [
      [1, 2],
      [2, 4],
      [0, 7],
      [1, 9],
    ],
  ],
  [
    2,
    false,
    [
      [1, 3, 1, 'gate'],
      [2, 5],
      [3, 1],
    ],
  ],
  [3, false, [[3, 2, 1, 'gate']]],
  [4, true, [[1, 5]]],
  [
    5,
    false,
    [
      [1, 6],
      [0, 2],
    ],
  ],
  [6, null, []],
  [7, false, [[0, 8]]],
  [8, false, []],
]);

describe('safe routes', () => {
  it.each([
    ['the same room, even one not in the world', 99, 99, []],
    ['around a deathtrap', 1, 5, [1, 2]],
    ['through a door', 1, 3, [1, 1]],
    ['to a room of unknown deathtrap data', 1, 6, null],
    ['to a deathtrap', 1, 4, null],
    ['from a room not in the world', 42, 1, null],
    ['from a room of unknown data', 6, 1, null],
    ['out of a deathtrap', 4, 5, [1]],
    ['where no exit leads', 8, 1, null],
  ])('%s', (_case, from, to, route) => {
    expect(findSafeRoute(world, from, to)).toEqual(route);
  });

  it('uses the first of two exits in one direction, in routes, rooms and commands', () => {
    const twice = testWorld([
      [
        1,
        false,
        [
          [1, 2],
          [1, 3],
        ],
      ],
      [2, false, []],
      [3, false, []],
    ]);
    expect(findSafeRoute(twice, 1, 3)).toBeNull();
    expect(routeRooms(twice, 1, [1])).toEqual([1, 2]);
    expect(routeCommands(twice, 1, [1])).toEqual(['e']);
  });

  it('lists the rooms of a route and stops where an exit is missing', () => {
    expect(routeRooms(world, 1, [1, 1])).toEqual([1, 2, 3]);
    expect(routeRooms(world, 1, [1, 0, 1])).toEqual([1, 2]);
  });

  it.each([
    [[0, 0, 0, 1, 2, 2], '3n e 2s'],
    [[], ''],
    [[6, 7, 7, 4], 'ne 2se u'],
  ])('summarises %j as %j', (route, text) => {
    expect(speedwalkText(route)).toBe(text);
  });

  it.each([
    ['a door step', 1, [1, 1], ['e', 'open east', 'e']],
    ['an empty route', 1, [], []],
    ['no route', 1, null, null],
    ['a start not in the world', 42, [1], null],
    ['a start of unknown data', 6, [], null],
    ['a missing exit', 1, [3], null],
    ['into a deathtrap', 1, [2], null],
    ['a step that is not a direction', 1, [1.5], null],
  ])('gives the commands of %s', (_case, start, route, commands) => {
    expect(routeCommands(world, start, route)).toEqual(commands);
  });

  it('tells whether an exit leads back', () => {
    const one = world.rooms.get(1);
    const two = world.rooms.get(2);
    if (!one || !two) throw new Error('The test world is missing rooms.');
    expect(hasReturnExit(world, one, one.exits[0] as never)).toBe(true);
    expect(hasReturnExit(world, one, one.exits[2] as never)).toBe(false);
    expect(hasReturnExit(world, two, two.exits[1] as never)).toBe(true);
    expect(hasReturnExit(world, one, one.exits[3] as never)).toBe(false);
  });
});
