/**
 * The game's reference stats for a mobile of each level ("mob_suggestions" of the builder catalogues) and
 * staging them onto a mobile draft. A level-39 mobile has three tiers, 39 to 41, that differ in strength and
 * number of attacks while the mobile itself stays level 39.
 */
import type { MobRecord } from '../model/prototypeRecord';

export interface MobSuggestion {
  readonly tier: number;
  readonly thac0: number;
  readonly ac: number;
  readonly minHp: number;
  readonly maxHp: number;
  readonly dice: number;
  readonly sides: number;
  readonly bonus: number;
  readonly gold: number;
  readonly exp: number;
}

const isWhole = (value: unknown): value is number => Number.isInteger(value);

/** The catalogue's row for a tier when it is ten whole numbers, else none. */
export function suggestionRow(catalogue: unknown, tier: number): MobSuggestion | undefined {
  if (!Array.isArray(catalogue)) return undefined;
  const row: unknown = catalogue.find((entry) => Array.isArray(entry) && entry[0] === tier);
  if (!Array.isArray(row) || row.length !== 10 || !row.every(isWhole)) return undefined;
  const [, thac0, ac, minHp, maxHp, dice, sides, bonus, gold, exp] = row as number[];
  return { tier, thac0, ac, minHp, maxHp, dice, sides, bonus, gold, exp };
}

/** The tiers a mobile of this level may take suggestions from. */
export const suggestionTiers = (level: number): number[] => (level === 39 ? [39, 40, 41] : [level]);

/** The tier's name: the three level-39 tiers read 39A, 39B and 39C. */
export const tierLabel = (level: number, tier: number): string =>
  level === 39 ? `39${'ABC'.charAt(tier - 39)}` : String(tier);

/** The number of attacks a tier's reference stats give. */
export function tierHits(tier: number): string {
  if (tier >= 41) return 'quad hits';
  if (tier >= 37) return 'triple hits';
  if (tier >= 32) return 'double hits';
  return 'single hit';
}

const multiHitFlags = (tier: number): string[] => {
  if (tier >= 41) return ['MH0', 'MH1'];
  if (tier >= 37) return ['MH1'];
  if (tier >= 32) return ['MH0'];
  return [];
};

/**
 * The mobile with a tier's reference stats staged, or none when the level, the tier or the row does not
 * allow it. The hit points are rolled as dice of at most 254 spread each; a row whose lowest and highest hit
 * points are equal leaves no spread to roll, and gives no suggestion rather than dice of nothing.
 */
export function suggestedMobStats(
  mob: MobRecord,
  catalogue: unknown,
  tier = mob.level,
): MobRecord | undefined {
  const { level } = mob;
  if (!isWhole(level) || level < 1 || level > 39) return undefined;
  if (!isWhole(tier) || tier < 1 || tier > 41 || (tier !== level && level !== 39)) return undefined;
  const row = suggestionRow(catalogue, tier);
  if (!row || row.minHp < 1 || row.maxHp <= row.minHp || row.dice < 1 || row.sides < 1) return undefined;
  const spread = row.maxHp - row.minHp;
  const count = Math.floor((spread + 253) / 254);
  const sides = Math.floor((spread + Math.floor(count / 2)) / count) + 1;
  return {
    ...mob,
    hitroll: 20 - row.thac0,
    armor: row.ac,
    hitdice: [count, sides, row.minHp - count],
    damdice: [row.dice, row.sides, row.bonus],
    gold: row.gold,
    exp: row.exp,
    flags: [...mob.flags.filter((flag) => flag !== 'MH0' && flag !== 'MH1'), ...multiHitFlags(tier)],
  };
}

const thousands = (value: number) => value.toLocaleString('en-US');

/** The guideline line of a tier, or why there is none. */
export function suggestionGuideline(catalogue: unknown, level: number, tier: number): string {
  const row = suggestionRow(catalogue, tier);
  if (!row) return 'This game has not provided this guideline.';
  return (
    `${tierLabel(level, tier)}: ${row.minHp}–${row.maxHp} HP · ${row.dice}d${row.sides}+${row.bonus} damage · ` +
    `THAC0 ${row.thac0} · AC ${row.ac} · ${thousands(row.gold)} gold · ${thousands(row.exp)} XP · ${tierHits(tier)}`
  );
}

/** The label of a tier's button. */
export function suggestionButtonLabel(level: number, tier: number): string {
  if (tier === level)
    return level === 39 ? 'Use suggested stats for 39A' : 'Use suggested stats for this level';
  return `Or use suggested stats for ${tierLabel(level, tier)}`;
}
