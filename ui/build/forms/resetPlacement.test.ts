// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  resetHolders,
  resetRowOf,
  roomLoadText,
  roomResets,
  roomResetsLine,
  type ResetRow,
} from './resetPlacement';

const row = (n: number, c: string, v: number, to: number): ResetRow => ({ n, c, v, to });

describe('resetHolders', () => {
  it('places each command of a zone in its room, held by the mobile or container that loaded it', () => {
    const rows = [
      row(1, 'M', 3201, 3001), // a mobile in 3001
      row(2, 'E', 3215, 7), // equipped on it
      row(3, 'G', 3216, -1), // given to it
      row(4, 'O', 3220, 3005), // a chest in 3005
      row(5, 'P', 3221, 3220), // put into the chest
      row(6, 'Q', 3222, 3216), // put into the given bag
      row(7, 'P', 3223, 3223), // put into itself
      row(8, 'P', 3224, 9999), // put into nothing loaded
      row(9, 'D', 0, 3002), // a door of 3002
      row(10, 'W', 3202, -1), // a mobile without a room
      row(11, 'Z', 3217, 3), // equipped on it
      row(12, 'S', 0, 3001), // another command
      row(13, 'X', 3225, 3009),
      row(14, 'Y', 3226, 0), // given to the mobile of line 10
    ];
    expect(resetHolders(rows).map(({ row: r, holder, room }) => [r.n, holder, room])).toEqual([
      [1, null, 3001],
      [2, 1, 3001],
      [3, 1, 3001],
      [4, null, 3005],
      [5, 4, 3005],
      [6, 3, 3001],
      [7, null, null],
      [8, null, null],
      [9, null, 3002],
      [10, null, null],
      [11, 10, null],
      [12, null, null],
      [13, null, 3009],
      [14, 10, null],
    ]);
  });

  it('holds nothing for a given item before any mobile, and follows the latest load of a container', () => {
    const rows = [
      row(1, 'G', 5, 0),
      row(2, 'O', 6, 10),
      row(3, 'O', 6, 20),
      row(4, 'P', 7, 6),
      row(5, 'M', 8, 0),
    ];
    expect(resetHolders(rows).map(({ holder, room }) => [holder, room])).toEqual([
      [null, null],
      [null, 10],
      [null, 20],
      [3, 20],
      [null, 0],
    ]);
  });
});

describe('roomLoadText', () => {
  it.each([
    [
      { ...row(3, 'M', 3201, 3001), name: 'the goblin chieftain', p: 100 },
      'Line 3 · M · the goblin chieftain · 100%',
    ],
    [{ ...row(4, 'O', 3220, 3001), p: 50 }, 'Line 4 · O · 3220 · 50%'],
    [{ ...row(9, 'D', 0, 3001), p: 100 }, 'Line 9 · D · Door · 100%'],
  ])('reads %j', (reset, text) => {
    expect(roomLoadText(reset)).toBe(text);
  });
});

describe('resetRowOf', () => {
  it.each<[string, unknown, ResetRow | undefined]>([
    [
      'a whole row',
      { n: 2, c: 'M', v: 3201, to: 3001, name: 'the guard', toName: 'Square', max: 2, p: 75, if: 0 },
      { n: 2, c: 'M', v: 3201, to: 3001, name: 'the guard', p: 75 },
    ],
    ['a row without name or chance', { n: 9, c: 'D', v: 0, to: 3001 }, { n: 9, c: 'D', v: 0, to: 3001 }],
    [
      'a name and chance of the wrong kind',
      { n: 1, c: 'O', v: 5, to: 6, name: 7, p: '50' },
      { n: 1, c: 'O', v: 5, to: 6 },
    ],
    ['no line', { c: 'M', v: 1, to: 2 }, undefined],
    ['line 0', { n: 0, c: 'M', v: 1, to: 2 }, undefined],
    ['no command', { n: 1, v: 1, to: 2 }, undefined],
    ['a fractional room', { n: 1, c: 'M', v: 1, to: 2.5 }, undefined],
    ['a list', [1, 'M', 1, 2], undefined],
    ['nothing', null, undefined],
  ])('%s', (_case, value, row) => {
    expect(resetRowOf(value)).toEqual(row);
  });
});

describe('roomResets', () => {
  const rows: unknown[] = [
    { ...row(1, 'M', 3201, 3001), name: 'the guard', p: 100 },
    row(2, 'E', 3215, 7),
    'garbage',
    row(3, 'O', 3220, 3005),
    row(4, 'P', 3221, 3220),
    row(5, 'D', 0, 3001),
    { n: 'x', c: 'O', v: 1, to: 3001 },
  ];

  it.each<[number, number[], number]>([
    [3001, [1, 2, 5], 1],
    [3005, [3, 4], 3],
    [3002, [], 1],
  ])('room %d holds the lines %j and opens the zone commands at line %d', (room, lines, first) => {
    const placed = roomResets(rows, room);
    expect([placed.map((each) => each.n), roomResetsLine(placed)]).toEqual([lines, first]);
  });
});
