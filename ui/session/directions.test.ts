// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { directionNames, directionShort, directionSteps, parseStarRoute, reverseDir } from './directions';

describe('the direction tables', () => {
  it('name the ten directions in the order of the world export', () => {
    expect(directionNames.map((name, index) => `${index}:${name}:${directionShort[index]}`)).toEqual([
      '0:north:n',
      '1:east:e',
      '2:south:s',
      '3:west:w',
      '4:up:u',
      '5:down:d',
      '6:northeast:ne',
      '7:southeast:se',
      '8:southwest:sw',
      '9:northwest:nw',
    ]);
  });

  it('reverse every direction into the one whose step undoes it', () => {
    for (let index = 0; index < directionNames.length; index += 1) {
      const back = reverseDir[index] ?? -1;
      expect(reverseDir[back]).toBe(index);
      expect(directionSteps[back]?.x).toBe(-(directionSteps[index]?.x ?? 0) || 0);
      expect(directionSteps[back]?.y).toBe(-(directionSteps[index]?.y ?? 0) || 0);
    }
    expect([reverseDir[4], reverseDir[5]]).toEqual([5, 4]);
  });

  it('step on the plane with y growing southward, and not at all up or down', () => {
    expect(directionSteps.map(({ x, y }) => `${x},${y}`)).toEqual([
      '0,-1',
      '1,0',
      '0,1',
      '-1,0',
      '0,0',
      '0,0',
      '1,-1',
      '1,1',
      '-1,1',
      '-1,-1',
    ]);
  });
});

describe('a route written with stars', () => {
  it.each<[string, string | null]>([
    ['n*e', 'n;e'],
    ['N * E', 'n;e'],
    ['  ne*sw*u*d  ', 'ne;sw;u;d'],
    ['open north*n*e', 'open north;n;e'],
    ['OPEN Northwest * nw', 'open northwest;nw'],
    ['e*open east*e*open up*u', 'e;open east;e;open up;u'],
    ['n', null],
    ['', null],
    ['*', null],
    ['n*', null],
    ['n**e', null],
    ['n*north', null],
    ['open  north*n', null],
    ['open n*n', null],
    ['open door north*n', null],
    ['open*n', null],
    ['n*e;drop all', null],
    ['kill orc*n', null],
  ])('%j gives %j', (text, commands) => {
    expect(parseStarRoute(text)).toBe(commands);
  });
});
