/** Character classes, their growth per level, their abilities and the experience table. */

export const classNames = [
  'Warrior',
  'Cleric',
  'Magic User',
  'Thief',
  'Monk',
  'Bard',
  'Paladin',
  'Druid',
  'Ninja',
  'AntiPaladin',
] as const;
export type ClassName = (typeof classNames)[number];

/** The game's own order of the classes: the bits of an item's class mask and a help file's level fields. */
export const classOrder: readonly ClassName[] = [
  'Magic User',
  'Cleric',
  'Thief',
  'Warrior',
  'Paladin',
  'AntiPaladin',
  'Ninja',
  'Monk',
  'Druid',
  'Bard',
];

export function isClassName(value: unknown): value is ClassName {
  return typeof value === 'string' && (classNames as readonly string[]).includes(value);
}

interface ClassGrowth {
  hitPerLevel: number;
  manaPerLevel: number;
}

const growth: Record<ClassName, ClassGrowth> = {
  Warrior: { hitPerLevel: 12, manaPerLevel: 0 },
  Cleric: { hitPerLevel: 8, manaPerLevel: 10 },
  'Magic User': { hitPerLevel: 6, manaPerLevel: 12 },
  Thief: { hitPerLevel: 9, manaPerLevel: 0 },
  Monk: { hitPerLevel: 10, manaPerLevel: 5 },
  Bard: { hitPerLevel: 8, manaPerLevel: 8 },
  Paladin: { hitPerLevel: 11, manaPerLevel: 5 },
  Druid: { hitPerLevel: 8, manaPerLevel: 10 },
  // A ninja's mana is its shadow points.
  Ninja: { hitPerLevel: 9, manaPerLevel: 6 },
  AntiPaladin: { hitPerLevel: 11, manaPerLevel: 5 },
};

export const MAX_LEVEL = 40;
/** Levels from which a character is staff. */
export const IMMORTAL_LEVEL = 31;

/** Total experience needed for each level; entry 0 and 1 are 0. */
export const experienceTable: readonly number[] = Array.from({ length: MAX_LEVEL + 1 }, (_, level) =>
  level <= 1 ? 0 : 100 * (level - 1) * level + 20 * (level - 1) ** 3,
);

export function maxHitFor(className: ClassName, level: number): number {
  return 20 + growth[className].hitPerLevel * level;
}

export function maxManaFor(className: ClassName, level: number): number {
  const perLevel = growth[className].manaPerLevel;
  return perLevel === 0 ? 0 : 20 + perLevel * level;
}

export function maxMoveFor(level: number): number {
  return 100 + 2 * level;
}

export type AbilityTarget = 'self-or-ally' | 'enemy' | 'self';

export interface Ability {
  name: string;
  kind: 'spell' | 'skill';
  /** Minimum level per class that can use it. */
  classes: Partial<Record<ClassName, number>>;
  mana: number;
  target: AbilityTarget;
  description: string;
}

export const abilities: readonly Ability[] = [
  {
    name: 'armor',
    kind: 'spell',
    classes: { Cleric: 1 },
    mana: 15,
    target: 'self-or-ally',
    description: 'A shimmering ward that turns aside blows for a few minutes.',
  },
  {
    name: 'bless',
    kind: 'spell',
    classes: { Cleric: 5 },
    mana: 5,
    target: 'self-or-ally',
    description: 'A blessing that steadies the hand: better aim for a few minutes.',
  },
  {
    name: 'cure light',
    kind: 'spell',
    classes: { Cleric: 1 },
    mana: 10,
    target: 'self-or-ally',
    description: 'Closes small wounds at once.',
  },
  {
    name: 'magic missile',
    kind: 'spell',
    classes: { 'Magic User': 1 },
    mana: 10,
    target: 'enemy',
    description: 'A dart of force that never misses.',
  },
  {
    name: 'strength',
    kind: 'spell',
    classes: { 'Magic User': 3 },
    mana: 15,
    target: 'self-or-ally',
    description: "Lends the target a giant's grip: harder hits for a few minutes.",
  },
  {
    name: 'guardian angel',
    kind: 'spell',
    classes: { Paladin: 1 },
    mana: 20,
    target: 'self',
    description: 'Calls an angel to stand guard at your side until you fall.',
  },
  {
    name: 'infernal pact',
    kind: 'spell',
    classes: { AntiPaladin: 1 },
    mana: 20,
    target: 'self',
    description: 'Binds a demon to your side until you fall.',
  },
  {
    name: 'ice storm',
    kind: 'spell',
    classes: { 'Magic User': 4 },
    mana: 20,
    target: 'enemy',
    description:
      'Hail channelled onto one foe for three rounds; moving or doing anything else breaks the channel.',
  },
  {
    name: 'shadow clone',
    kind: 'skill',
    classes: { Ninja: 1 },
    mana: 20,
    target: 'self',
    description: 'Splits off a shadow that draws blows away from you; costs 20 shadow points.',
  },
  {
    name: 'kick',
    kind: 'skill',
    classes: { Warrior: 1, Thief: 4 },
    mana: 0,
    target: 'enemy',
    description: 'A hard kick at the one you are fighting.',
  },
  {
    name: 'backstab',
    kind: 'skill',
    classes: { Thief: 1 },
    mana: 0,
    target: 'enemy',
    description: 'Opens a fight with a treacherous stab for triple damage; needs a wielded weapon.',
  },
  {
    name: 'envenom',
    kind: 'skill',
    classes: { Thief: 16 },
    mana: 0,
    target: 'self',
    description: 'Coats your wielded blade in poison for its next three hits; costs 15 movement.',
  },
];

export function findAbility(name: string): Ability | undefined {
  const wanted = name.trim().toLowerCase();
  if (wanted === '') return undefined;
  return (
    abilities.find((ability) => ability.name === wanted) ??
    abilities.find((ability) => ability.name.startsWith(wanted))
  );
}

/** Whether a character of this class and level may use the ability; staff may use all. */
export function knowsAbility(className: ClassName, level: number, ability: Ability): boolean {
  if (level >= IMMORTAL_LEVEL) return true;
  const minimum = ability.classes[className];
  return minimum !== undefined && level >= minimum;
}
