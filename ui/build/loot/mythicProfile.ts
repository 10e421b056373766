/**
 * A named Mythic item's profile: how likely each of the six qualities is and, per quality, which stats roll
 * with which ranges. The profile travels inside an object prototype's record as `mythic_profile`.
 *
 * Everything here is pure: the editors, the edit model's wire lines and the review tools all call these
 * rules, so a profile the editor shows as valid is the profile a save accepts.
 */
import type { BuilderMeta } from '../../session/builder/prototypeRequests';
import type { ObjectRecord } from '../model/prototypeRecord';

/** [stat, min, max, chance or weight]; a stat of 0 with all zeros is an empty slot. */
export type MythicStatRoll = [stat: number, min: number, max: number, chance: number];

/** A paired branch: the third stat picks the branch, and one of its fourth stats may follow. */
export interface LinkedBranch {
  third: MythicStatRoll;
  fourth: MythicStatRoll[];
}

export interface MythicGrade {
  bonusChance: number;
  more?: [number, number];
  dice: [countMin: number, countMax: number, sidesMin: number, sidesMax: number];
  armor: [min: number, max: number];
  stats: MythicStatRoll[];
  bonus: MythicStatRoll[];
  linkedBranches?: LinkedBranch[];
}

export interface MythicProfile {
  revision?: string;
  minLevel?: number;
  weights: number[];
  grades: MythicGrade[];
}

/** Quality indexes from Poor (0) to Perfect (5); on the wire a quality is its index plus 1. */
export const mythicQualityNames = ['Poor', 'Common', 'Fine', 'Superior', 'Exceptional', 'Perfect'] as const;
export const PERFECT = 5;
export const EXCEPTIONAL = 4;
/** The lowest quality whose additional stats may be paired branches. */
export const SUPERIOR = 3;

/** Per quality, the lower and upper bound of a core stat as a percent of a positive apply. */
export const mythicStatMinPercent = [50, 65, 80, 95, 105, 120] as const;
export const mythicStatMaxPercent = [75, 90, 105, 115, 125, 140] as const;
/** The odds of the six qualities, out of 1,000,000, when neither the profile nor the game gives any. */
export const defaultMythicWeights = [500000, 260000, 150000, 70000, 19000, 1000] as const;
export const MYTHIC_WEIGHT_TOTAL = 1_000_000;

const weaponPoolStats = ['STR', 'DEX', 'CON', 'HIT', 'MANA'] as const;
const gearPoolStats = ['INT', 'WIS', 'CON', 'HIT', 'MANA'] as const;

/** The five stats a new profile offers as additional stats; weapons and instruments lean on the body. */
export const mythicPoolStatNames = (itemType: string): readonly string[] =>
  itemType === 'WEAPON' || itemType === 'INSTRUMENT' ? weaponPoolStats : gearPoolStats;

const STAT_SLOTS = 4;
const POOL_SLOTS = 8;
const MAX_BRANCHES = 8;
const STAT_LIMIT = 127;
const ARMOR_LIMIT = 500;
const DICE_LIMIT = 100;
const PER_MILLE = 1000;
/** Hit and damage rolls stay small however large the item's own bonus is. */
const ROLL_CAP = 5;

const emptyRoll = (): MythicStatRoll => [0, 0, 0, 0];
const clamp = (value: number, low: number, high: number) => Math.min(high, Math.max(low, value));
const isWhole = (value: unknown): value is number => Number.isInteger(value);
const isWholeIn = (value: unknown, low: number, high: number) =>
  isWhole(value) && value >= low && value <= high;

/**
 * A core stat bound at `percent` of an apply. A positive apply never rounds below 1; a negative one keeps
 * its value, since scaling a penalty would reward a worse quality. Both stay inside the stat range the game
 * stores, so a large apply cannot build a profile its own validation refuses.
 */
function scale(by: number, percent: number): number {
  const scaled = by > 0 ? Math.max(1, Math.round((by * percent) / 100)) : by;
  return clamp(scaled, -STAT_LIMIT, STAT_LIMIT);
}

