// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { roomExits } from './roomExits';

describe('roomExits', () => {
  it.each([
    ['no room', null, []],
    ['exits that are not a record', { exits: ['n'] }, []],
    [
      'compass order from short and long names in any case',
      { exits: { D: 3, north: 1, sw: 2, E: 0 } },
      ['n', 'e', 'sw', 'd'],
    ],
    ['only exits to a room number', { exits: { n: -1, s: 1.5, e: '4', w: 7 } }, ['w']],
  ])('%s', (_case, room, shorts) => {
    expect(roomExits(room).map((exit) => exit.short)).toEqual(shorts);
  });
});
