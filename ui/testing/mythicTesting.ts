/**
 * Items, catalogues and profiles for tests of the Mythic profile rules and editors: a game's apply list in
 * its own order, a branch-range catalogue and a weapon as a builder meets it.
 */
import type { ObjectRecord } from '../build/model/prototypeRecord';
import type { BuilderMeta } from '../session/builder/prototypeRequests';
import type { MythicGrade, MythicProfile, MythicStatRoll } from '../build/loot/mythicProfile';

/** The game's apply names; a stat id is an index into this list. */
export const applyNames = [
  'NONE',
  'STR',
  'DEX',
  'INT',
  'WIS',
  'CON',
  'CHA',
  'CLASS',
  'LEVEL',
  'AGE',
  'WEIGHT',
  'HEIGHT',
  'MANA',
  'HIT',
  'MOVE',
  'GOLD',
  'EXP',
  'ARMOR',
  'HITROLL',
  'DAMROLL',
  'SAVING_PARA',
  'SAVING_ROD',
  'SAVING_PETRI',
  'SAVING_BREATH',
  'SAVING_SPELL',
  'UNUSED_25',
  'HIT_REGEN',
  'MANA_REGEN',
  'SPELL_POWER',
] as const;

export const statId = (name: (typeof applyNames)[number]) => applyNames.indexOf(name);
export const [STR, DEX, INT, WIS, CON] = [1, 2, 3, 4, 5];
export const [MANA, HIT, ARMOR, HITROLL, DAMROLL, SAVING_SPELL] = [12, 13, 17, 18, 19, 24];
export const [HIT_REGEN, MANA_REGEN, SPELL_POWER] = [26, 27, 28];

/** Per stat, the Superior, Exceptional and Perfect ranges of paired stats. */
export const branchRanges = {
  version: 1,
  rows: [
    [STR, 1, 2, 2, 3, 3, 4],
    [DEX, 1, 2, 2, 3, 3, 4],
    [INT, 1, 2, 2, 3, 3, 4],
    [WIS, 1, 2, 2, 3, 3, 4],
    [CON, 1, 2, 2, 3, 3, 4],
    [MANA, 4, 6, 6, 9, 9, 12],
    [HIT, 4, 6, 6, 9, 9, 12],
    [ARMOR, -3, -2, -4, -3, -6, -4],
    [HITROLL, 1, 1, 1, 2, 2, 3],
    [DAMROLL, 1, 1, 1, 2, 2, 3],
    [SAVING_SPELL, -2, -1, -3, -2, -4, -3],
  ],
};

export function builderMeta(extra: Partial<Record<string, unknown>> = {}): BuilderMeta {
  return {
    dirs: [],
    sectors: [],
    room_flags: [],
    positions: [],
    action: [],
    affects: [],
    wear: ['TAKE', 'WIELD'],
    item_types: ['WEAPON', 'ARMOR', 'WORN', 'INSTRUMENT', 'LIGHT'],
    extra: [],
    extra2: [],
    wear_spells: [],
    apply: [...applyNames],
    mythic_weights: [500000, 260000, 150000, 70000, 19000, 1000],
    mythic_linked: true,
    mythic_linked_batch: true,
    mythic_branch_ranges: branchRanges,
    ...extra,
  };
}

export function weapon(extra: Partial<ObjectRecord> = {}): ObjectRecord {
  return {
    kind: 'obj',
    vnum: 3020,
    revision: 4,
    zone: 30,
    keywords: 'sword runed',
    short: 'a runed longsword',
    long: 'A runed longsword lies here.',
    action: '',
    type: 'WEAPON',
    minlevel: 20,
    weight: 8,
    cost: 900,
    rent: 90,
    values: [0, 3, 8, 3],
    wear: ['TAKE', 'WIELD'],
    extra: [],
    extra2: [],
    spells: [],
    perms: [],
    applies: [
      { slot: 0, stat: 'STR', by: 3 },
      { slot: 1, stat: 'HITROLL', by: 8 },
    ],
    mythic_profile: null,
    mythic_eligible: true,
    ...extra,
  };
}

export const roll = (stat: number, min: number, max: number, chance: number): MythicStatRoll => [
  stat,
  min,
  max,
  chance,
];
const empty = (): MythicStatRoll => [0, 0, 0, 0];

/** A flat grade with the given core stats; the pool holds INT, WIS and CON. */
export function flatGrade(stats: MythicStatRoll[], extra: Partial<MythicGrade> = {}): MythicGrade {
  return {
    bonusChance: 500,
    dice: [0, 0, 0, 0],
    armor: [0, 0],
    stats: [...stats, ...Array.from({ length: 4 - stats.length }, empty)],
    bonus: [roll(INT, 1, 1, 1), roll(WIS, 1, 1, 1), roll(CON, 1, 1, 1), ...Array.from({ length: 5 }, empty)],
    ...extra,
  };
}

/** A valid profile: six flat grades with STR and HITROLL as core stats. */
export function flatProfile(): MythicProfile {
  return {
    weights: [0, 0, 0, 0, 0, 0],
    grades: Array.from({ length: 6 }, () => flatGrade([roll(STR, 1, 2, 1000), roll(HITROLL, 1, 2, 1000)])),
  };
}