/** A whole-number per-mille pair, or undefined when the game's value is anything else. */
function perMillePair(value: unknown): [number, number] | undefined {
  if (!Array.isArray(value) || value.length !== 2) return undefined;
  const [first, second] = value as number[];
  return isWholeIn(first, 0, PER_MILLE) && isWholeIn(second, 0, PER_MILLE) ? [first, second] : undefined;
}

type ProfileItem = Pick<ObjectRecord, 'type' | 'applies' | 'values'>;
type ProfileMeta = Pick<BuilderMeta, 'apply'> & Readonly<Record<string, unknown>>;

/** The grade a new profile gives quality `quality` of `item`; "Reset this quality" restores it. */
export function defaultMythicGrade(item: ProfileItem, meta: ProfileMeta, quality: number): MythicGrade {
  const coreNames = new Set<string>();
  const stats = Array.from({ length: STAT_SLOTS }, (_, slot): MythicStatRoll => {
    const apply = item.applies[slot];
    const stat = apply ? meta.apply.indexOf(apply.stat) : -1;
    if (!apply || stat <= 0) return emptyRoll();
    coreNames.add(apply.stat);
    let min = scale(apply.by, mythicStatMinPercent[quality]);
    let max = scale(apply.by, mythicStatMaxPercent[quality]);
    if (apply.stat === 'HITROLL' || apply.stat === 'DAMROLL')
      [min, max] = [Math.min(min, ROLL_CAP), Math.min(max, ROLL_CAP)];
    return [stat, min, max, PER_MILLE];
  });

  const poolNames = mythicPoolStatNames(item.type);
  const bonus = Array.from({ length: POOL_SLOTS }, (_, slot): MythicStatRoll => {
    const name = poolNames[slot];
    const stat = name === undefined || coreNames.has(name) ? -1 : meta.apply.indexOf(name);
    if (stat <= 0) return emptyRoll();
    return name === 'HIT' || name === 'MANA' ? [stat, 5, 5, 1] : [stat, 1, 1, 1];
  });

  const armorValue = clamp(item.values[0] ?? 0, -ARMOR_LIMIT, ARMOR_LIMIT);
  const grade: MythicGrade = {
    bonusChance: 0,
    dice: [0, 0, 0, 0],
    armor: [armorValue, armorValue],
    stats,
    bonus,
  };
  const chances = Array.isArray(meta.mythic_branch_chances)
    ? perMillePair((meta.mythic_branch_chances as unknown[])[quality])
    : undefined;
  if (chances) {
    const withChances = { ...grade, bonusChance: chances[0], more: [chances[1], 0] as [number, number] };
    return quality === PERFECT ? normalizePerfectGrade(withChances) : withChances;
  }
  const bonusChance = quality === PERFECT ? PER_MILLE : quality === EXCEPTIONAL ? 250 : 0;
  return { ...grade, bonusChance };
}

/** A new profile for `item`: the game's default odds (all weights 0) and a default grade per quality. */
export function defaultMythicProfile(item: ProfileItem, meta: ProfileMeta): MythicProfile {
  return {
    weights: [0, 0, 0, 0, 0, 0],
    grades: mythicQualityNames.map((_, quality) => defaultMythicGrade(item, meta, quality)),
  };
}

/** A core slot that cannot roll: no stat, no chance or no range. */
const isIdleSlot = ([stat, min, max, chance]: MythicStatRoll) =>
  stat === 0 || !(chance > 0) || (min === 0 && max === 0);

/** The chances Perfect needs to fill the slots its `distinct` kept core stats leave free. */
export function perfectChances(distinct: number): Pick<MythicGrade, 'bonusChance' | 'more'> {
  const free = STAT_SLOTS - distinct;
  return {
    bonusChance: free > 0 ? PER_MILLE : 0,
    more: [free > 1 ? PER_MILLE : 0, free > 2 ? PER_MILLE : 0],
  };
}

/** The number of distinct stats among the core slots that can roll. */
export function distinctCoreStats(grade: Pick<MythicGrade, 'stats'>): number {
  return new Set(grade.stats.filter((slot) => !isIdleSlot(slot)).map(([stat]) => stat)).size;
}

/**
 * Perfect always reaches four distinct stats: each core stat that can roll is kept on every copy, repeats
 * and idle slots are cleared, and the additional-stat chances fill the rest for certain.
 */
