/**
 * Named Mythic profiles: the roll table a forged copy of an item follows in each of six qualities. The game
 * builds a default table from the item's own stat bonuses, keeps the builder's changes line by line and
 * refuses a table it could not roll.
 */
import { applyNames, mythicBranchChances } from './builder-catalogue';
import type { ItemDef, MythicGradeDef, MythicProfileDef } from './world-types';

const qualityNames = ['Poor', 'Common', 'Fine', 'Superior', 'Exceptional', 'Perfect'];
const PERFECT = 5;
export const statMinPercent = [50, 65, 80, 95, 105, 120];
export const statMaxPercent = [75, 90, 105, 115, 125, 140];
const MAX_WEIGHT = 1_000_000;
const REVISION = /^[A-Za-z0-9][A-Za-z0-9._:-]{0,95}$/;
/** Types whose forged copies roll dice. */
const diceTypes = ['WEAPON', 'INSTRUMENT'];

type Entry = [number, number, number, number];

/** An item may carry a profile when it is worn somewhere and lends at least one positive stat bonus. */
export function mythicEligible(item: ItemDef): boolean {
  return item.wear.some((slot) => slot !== 'TAKE') && (item.applies ?? []).some((apply) => apply.by > 0);
}

const clampStat = (value: number) => Math.max(-127, Math.min(127, value));

function scaled(by: number, percent: number): number {
  return by > 0 ? clampStat(Math.max(1, Math.round((by * percent) / 100))) : by;
}

/** Perfect always reaches four distinct stats: repeats and empty slots are cleared, the rest always roll. */
function perfectGrade(grade: MythicGradeDef): MythicGradeDef {
  const seen = new Set<number>();
  const stats = grade.stats.map(([stat, min, max, chance]): Entry => {
    if (stat === 0 || chance <= 0 || (min === 0 && max === 0) || seen.has(stat)) return [0, 0, 0, 0];
    seen.add(stat);
    return [stat, min, max, 1000];
  });
  const free = 4 - seen.size;
  return {
    ...grade,
    stats,
    bonusChance: free > 0 ? 1000 : 0,
    more: [free > 1 ? 1000 : 0, free > 2 ? 1000 : 0],
  };
}

/** The table the game rolls by when a builder first turns a profile on. */
export function defaultMythicProfile(item: ItemDef): MythicProfileDef {
  const applies = (item.applies ?? []).slice(0, 4);
  const poolNames = diceTypes.includes(item.type)
    ? ['STR', 'DEX', 'CON', 'HIT', 'MANA']
    : ['INT', 'WIS', 'CON', 'HIT', 'MANA'];
  const grades = qualityNames.map((_, q): MythicGradeDef => {
    const stats = [0, 1, 2, 3].map((slot): Entry => {
      const apply = applies[slot];
      const id = apply ? applyNames.indexOf(apply.stat) : -1;
      if (!apply || id <= 0) return [0, 0, 0, 0];
      const capped = apply.stat === 'HITROLL' || apply.stat === 'DAMROLL';
      const bound = (percent: number) => {
        const value = scaled(apply.by, percent);
        return capped ? Math.min(5, value) : value;
      };
      return [id, bound(statMinPercent[q] ?? 100), bound(statMaxPercent[q] ?? 100), 1000];
    });
    const core = new Set(applies.map((apply) => apply.stat));
    const bonus = [0, 1, 2, 3, 4, 5, 6, 7].map((slot): Entry => {
      const name = poolNames[slot];
      const id = name === undefined ? -1 : applyNames.indexOf(name);
      if (name === undefined || id <= 0 || core.has(name)) return [0, 0, 0, 0];
      return name === 'HIT' || name === 'MANA' ? [id, 5, 5, 1] : [id, 1, 1, 1];
    });
    const armor = item.values[0] ?? 0;
    const grade: MythicGradeDef = { bonusChance: 0, dice: [0, 0, 0, 0], armor: [armor, armor], stats, bonus };
    const [bonusChance, more] = mythicBranchChances[q] ?? [0, 0];
    const chanced: MythicGradeDef = { ...grade, bonusChance, more: [more, 0] };
    return q === PERFECT ? perfectGrade(chanced) : chanced;
  });
  return { weights: [0, 0, 0, 0, 0, 0], grades };
}

const whole = (value: unknown, min: number, max: number): value is number =>
  typeof value === 'number' && Number.isInteger(value) && value >= min && value <= max;

function entryValid(entry: unknown, weightMin: number, statMax: number): boolean {
  if (!Array.isArray(entry) || entry.length !== 4) return false;
  const [stat, min, max, chance] = entry as unknown[];
  if (stat === 0 && min === 0 && max === 0 && chance === 0) return weightMin === 0;
  return (
    whole(stat, 1, statMax) &&
    whole(min, -127, 127) &&
    whole(max, -127, 127) &&
    (min as number) <= (max as number) &&
    whole(chance, weightMin, 1000)
  );
}

