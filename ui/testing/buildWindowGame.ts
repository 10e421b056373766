/**
 * A small game for the Build window's tests: the lifecycle's game with two zones, the lists of what it
 * holds in them, and an empty special-procedure catalogue.
 */
import type { PrototypeRecord } from '../build/model/prototypeRecord';
import { LifecycleGame } from './lifecycleGame';
import { builderMeta } from './mythicTesting';
import { mobRecord, objectRecord, roomRecord } from './prototypeRecords';
import { roomMeta } from './roomFormTesting';

export const buildZones = [
  { vnum: 32, name: 'Goblin Warrens', low: 3200, high: 3299, lifespan: 20, mode: 2, forge: null },
  { vnum: 30, name: 'Midgaard~', low: 3000, high: 3099, lifespan: 30, mode: 1, autoexits: 1, forge: null },
];

/** The catalogues of a game that names its rooms' directions, terrains and flags and its mobiles' flags. */
const buildMeta = builderMeta({
  dirs: roomMeta.dirs,
  sectors: roomMeta.sectors,
  room_flags: roomMeta.room_flags,
  positions: [
    'dead',
    'mortally wounded',
    'incapacitated',
    'stunned',
    'sleeping',
    'resting',
    'sitting',
    'fighting',
    'standing',
  ],
  action: ['SPEC', 'SENTINEL', 'SCAVENGER', 'AGGRESSIVE', 'STAY_ZONE', 'WIMPY', 'MEMORY'],
  affects: ['BLIND', 'INVISIBLE', 'INFRAVISION', 'SANCTUARY', 'SNEAK'],
});

export interface BuildGameOptions {
  readonly transport?: 'telnet' | 'direct';
  readonly records?: readonly PrototypeRecord[];
  /** The zones the character may build in. */
  readonly zones?: readonly Record<string, unknown>[];
  /** The character's room. */
  readonly here?: number;
}

export function buildWindowGame(options: BuildGameOptions = {}): LifecycleGame {
  const records = options.records ?? [
    roomRecord(),
    roomRecord({ vnum: 3002, name: 'Main Street', exits: [] }),
    mobRecord(),
    mobRecord({ vnum: 3202, short: '' }),
    objectRecord(),
  ];
  const game = new LifecycleGame(options.transport ?? 'telnet', ...records);
  const zones = options.zones ?? buildZones;
  game.replies['Builder.Zones'] = () => [
    ['Builder.Zones', { zones, here: options.here ?? 3001 }],
    ['Builder.Meta', { ...buildMeta }],
  ];
  game.replies['Builder.ZoneOverview'] = () => [['Builder.ZoneOverview', { rows: zones, more: false }]];
  game.replies['Builder.Specs.Catalog'] = () => [
    ['Builder.Specs.Catalog', { rows: [], cats: [], more: false }],
  ];
  game.replies['Builder.Resets'] = ({ zone }) => [
    ['Builder.Resets', { head: { name: 'Midgaard', lifespan: 30, mode: 2 }, zone, rows: [], more: false }],
  ];
  // No game scripts: the forms' script panels find an empty list.
  game.replies['Builder.Trig.List'] = () => [['Builder.Trig.List', { rows: [], more: false }]];
  game.replies['Builder.Trig.On'] = () => [['Builder.Trig.On', { rows: [] }]];
  game.replies['Builder.Loads'] = ({ vnum }) => [
    ['Builder.Loads', { vnum, resets: [], mythics: [], shops: [] }],
  ];
  game.replies['Builder.List'] = ({ kind, zone }) => {
    const range = zones.find((each) => each.vnum === zone);
    const rows = [...game.records.values()]
      .filter((record) => record.kind === kind)
      .filter(
        (record) =>
          zone === -1 || (range && record.vnum >= Number(range.low) && record.vnum <= Number(range.high)),
      )
      .map((record) => [
        record.vnum,
        record.kind === 'room' ? record.name : record.short,
        record.vnum === 3201 ? [3290] : [],
      ]);
    return [['Builder.List', { rows, more: false }]];
  };
  return game;
}