export function normalizePerfectGrade(grade: MythicGrade): MythicGrade {
  const seen = new Set<number>();
  const stats = grade.stats.map((slot): MythicStatRoll => {
    const [stat, min, max] = slot;
    if (isIdleSlot(slot) || seen.has(stat)) return emptyRoll();
    seen.add(stat);
    return [stat, min, max, PER_MILLE];
  });
  return { ...grade, stats, ...perfectChances(seen.size) };
}

/**
 * The odds of the six qualities in percent: the profile's own weights when it has any, else the game's,
 * else the defaults. Negative weights count as 0.
 */
export function mythicQualityPercents(
  meta: Readonly<Record<string, unknown>>,
  weights?: readonly number[],
): number[] {
  const own = weights?.length === 6 && weights.some((weight) => weight > 0) ? weights : undefined;
  const game = meta.mythic_weights;
  const gameWeights =
    Array.isArray(game) && game.length === 6 && game.every((weight) => typeof weight === 'number')
      ? (game as number[])
      : undefined;
  const used = (own ?? gameWeights ?? defaultMythicWeights).map((weight) => Math.max(0, weight));
  const sum = used.reduce((total, weight) => total + weight, 0);
  return used.map((weight) => (sum > 0 ? (weight * 100) / sum : 0));
}

/** A percent as the quality tabs show it: two significant digits, "0%" for nothing. */
export function formatMythicPercent(percent: number): string {
  if (!(percent > 0)) return '0%';
  if (percent < 1) return `${percent.toPrecision(2)}%`;
  return `${Number(percent.toPrecision(2))}%`;
}

/** A save accepts changed weights only when they describe whole odds, or all six leave the odds to the game. */
export function mythicWeightsTotalValid(weights: readonly number[]): boolean {
  const sum = weights.reduce((total, weight) => total + weight, 0);
  return sum === 0 || sum === MYTHIC_WEIGHT_TOTAL;
}

const chanceOf = (value: unknown) =>
  typeof value === 'number' && Number.isFinite(value) ? clamp(value, 0, PER_MILLE) / PER_MILLE : 0;

/**
 * The percent chances that a copy gains no, one, two or three additional stats, when `freeSlots` core slots
 * are not certain. A paired grade adds at most two (the third and the fourth stat).
 */
export function extraStatOdds(
  grade: Pick<MythicGrade, 'bonusChance' | 'more' | 'linkedBranches'>,
  freeSlots: number,
): number[] {
  const chances = [grade.bonusChance, grade.more?.[0], grade.more?.[1]].map(chanceOf);
  const steps = Math.min(grade.linkedBranches ? 2 : 3, Math.max(0, freeSlots));
  const odds = [0, 0, 0, 0];
  let reached = 1;
  for (let step = 0; step < steps; step++) {
    odds[step] += reached * (1 - chances[step]);
    reached *= chances[step];
  }
  odds[steps] += reached;
  return odds.map((odd) => odd * 100);
}

const copyGrade = (grade: MythicGrade): MythicGrade => structuredClone(grade);

/**
 * Copies the grade of `fromQuality` over each of `toQualities`. A paired copy keeps the target's own flat
 * pool, which stays stored while the branches are active; Perfect keeps its guaranteed rolls.
 */
export function copyMythicGrade(
  profile: MythicProfile,
  fromQuality: number,
  toQualities: readonly number[],
): MythicProfile {
  const source = profile.grades[fromQuality];
  const grades = profile.grades.map((target, quality) => {
    if (quality === fromQuality || !toQualities.includes(quality)) return target;
    const copy = copyGrade(source);
    if (copy.linkedBranches) copy.bonus = structuredClone(target.bonus);
    return quality === PERFECT ? normalizePerfectGrade(copy) : copy;
  });
  return { ...profile, grades };
}

/** Two per-mille pairs of additional-stat chances are equal when absent ones count as none. */
const sameMore = (a: MythicGrade['more'], b: MythicGrade['more']) =>
  (a?.[0] ?? 0) === (b?.[0] ?? 0) && (a?.[1] ?? 0) === (b?.[1] ?? 0);