function diceAndArmorValid(grade: MythicGradeDef): boolean {
  const { dice, armor } = grade;
  if (!Array.isArray(dice) || dice.length !== 4 || !Array.isArray(armor) || armor.length !== 2) return false;
  const [countMin, countMax, sidesMin, sidesMax] = dice;
  if (!dice.every((n) => whole(n, 0, 100)) || countMin > countMax) return false;
  const diceOk =
    countMin === 0
      ? countMax === 0 && sidesMin === 0 && sidesMax === 0
      : sidesMin >= 2 && sidesMin <= sidesMax;
  const [low, high] = armor;
  return diceOk && whole(low, -500, 500) && whole(high, -500, 500) && low <= high;
}

function branchProblem(grade: MythicGradeDef, name: string): string | null {
  const branches: unknown = grade.linkedBranches;
  if (branches === undefined) return null;
  if (!Array.isArray(branches) || branches.length < 1 || branches.length > 8)
    return `${name} needs one to eight paired branches.`;
  const core = new Set(grade.stats.map(([stat]) => stat).filter((stat) => stat > 0));
  const thirds = new Set<number>();
  for (const branch of branches as unknown[]) {
    const { third, fourth } = (branch ?? {}) as { third?: unknown; fourth?: unknown };
    if (
      !entryValid(third, 1, 29) ||
      core.has((third as Entry)[0]) ||
      thirds.has((third as Entry)[0]) ||
      !Array.isArray(fourth) ||
      fourth.length < 1 ||
      fourth.length > 8
    )
      return `${name} has an invalid or duplicate third-stat branch.`;
    const thirdStat = (third as Entry)[0];
    thirds.add(thirdStat);
    const fourths = new Set<number>();
    for (const entry of fourth as unknown[]) {
      const stat = (entry as Entry)[0];
      if (!entryValid(entry, 1, 29) || stat === thirdStat || core.has(stat) || fourths.has(stat))
        return `${name} has an invalid or duplicate fourth-stat option.`;
      fourths.add(stat);
    }
  }
  return null;
}

/** Why the game could not roll by a profile, or null when it can. */
export function mythicProfileProblem(profile: MythicProfileDef): string | null {
  if (profile.revision !== undefined && (!REVISION.test(profile.revision) || !whole(profile.minLevel, 0, 39)))
    return 'Choose a valid Mythic revision and minimum level (0–39).';
  if (
    profile.weights.length !== 6 ||
    profile.grades.length !== 6 ||
    !profile.weights.every((w) => whole(w, 0, MAX_WEIGHT))
  )
    return 'Quality weights must be whole numbers from 0 to 1,000,000.';
  for (const [q, grade] of profile.grades.entries()) {
    const name = qualityNames[q] ?? '';
    if (!whole(grade.bonusChance, 0, 1000)) return `${name} bonus chance must be 0–100%.`;
    if (!diceAndArmorValid(grade)) return `${name} dice or armor range is invalid.`;
    if (grade.stats.length !== 4 || grade.bonus.length !== 8) return `${name} stat slots are incomplete.`;
    const more: unknown = grade.more ?? [0, 0];
    if (!Array.isArray(more) || more.length !== 2 || !more.every((n) => whole(n, 0, 1000)))
      return `${name} 2nd and 3rd additional stat chances must be 0–100%.`;
    if (![...grade.stats, ...grade.bonus].every((entry) => entryValid(entry, 0, applyNames.length - 1)))
      return `${name} has an invalid stat range or chance.`;
    const branches = branchProblem(grade, name);
    if (branches) return branches;
  }
  return null;
}

const numbers = (words: string[]): number[] | null => {
  const values = words.map(Number);
  return values.every((n) => Number.isInteger(n)) ? values : null;
};

const chunk = (values: number[], size: number): Entry[] =>
  Array.from({ length: values.length / size }, (_, i) => values.slice(i * size, i * size + size) as Entry);

/** A grade as the builder's "linkedgrade" record sends it: {mode, bonusChance, dice, armor, stats, bonus, more}. */
function gradeFromRecord(value: unknown): MythicGradeDef | string {
  if (typeof value !== 'object' || value === null) return 'A paired grade must be a record.';
  const record = value as Record<string, unknown>;
  const { mode, bonusChance, dice, armor, stats, bonus, more, linkedBranches } = record;
  if (mode !== 'linked' && mode !== 'flat') return 'A paired grade is either "linked" or "flat".';
  if (mode === 'linked' && !Array.isArray(linkedBranches)) return 'A linked grade needs its branches.';
  if (![dice, armor, stats, bonus].every(Array.isArray)) return 'A paired grade is missing its rolls.';
  return {
    bonusChance: bonusChance as number,
    dice: dice as MythicGradeDef['dice'],
    armor: armor as MythicGradeDef['armor'],
    stats: stats as Entry[],
    bonus: bonus as Entry[],
    ...(more !== undefined && { more: more as [number, number] }),
    ...(mode === 'linked' && { linkedBranches: linkedBranches as MythicGradeDef['linkedBranches'] }),
  };
}

