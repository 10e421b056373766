/**
 * Loot fixtures: a boss as the game sends it, and a procedure catalogue with the shapes the game's labels
 * take (spells, choices in a hint, damage categories, unused arguments).
 */
import type { MobRecord } from '../build/model/prototypeRecord';
import type { SpecCatalog } from '../session/builder/prototypeRequests';

export function bossMob(patch: Partial<MobRecord> = {}): MobRecord {
  return {
    kind: 'mob',
    vnum: 3001,
    zone: 30,
    revision: 4,
    keywords: 'warden stone',
    short: 'the Stone Warden',
    long: 'The Stone Warden stands here, grinding its teeth.',
    description: 'A hulking figure of living granite.',
    level: 30,
    alignment: 0,
    gold: 100,
    exp: 5000,
    armor: 2,
    hitroll: 5,
    position: 8,
    sex: 0,
    hitdice: [10, 10, 500],
    damdice: [2, 6, 4],
    flags: ['ISNPC', '!FLEE', 'SENTINEL'],
    affects: ['INFRAVISION'],
    forge: null,
    mythic: null,
    ...patch,
  };
}

/** The game's catalogue answer: mob, object and room procedures, two spells (one unsupported). */
export const procedureCatalogAnswer: SpecCatalog = {
  rows: [
    {
      name: 'mob_cleave',
      on: 1,
      text: 'Hits everyone fighting it.',
      when: 'each combat round',
      args: ['damage percent (10 - 200)', '', '', '', ''],
      cat: 'damage category (0 any, 1 physical, 2 fire, 3 cold)',
      term: false,
    },
    {
      name: 'pzar_maximus',
      on: 1,
      text: 'Heals itself when hurt.',
      when: 'when below half health',
      args: ['min heal percent', 'max heal percent', 'health threshold', 'cooldown rounds', ''],
      cat: '',
      term: true,
    },
    {
      name: 'mob_throw',
      on: 1,
      text: 'Throws a fighter across the room.',
      when: 'each combat round',
      args: ['min damage', 'max damage', 'target mode (0 = tank, 1 = random; 2 = caster)', '', ''],
      cat: '',
      term: false,
    },
    {
      name: 'mob_stop_spell',
      on: 1,
      text: 'Blocks chosen spells near it.',
      when: 'when a spell is cast',
      args: ['spell ID (blocked)', 'spell ID', 'spell ID', '', ''],
      cat: '',
      term: false,
    },
    {
      name: 'forge_drop',
      on: 1,
      text: 'Random Forged drop.',
      when: 'on death',
      args: [],
      cat: '',
      term: false,
    },
    {
      name: 'mob_defender',
      on: 1,
      text: 'Guards its master.',
      when: 'always',
      args: [],
      cat: '',
      term: false,
    },
    {
      name: 'device_cast_spell',
      on: 2,
      text: 'Casts a spell when used.',
      when: 'when used',
      args: ['spell ID', 'level', '', '', ''],
      cat: '',
      term: false,
    },
    {
      name: 'room_bank',
      on: 4,
      text: 'A bank.',
      when: 'when a command is typed',
      args: [],
      cat: '',
      term: false,
    },
  ],
  cats: ['any', 'physical'],
  spells: [
    [12, 'fireball'],
    [4, 'bless'],
    [30, 'word of recall', false],
  ],
};