function sameValue(a: unknown, b: unknown): boolean {
  if (a === b) return true;
  if (Array.isArray(a) && Array.isArray(b))
    return a.length === b.length && a.every((item, i) => sameValue(item, b[i]));
  if (
    typeof a !== 'object' ||
    typeof b !== 'object' ||
    a === null ||
    b === null ||
    Array.isArray(a) !== Array.isArray(b)
  )
    return false;
  const keysA = Object.keys(a).filter((key) => (a as Record<string, unknown>)[key] !== undefined);
  const keysB = Object.keys(b).filter((key) => (b as Record<string, unknown>)[key] !== undefined);
  return (
    keysA.length === keysB.length &&
    keysA.every((key) => sameValue((a as Record<string, unknown>)[key], (b as Record<string, unknown>)[key]))
  );
}

/** Whether two grades roll alike apart from the chances of the 2nd and 3rd additional stat. */
export function sameMythicRoll(a: MythicGrade, b: MythicGrade): boolean {
  return sameValue({ ...a, more: undefined }, { ...b, more: undefined });
}

/** Whether two grades are the same; an absent `more` is the same as no further chances. */
export function sameMythicGrade(a: MythicGrade, b: MythicGrade): boolean {
  return sameMore(a.more, b.more) && sameMythicRoll(a, b);
}

/** Whether two branches or two branch lists are the same. */
export const sameBranches = (a: unknown, b: unknown): boolean => sameValue(a, b);

const REVISION_PATTERN = /^[A-Za-z0-9][A-Za-z0-9._:-]{0,95}$/;

/** A stored roll: all zeros, or a stat with a range inside the game's limits and a per-mille chance. */
function isValidRoll(roll: unknown): boolean {
  if (!Array.isArray(roll) || roll.length !== 4 || !roll.every(isWhole)) return false;
  const [stat, min, max, chance] = roll as MythicStatRoll;
  if (stat === 0) return min === 0 && max === 0 && chance === 0;
  return (
    stat >= 1 && min >= -STAT_LIMIT && max <= STAT_LIMIT && min <= max && chance >= 0 && chance <= PER_MILLE
  );
}

/** A branch entry: a stat the game pairs (1 to 29), a valid range and a weight of at least 1. */
export function isValidBranchEntry(entry: unknown): entry is MythicStatRoll {
  if (!Array.isArray(entry) || entry.length !== 4 || !entry.every(isWhole)) return false;
  const [stat, min, max, weight] = entry as MythicStatRoll;
  return (
    stat >= 1 &&
    stat <= 29 &&
    min >= -STAT_LIMIT &&
    max <= STAT_LIMIT &&
    min <= max &&
    weight >= 1 &&
    weight <= PER_MILLE
  );
}

function isValidDice(dice: unknown): boolean {
  if (!Array.isArray(dice) || dice.length !== 4 || !dice.every(isWhole)) return false;
  const [countMin, countMax, sidesMin, sidesMax] = dice as number[];
  if (countMin === 0) return countMax === 0 && sidesMin === 0 && sidesMax === 0;
  return (
    countMin > 0 &&
    countMin <= countMax &&
    countMax <= DICE_LIMIT &&
    sidesMin >= 2 &&
    sidesMin <= sidesMax &&
    sidesMax <= DICE_LIMIT
  );
}

function isValidArmor(armor: unknown): boolean {
  if (!Array.isArray(armor) || armor.length !== 2 || !armor.every(isWhole)) return false;
  const [min, max] = armor as number[];
  return min >= -ARMOR_LIMIT && max <= ARMOR_LIMIT && min <= max;
}

/** The stats of a grade's core slots that are in use. */
export const coreStats = (grade: Pick<MythicGrade, 'stats'>): Set<number> =>
  new Set(grade.stats.map(([stat]) => stat).filter((stat) => stat !== 0));

