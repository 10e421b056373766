/**
 * A small walled town for the room form's tests and the workbench: its square with a door to the smithy, a
 * street that leads back, a one-way drop, the key of the smithy's door and the zone's reset list.
 */
import type { ResetRow } from '../build/forms/resetPlacement';
import type { RoomExit, RoomRecord } from '../build/model/prototypeRecord';
import type { BuilderMeta } from '../session/builder/prototypeRequests';
import { directionNames } from '../session/directions';
import { objectRecord, roomRecord } from './prototypeRecords';

export const roomMeta = {
  dirs: directionNames,
  sectors: ['inside', 'city', 'field', 'forest', 'water_swim'],
  room_flags: ['DARK', 'DEATH', 'NO_MOB', 'INDOORS', 'PEACEFUL', 'MOVING', 'UU_OLD', 'BFS_MARK', '!TRACK'],
  positions: [],
  action: [],
  affects: [],
  wear: [],
  item_types: [],
  extra: [],
  extra2: [],
  wear_spells: [],
  apply: [],
} satisfies BuilderMeta;

const smithyDoor: RoomExit = {
  dir: 'east',
  to: 3005,
  key: 3010,
  keywords: 'door oak',
  door: ['IS-DOOR', 'PICKPROOF'],
  resetState: 2,
  description: 'A heavy oak door, banded with iron.',
};

/** The square: open to the street, a locked door to the smithy, a drop into the well and a stair elsewhere. */
export const townSquare = (patch: Partial<RoomRecord> = {}): RoomRecord =>
  roomRecord({
    vnum: 3001,
    zone: 30,
    name: 'The Town Square',
    description:
      'Cobbles worn smooth by a thousand carts meet at a dry fountain. Stalls crowd the\nnorth side, and the smithy door stands to the east.',
    sector: 'city',
    flags: ['NO_MOB', 'MOVING'],
    exits: [
      { dir: 'north', to: 3002, key: -1, keywords: '', door: [], description: 'The street runs north.' },
      smithyDoor,
      { dir: 'up', to: 3020, key: -1, keywords: '', door: [] },
      { dir: 'down', to: 3030, key: -1, keywords: 'grate', door: ['ISDOOR'], resetState: 1 },
    ],
    motion: {
      destination: 3002,
      interval: 30,
      ignoreFly: true,
      ignoreBoat: false,
      text: 'The market crowd jostles you north.',
    },
    looks: [
      { words: 'sign notice', text: 'NO CARTS AFTER DARK\n  -- the Watch\n' },
      { words: 'fountain', text: 'Dry for years; coins glint in the dust.' },
    ],
    ...patch,
  });

/** The rooms and the key the square names, as the game holds them. */
export const townRecords = [
  townSquare(),
  roomRecord({
    vnum: 3002,
    zone: 30,
    name: 'Market Street',
    exits: [{ dir: 'south', to: 3001, key: -1, keywords: '', door: [] }],
    looks: [],
  }),
  roomRecord({
    vnum: 3005,
    zone: 30,
    name: 'The Smithy',
    exits: [{ ...smithyDoor, dir: 'west', to: 3001, door: ['IS-DOOR'] }],
    looks: [],
  }),
  roomRecord({
    vnum: 3020,
    zone: 30,
    name: 'The Bell Tower',
    exits: [{ dir: 'down', to: 3003, key: -1, keywords: '', door: [] }],
    looks: [],
  }),
  objectRecord({ vnum: 3010, zone: 30, short: 'an iron key', type: 'KEY' }),
];

/** The town zone's reset list: a guard and his sword in the square, a chest in the smithy, the doors. */
export const townResets: ResetRow[] = [
  { n: 1, c: 'M', v: 3201, to: 3001, name: 'the town guard', p: 100 },
  { n: 2, c: 'E', v: 3215, to: 16, name: 'a watchman’s sword', p: 100 },
  { n: 3, c: 'O', v: 3220, to: 3005, name: 'an iron-bound chest', p: 100 },
  { n: 4, c: 'P', v: 3221, to: 3220, name: 'a pouch of nails', p: 60 },
  { n: 5, c: 'D', v: 0, to: 3001, p: 100 },
  { n: 6, c: 'O', v: 3222, to: 3001, name: 'a copper coin', p: 25 },
];
