/**
 * The game's builder catalogues: the names prototypes are edited with, the limits of their numbers, and the
 * loot tables of the Forge and of named Mythic items. Builders' tools read them as "Builder.Meta".
 */
import { directions, sectors } from './world-types';
import type { JsonObject } from '../json';

export const roomFlags = [
  'DARK',
  'DEATH',
  'NO_MOB',
  'INDOORS',
  'PEACEFUL',
  'SOUNDPROOF',
  '!TRACK',
  'TUNNEL',
  'MOVING',
];
export const positions = ['dead', 'sleeping', 'resting', 'sitting', 'fighting', 'standing'];
export const STANDING = positions.indexOf('standing');
export const mobFlags = ['SNTNL', 'SCAV', 'ISNPC', 'AGR', 'ST-ZNE', 'WIMP', '!FLEE', 'MEM'];
export const mobAffects = ['BLIND', 'INVIS', 'DET-INVIS', 'SANCT', 'SNEAK', 'HIDE', 'FLY'];
export const wearSlots = [
  'TAKE',
  'FINGER',
  'NECK',
  'BODY',
  'HEAD',
  'LEGS',
  'FEET',
  'HANDS',
  'ARMS',
  'SHIELD',
  'WIELD',
  'HOLD',
];
/**
 * The places a being wears things, by position number, with the wear flag an object needs there and the
 * equipment place this game keeps it in (none where this game has no such place). A light is held.
 */
export const wearPositions: readonly { name: string; flag: string; key?: string }[] = [
  { name: 'light', flag: 'LIGHT', key: 'hold' },
  { name: 'right finger', flag: 'FINGER', key: 'finger' },
  { name: 'left finger', flag: 'FINGER', key: 'finger' },
  { name: 'neck', flag: 'NECK', key: 'neck' },
  { name: 'second neck', flag: 'NECK', key: 'neck' },
  { name: 'body', flag: 'BODY', key: 'body' },
  { name: 'head', flag: 'HEAD', key: 'head' },
  { name: 'legs', flag: 'LEGS', key: 'legs' },
  { name: 'feet', flag: 'FEET', key: 'feet' },
  { name: 'hands', flag: 'HANDS', key: 'hands' },
  { name: 'arms', flag: 'ARMS', key: 'arms' },
  { name: 'shield', flag: 'SHIELD', key: 'shield' },
  { name: 'about body', flag: 'ABOUT' },
  { name: 'waist', flag: 'WAIST' },
  { name: 'right wrist', flag: 'WRIST' },
  { name: 'left wrist', flag: 'WRIST' },
  { name: 'wielded', flag: 'WIELD', key: 'wield' },
  { name: 'held', flag: 'HOLD', key: 'hold' },
  { name: 'face', flag: 'FACE' },
  { name: 'ear', flag: 'EAR' },
  { name: 'second wield', flag: 'WIELD' },
  { name: 'blade sheath', flag: 'SHEATH' },
];
export const itemTypes = [
  'LIGHT',
  'SCROLL',
  'WAND',
  'STAFF',
  'WEAPON',
  'TREASURE',
  'ARMOR',
  'POTION',
  'WORN',
  'OTHER',
  'CONTAINER',
  'KEY',
  'FOOD',
  'INSTRUMENT',
];
/** The game's item extra flags in bit order: a flag's place in the list is its bit. Bit 23 is reserved. */
export const extraFlags = [
  'GLOW',
  'HUM',
  'DARK',
  'LOCK',
  'EVIL',
  'INVIS',
  'MAG',
  'NODROP',
  'BLESS',
  'ANTI-GOOD',
  'ANTI-EVIL',
  'ANTI-NEUTRAL',
  'NEUTRAL',
  'GOOD',
  'NOMORT',
  'NOMAGE',
  'NOCLER',
  'NOTHF',
  'NOWAR',
  'NOPAL',
  'NOAPAL',
  'NONINJA',
  'NOMONK',
  'RESERVED',
  'LIMITED',
  'NOPURGE',
  'NORENT',
  'SPEC',
  'NODONATE',
  'NODRUID',
  'NOBARD',
  'HIDDEN',
];
export const extra2Flags = ['NOSELL', 'NOLOCATE', 'UNIQUE', 'SOULBOUND'];
/** Spells an item may lend its wearer for as long as it is worn. */
export const wearSpells = ['detect invisibility', 'infravision', 'sanctuary', 'fly', 'sneak'];
/** Stat ids are indexes into this list; 0 is none. */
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
  'CHAR_WEIGHT',
  'CHAR_HEIGHT',
  'MANA',
  'HIT',
  'MOVE',
  'GOLD',
  'EXP',
  'AC',
  'HITROLL',
  'DAMROLL',
  'SAVING_PARA',
  'SAVING_ROD',
  'SAVING_PETRI',
  'SAVING_BREATH',
  'SAVING_SPELL',
  'UNUSED',
  'SPELL_POWER',
  'HIT_REGEN',
  'MANA_REGEN',
  'RESIST',
];
export const forgeBrackets = ['novice', 'adept', 'veteran', 'champion', 'legend'];
export const forgeThemes = ['ember', 'frost', 'verdant', 'shadow', 'radiant'];
export const forgeArchetypes = ['warrior', 'caster', 'rogue', 'healer'];