function branchMessage(grade: MythicGrade, name: string): string | null {
  const branches: unknown = grade.linkedBranches;
  if (branches === undefined) return null;
  if (!Array.isArray(branches) || branches.length < 1 || branches.length > MAX_BRANCHES)
    return `${name} needs one to eight paired branches.`;
  const core = coreStats(grade);
  const thirds = new Set<number>();
  for (const branch of branches as Partial<LinkedBranch>[]) {
    const third = branch?.third;
    const fourth: unknown = branch?.fourth;
    if (
      !isValidBranchEntry(third) ||
      core.has(third[0]) ||
      thirds.has(third[0]) ||
      !Array.isArray(fourth) ||
      fourth.length < 1 ||
      fourth.length > MAX_BRANCHES
    )
      return `${name} has an invalid or duplicate third-stat branch.`;
    thirds.add(third[0]);
  }
  for (const { third, fourth } of branches as LinkedBranch[]) {
    const seen = new Set<number>();
    for (const entry of fourth) {
      if (!isValidBranchEntry(entry) || entry[0] === third[0] || core.has(entry[0]) || seen.has(entry[0]))
        return `${name} has an invalid or duplicate fourth-stat option.`;
      seen.add(entry[0]);
    }
  }
  return null;
}

function gradeMessage(grade: MythicGrade, name: string): string | null {
  const { bonusChance, dice, armor, stats, bonus, more } = (grade ?? {}) as Partial<MythicGrade>;
  if (!isWholeIn(bonusChance, 0, PER_MILLE)) return `${name} bonus chance must be 0–100%.`;
  if (!isValidDice(dice) || !isValidArmor(armor)) return `${name} dice or armor range is invalid.`;
  if (
    !Array.isArray(stats) ||
    stats.length !== STAT_SLOTS ||
    !Array.isArray(bonus) ||
    bonus.length !== POOL_SLOTS
  )
    return `${name} stat slots are incomplete.`;
  if (more !== undefined && !perMillePair(more))
    return `${name} 2nd and 3rd additional stat chances must be 0–100%.`;
  if (![...stats, ...bonus].every(isValidRoll)) return `${name} has an invalid stat range or chance.`;
  return branchMessage(grade, name);
}

const isRollShape = (roll: unknown) => Array.isArray(roll) && roll.length === 4;
const isListOf = (list: unknown, length: number, item: (each: unknown) => boolean) =>
  Array.isArray(list) && list.length === length && list.every(item);

function isGradeShape(grade: unknown): boolean {
  if (typeof grade !== 'object' || grade === null) return false;
  const { stats, bonus, dice, armor, more, linkedBranches } = grade as Record<string, unknown>;
  const branches = linkedBranches === undefined ? [] : linkedBranches;
  return (
    isListOf(stats, STAT_SLOTS, isRollShape) &&
    isListOf(bonus, POOL_SLOTS, isRollShape) &&
    isListOf(dice, 4, () => true) &&
    isListOf(armor, 2, () => true) &&
    (more === undefined || isListOf(more, 2, () => true)) &&
    Array.isArray(branches) &&
    branches.every(
      (branch: Partial<LinkedBranch> | null) =>
        isRollShape(branch?.third) && Array.isArray(branch?.fourth) && branch.fourth.every(isRollShape),
    )
  );
}

/**
 * Whether a profile has the shape an editor can show: six weights and six grades whose slots, dice, armor
 * and branches are lists of the right length. Its values may still be invalid.
 */
export function isMythicProfileShape(profile: unknown): profile is MythicProfile {
  if (typeof profile !== 'object' || profile === null) return false;
  const { weights, grades } = profile as Record<string, unknown>;
  return isListOf(weights, 6, () => true) && isListOf(grades, 6, isGradeShape);
}

/** The first reason the game would refuse `profile`, or null when it is valid. */
export function validateMythicProfile(profile: MythicProfile): string | null {
  const { revision, minLevel, weights, grades } = profile;
  if (
    revision !== undefined &&
    (typeof revision !== 'string' || !REVISION_PATTERN.test(revision) || !isWholeIn(minLevel, 0, 39))
  )
    return 'Choose a valid Mythic revision and minimum level (0–39).';
  if (
    !Array.isArray(weights) ||
    weights.length !== 6 ||
    !Array.isArray(grades) ||
    grades.length !== 6 ||
    !weights.every((weight) => isWholeIn(weight, 0, MYTHIC_WEIGHT_TOTAL))
  )
    return 'Quality weights must be whole numbers from 0 to 1,000,000.';
  for (const [quality, grade] of grades.entries()) {
    const message = gradeMessage(grade, mythicQualityNames[quality]);
    if (message) return message;
  }
  return null;
}
