// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { RoomExit } from '../model/prototypeRecord';
import { roomRecord } from '../../testing/prototypeRecords';
import { directionNames } from '../../session/directions';
import {
  canSyncReciprocal,
  doorChange,
  exitButtonText,
  exitPairing,
  exitStatus,
  reciprocalExit,
  withExitChange,
  withMotion,
  withoutExit,
} from './roomExits';

const door = (patch: Partial<RoomExit> = {}): RoomExit => ({
  dir: 'east',
  to: 3005,
  key: 3010,
  keywords: 'door oak',
  door: ['ISDOOR', 'PICKPROOF'],
  resetState: 2,
  ...patch,
});
const back = (patch: Partial<RoomExit> = {}) => door({ dir: 'West', to: 3001, ...patch });
const destination = (...exits: RoomExit[]) => roomRecord({ vnum: 3005, exits });

describe('exitPairing', () => {
  it.each([
    ['no exit', undefined, destination(back()), 'No exit'],
    ['an exit to nowhere', door({ to: -1 }), destination(back()), 'No exit'],
    ['a destination still being read', door(), undefined, 'Checking reciprocal…'],
    ['a destination that could not be read', door(), null, 'One-way'],
    ['no exit back', door(), destination(back({ dir: 'north' })), 'One-way'],
    ['an exit back to another room', door(), destination(back({ to: 3099 })), 'Asymmetric'],
    ['another key', door(), destination(back({ key: 3011 })), 'Door/key mismatch'],
    ['other door flags', door(), destination(back({ door: ['ISDOOR'] })), 'Door/key mismatch'],
    ['a repeated door flag', door({ door: ['ISDOOR', 'ISDOOR'] }), destination(back()), 'Door/key mismatch'],
    ['another reset state', door(), destination(back({ resetState: 1 })), 'Door/key mismatch'],
    ['a reset on one side only', door(), destination(back({ resetState: null })), 'Door/key mismatch'],
    [
      'door flags in another order',
      door(),
      destination(back({ door: ['PICKPROOF', 'ISDOOR'] })),
      'Two-way matched',
    ],
    [
      'an open passage both ways',
      door({ key: -1, door: [], resetState: undefined }),
      destination(back({ key: -1, door: [], resetState: null })),
      'Two-way matched',
    ],
  ])('reads %s', (_case, exit, read, pairing) => {
    expect(exitPairing(3001, exit, read)).toBe(pairing);
  });

  it('pairs every direction with its opposite', () => {
    const opposites = [
      'south',
      'west',
      'north',
      'east',
      'down',
      'up',
      'southwest',
      'northwest',
      'northeast',
      'southeast',
    ];
    directionNames.forEach((dir, i) => {
      const there = destination(back({ dir: opposites[i].toUpperCase() }));
      expect(exitPairing(3001, door({ dir }), there)).toBe('Two-way matched');
      expect(reciprocalExit(3001, door({ dir }), there)?.dir).toBe(opposites[i].toUpperCase());
    });
  });

  it('finds no reciprocal for an exit back into another room', () => {
    expect(reciprocalExit(3001, door(), destination(back({ to: 3099 })))).toBeUndefined();
  });
});

describe('the exit texts', () => {
  it.each([
    [exitStatus('east', 'Two-way matched', 'The Smithy'), 'east · Two-way matched · The Smithy'],
    [exitStatus('east', 'Checking reciprocal…'), 'east · Checking reciprocal…'],
    [exitButtonText('east', door()), 'east #3005'],
    [exitButtonText('east', door({ to: -1 })), 'east No exit'],
    [exitButtonText('up', undefined), 'up No exit'],
  ])('%s', (text, expected) => {
    expect(text).toBe(expected);
  });
});

describe('withExitChange', () => {
  const dirs = ['north', 'east', 'south', 'west', 'up'];
  const exits = roomRecord().exits;

  it('creates a missing exit from the blank exit and keeps the order of the directions', () => {
    const changed = withExitChange(exits, 'up', { to: 3100 }, dirs);
    expect(changed.map((exit) => exit.dir)).toEqual(['north', 'east', 'up']);
    expect(changed[2]).toEqual({
      dir: 'up',
      to: 3100,
      key: -1,
      keywords: '',
      door: [],
      description: '',
      resetState: null,
    });
    const west = withExitChange(changed, 'west', { keywords: 'gate' }, dirs);
    expect(west.map((exit) => exit.dir)).toEqual(['north', 'east', 'west', 'up']);
  });

  it('changes only the given fields of an existing exit', () => {
    const changed = withExitChange(exits, 'east', { key: 3011 }, dirs);
    expect(changed[1]).toEqual({ ...exits[1], key: 3011, description: '' });
    expect(changed[0]).toBe(exits[0]);
  });
});

describe('removing an exit and syncing its reciprocal', () => {
  it('drops only the exit of the direction, and leaves a list without it as it was', () => {
    const exits = roomRecord().exits;
    expect(withoutExit(exits, 'east').map((exit) => exit.dir)).toEqual(['north']);
    expect(withoutExit(exits, 'up')).toEqual(exits);
  });

  it.each([
    ['the destination leads back here', door(), destination(back()), true],
    ['the way back has another door', door(), destination(back({ key: 3011 })), true],
    ['the destination leads back elsewhere', door(), destination(back({ to: 3099 })), false],
    ['no way back', door(), destination(), false],
    ['the destination is still being read', door(), undefined, false],
    ['the destination could not be read', door(), null, false],
    ['the exit leads nowhere', door({ to: -1 }), destination(back()), false],
    ['there is no exit', undefined, destination(back()), false],
  ])('sync is possible when %s: %s', (_case, exit, read, possible) => {
    expect(canSyncReciprocal(3001, exit, read)).toBe(possible);
  });
});

describe('the door box', () => {
  it.each([
    [door({ door: [], resetState: null, key: -1 }), true, { door: ['IS-DOOR'] }],
    [door({ door: ['DOOR'] }), true, { door: ['DOOR'] }],
    [
      door({ door: ['IS-DOOR', 'ISDOOR', 'DOOR', 'PICKPROOF'], resetState: 2, key: 3010 }),
      false,
      { door: ['PICKPROOF'], resetState: null, key: -1 },
    ],
  ])('switching %j to %s changes %j', (exit, on, change) => {
    expect(doorChange(exit, on)).toEqual(change);
  });
});

describe('withMotion', () => {
  const motion = {
    destination: 5,
    interval: 30,
    ignoreFly: true,
    ignoreBoat: false,
    text: 'The river pulls you.',
  };

  it('marks a room with a current as moving, once, and clears the mark when the current stops', () => {
    const moving = withMotion(roomRecord({ flags: ['DARK'] }), motion);
    expect(moving.flags).toEqual(['DARK', 'MOVING']);
    expect(moving.motion).toEqual(motion);
    expect(withMotion(moving, { ...motion, interval: 60 }).flags).toEqual(['DARK', 'MOVING']);
    const still = withMotion(moving, { ...motion, destination: 0 });
    expect(still.flags).toEqual(['DARK']);
    expect(still.motion).toEqual({ ...motion, destination: 0 });
  });
});