/** Two grades are the same when their rolls are (a missing `more` counts as none). */
function sameGrade(a: MythicGradeDef, b: unknown): boolean {
  if (typeof b !== 'object' || b === null) return false;
  const other = b as MythicGradeDef;
  const key = (g: MythicGradeDef) =>
    JSON.stringify([
      g.bonusChance,
      g.dice,
      g.armor,
      g.stats,
      g.bonus,
      g.more ?? [0, 0],
      g.linkedBranches ?? [],
    ]);
  return key(a) === key(other);
}

const quality = (word: string | undefined): number | null => {
  const q = Number(word);
  return Number.isInteger(q) && q >= 1 && q <= 6 ? q - 1 : null;
};

/**
 * Applies one "mythic" line of an item save to the item, giving the refusal sentence or nothing when it
 * applied. The item is the working copy of the save; nothing is changed on refusal.
 */
export function applyMythicLine(item: ItemDef, line: string): string | undefined {
  const [verb = '', ...words] = line.trim().split(/\s+/);
  if (verb === 'off') {
    item.mythicProfile = null;
    return undefined;
  }
  if (verb === 'on' || verb === 'linkedgrades') {
    if (!mythicEligible(item))
      return 'Only an item worn somewhere with a positive stat bonus can carry a named Mythic profile.';
  }
  if (verb === 'on') {
    item.mythicProfile ??= defaultMythicProfile(item);
    return undefined;
  }
  const profile = structuredClone(
    item.mythicProfile ?? (verb === 'linkedgrades' ? defaultMythicProfile(item) : null),
  );
  if (!profile) return 'Turn the named Mythic profile on first.';
  const rest = line.trim().slice(verb.length).trim();
  const problem = changeProfile(profile, verb, words, rest);
  if (problem) return problem;
  const invalid = mythicProfileProblem(profile);
  if (invalid) return invalid;
  item.mythicProfile = profile;
  return undefined;
}

function changeProfile(
  profile: MythicProfileDef,
  verb: string,
  words: string[],
  rest: string,
): string | null {
  switch (verb) {
    case 'metadata': {
      const [revision = '', level] = words;
      profile.revision = revision;
      profile.minLevel = Number(level);
      return words.length === 2 ? null : 'Give the Mythic revision and the minimum level.';
    }
    case 'weights': {
      const weights = numbers(words);
      if (!weights || weights.length !== 6) return 'Give six quality weights.';
      const sum = weights.reduce((a, b) => a + b, 0);
      if (sum !== 0 && sum !== MAX_WEIGHT)
        return 'The six quality weights must add up to 1,000,000, or all be 0.';
      profile.weights = weights;
      return null;
    }
    case 'grade': {
      const values = numbers(words);
      const q = quality(words[0]);
      if (!values || values.length !== 56 || q === null)
        return 'A Mythic roll needs its quality and 56 numbers.';
      const [, bonusChance = 0, ...rolls] = values;
      const old = profile.grades[q];
      profile.grades[q] = {
        bonusChance,
        ...(old?.more && { more: old.more }),
        dice: rolls.slice(0, 4) as MythicGradeDef['dice'],
        armor: rolls.slice(4, 6) as MythicGradeDef['armor'],
        stats: chunk(rolls.slice(6, 22), 4),
        bonus: chunk(rolls.slice(22, 54), 4),
      };
      return null;
    }
    case 'morechance': {
      const values = numbers(words);
      const q = quality(words[0]);
      const grade = q === null ? undefined : profile.grades[q];
      if (!values || values.length !== 3 || !grade) return 'Give the quality and two extra stat chances.';
      grade.more = [values[1] ?? 0, values[2] ?? 0];
      return null;
    }
    case 'linkedgrade': {
      const q = quality(words[0]);
      if (q === null) return 'Give the quality of the paired grade.';
      const grade = parseJsonGrade(rest.slice((words[0] ?? '').length).trim());
      if (typeof grade === 'string') return grade;
      profile.grades[q] = grade;
      return null;
    }
    case 'linkedgrades':
      return applyGradeBatch(profile, rest);
    default:
      return `The game has no Mythic setting called "${verb}".`;
  }
}

function parseJsonGrade(text: string): MythicGradeDef | string {
  try {
    return gradeFromRecord(JSON.parse(text));
  } catch {
    return 'The paired grade is not readable JSON.';
  }
}

/** Several paired grades at once; each must still hold the values the builder expected it to replace. */
function applyGradeBatch(profile: MythicProfileDef, text: string): string | null {
  let list: unknown;
  try {
    list = JSON.parse(text);
  } catch {
    return 'The paired grades are not readable JSON.';
  }
  if (!Array.isArray(list) || list.length === 0) return 'Give at least one paired grade.';
  for (const entry of list as unknown[]) {
    const { quality: wire, expected, grade } = (entry ?? {}) as Record<string, unknown>;
    const q = quality(String(wire));
    const current = q === null ? undefined : profile.grades[q];
    if (q === null || !current) return 'Each paired grade needs its quality from 1 to 6.';
    if (expected !== null && expected !== undefined && !sameGrade(current, expected))
      return `${qualityNames[q] ?? ''} changed after this draft was opened; nothing was saved.`;
    const parsed = gradeFromRecord(grade);
    if (typeof parsed === 'string') return parsed;
    profile.grades[q] = parsed;
  }
  return null;
}