/** The recommended group sizes of a boss and the named Mythic chance (per mille) each gives by default. */
export const bossSizeChances: ReadonlyMap<number, number> = new Map([
  [3, 400],
  [6, 600],
  [9, 800],
  [12, 1000],
]);
/** Named drops one mobile may have. */
export const MAX_MYTHIC_DROPS = 16;

/** The game's own odds of the six qualities, out of 1,000,000. */
export const mythicWeights = [500000, 260000, 150000, 70000, 19000, 1000];
/** Per quality, the chances (per mille) of the first additional stat and of the next one. */
export const mythicBranchChances: [number, number][] = [
  [0, 0],
  [0, 0],
  [100, 0],
  [250, 100],
  [400, 200],
  [1000, 1000],
];
/** Per paired stat: its range at Superior, Exceptional and Perfect. */
const mythicBranchRanges = {
  version: 1,
  rows: [
    [1, 1, 1, 1, 2, 2, 3],
    [2, 1, 1, 1, 2, 2, 3],
    [3, 1, 1, 1, 2, 2, 3],
    [4, 1, 1, 1, 2, 2, 3],
    [5, 1, 1, 1, 2, 2, 3],
    [12, 5, 10, 10, 15, 15, 25],
    [13, 5, 10, 10, 15, 15, 25],
    [17, -5, -3, -8, -5, -12, -8],
    [18, 1, 1, 1, 2, 2, 3],
    [19, 1, 1, 1, 2, 2, 3],
    [24, -1, -1, -2, -1, -3, -2],
  ],
};

/** The stat guidelines of a boss for each group size. */
export const bossStatsPresets = [3, 6, 9, 12].map((partySize, i) => ({
  partySize,
  level: 20 + i * 5,
  hpRange: [400 + i * 500, 600 + i * 700],
  hitDice: [10 + i * 5, 10, 300 + i * 450],
  damageDice: [3 + i, 6 + i * 2, 4 + i * 3],
  armor: -20 - i * 20,
  hitroll: 8 + i * 4,
  thac0: 5 - i * 3,
  gold: 800 + i * 1200,
  experience: 20000 + i * 30000,
  noFleeDefault: i >= 2,
  requiredFlags: ['ISNPC', 'SNTNL'],
  requiredAffects: i >= 2 ? ['SANCT'] : [],
}));

/**
 * The game's stat guideline for an ordinary mobile of each level, and for the two stronger tiers 40 and 41
 * a level-39 mobile may be given: [tier, THAC0, armor, least and most hit points, damage dice, sides and
 * bonus, gold, experience].
 */
const mobSuggestions = Array.from({ length: 41 }, (_, i) => {
  const tier = i + 1;
  const leastHp = 2 * tier * tier + 10 * tier;
  return [
    tier,
    Math.round(20 - (tier * 20) / 39),
    Math.round(100 - tier * 3.1),
    leastHp,
    Math.round(leastHp * 1.3),
    1 + Math.floor(tier / 8),
    4 + Math.floor(tier / 5),
    Math.floor(tier / 2),
    tier * 60,
    tier * tier * tier * 3,
  ];
});

/** The catalogues the game's builder tools choose from, with what this game's builder requests can do. */
export function builderMeta(): JsonObject {
  return {
    dirs: directions.map((d) => d.name),
    sectors: [...sectors],
    room_flags: roomFlags,
    positions,
    action: mobFlags,
    affects: mobAffects,
    mob_suggestions: mobSuggestions,
    wear: wearSlots,
    slots: wearPositions.map((position) => position.name),
    item_types: itemTypes,
    extra: extraFlags,
    extra2: extra2Flags,
    wear_spells: wearSpells,
    apply: applyNames,
    object_values: true,
    object_loads: true,
    boss_size: true,
    mythic_multiple: true,
    mythic_linked: true,
    mythic_linked_batch: true,
    forge_brackets: forgeBrackets,
    forge_themes: forgeThemes,
    forge_archetypes: forgeArchetypes,
    boss_stats_presets: bossStatsPresets,
    mythic_weights: mythicWeights,
    mythic_branch_chances: mythicBranchChances,
    mythic_branch_ranges: mythicBranchRanges,
  };
}
