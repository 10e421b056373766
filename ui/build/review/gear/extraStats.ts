/**
 * How a Mythic grade reads in the gear review: its quality odds, primary stats, weapon and armor rolls, and
 * the chances and paths of its extra stats.
 */
import { percentText, perMilleText, rangeText, statName } from './gearTexts';
import {
  PERFECT,
  type LinkedBranch,
  type MythicGrade,
  type MythicProfile,
  type MythicStatRoll,
} from '../../loot/mythicProfile';

const CERTAIN = 1000;
const STAT_SLOTS = 4;

/** The game's generation rules a review sends with an item. */
export interface GenerationRules {
  weights: number[];
  coreLow: number[];
  coreHigh: number[];
}

/** The odds of the six qualities in percent, or null when neither the profile nor the rules give any. */
export function gearQualityOdds(
  profile: Pick<MythicProfile, 'weights'> | null,
  rules: Pick<GenerationRules, 'weights'> | null,
): number[] | null {
  const own = profile?.weights;
  const weights =
    own?.length === 6 && own.some((weight) => weight > 0)
      ? own
      : rules?.weights.length === 6
        ? rules.weights
        : null;
  if (!weights) return null;
  const used = weights.map((weight) => Math.max(0, weight));
  const sum = used.reduce((total, weight) => total + weight, 0);
  return used.map((weight) => (sum > 0 ? (weight / sum) * 100 : 0));
}

const isActive = ([stat, , , chance]: MythicStatRoll) => stat !== 0 && chance > 0;
const rollText = ([stat, min, max]: MythicStatRoll) => `${statName(stat)} ${rangeText(min, max)}`;

/** The core stats that can roll. */
export const activeCoreStats = (grade: MythicGrade): MythicStatRoll[] => grade.stats.filter(isActive);
const guaranteedCore = (grade: MythicGrade): Set<number> =>
  new Set(
    activeCoreStats(grade)
      .filter(([, , , chance]) => chance >= CERTAIN)
      .map(([stat]) => stat),
  );

/** The primary stats of a grade for a comparison row. */
export function primaryStatsText(grade: MythicGrade | undefined): string {
  if (!grade) return 'Automatic scaling of regular bonuses';
  const stats = activeCoreStats(grade);
  if (stats.length === 0) return 'No primary stats';
  return stats
    .map((roll) =>
      roll[3] < CERTAIN ? `${rollText(roll)} (${perMilleText(roll[3])} chance)` : rollText(roll),
    )
    .join(' · ');
}

/** The primary stats of a grade as the gear review's table lists them, one a line. */
export const primaryStatLines = (grade: MythicGrade): string[] =>
  activeCoreStats(grade).map((roll) =>
    roll[3] < CERTAIN ? `${rollText(roll)} · ${perMilleText(roll[3])} chance` : rollText(roll),
  );

/** A weapon's damage roll of a grade. */
export function weaponRollText(grade: MythicGrade | undefined): string {
  const [countMin, countMax, sidesMin, sidesMax] = grade?.dice ?? [0, 0, 0, 0];
  if (!grade || countMin === 0) return 'Automatic weapon roll';
  const die = countMin === 1 && countMax === 1 ? 'die' : 'dice';
  return `${rangeText(countMin, countMax)} ${die} × ${rangeText(sidesMin, sidesMax)} sides`;
}

export const baseArmorText = (grade: MythicGrade | undefined): string =>
  grade ? rangeText(grade.armor[0], grade.armor[1]) : 'Automatic';

/** The lines of the extra-stat chances of a grade at `quality`. */
export function extraStatChanceLines(grade: MythicGrade, quality: number): string[] {
  const guaranteed = guaranteedCore(grade).size;
  if (guaranteed >= STAT_SLOTS) return ['No room for extra stats: four primary stats always roll.'];
  if (quality === PERFECT)
    return ['Perfect guarantees four distinct stats. Third and fourth chances are 100%.'];
  const active = new Set(activeCoreStats(grade).map(([stat]) => stat)).size;
  const pairOfCertain = active === 2 && guaranteed === 2;
  const [more0, more1] = grade.more ?? [0, 0];
  const slotNote = guaranteed === 3 ? ' · only if a slot is free' : '';
  const lines = [
    `${pairOfCertain ? 'Third stat' : 'First extra'}: ${perMilleText(grade.bonusChance)}`,
    `${pairOfCertain ? 'Fourth after third' : 'Second after first'}: ${perMilleText(more0)}${slotNote}`,
  ];
  if (!grade.linkedBranches && more1 > 0)
    lines.push(`Third extra after second: ${perMilleText(more1)} · only if a slot is free`);
  return lines;
}

/** One choice of an extra-stat path: its text and, where shares apply, its share. */
export interface PathChoice {
  text: string;
  share?: string;
}

export interface PairedPath extends PathChoice {
  fourths: PathChoice[];
}

export type ExtraStatPathsView =
  { kind: 'paired'; paths: PairedPath[] } | { kind: 'flat'; choices: PathChoice[]; sharesHidden: boolean };

const shareOf = (weight: number, total: number) => (total > 0 ? (weight / total) * 100 : 0);

function eligibleBranches(grade: MythicGrade): LinkedBranch[] {
  const core = new Set(activeCoreStats(grade).map(([stat]) => stat));
  return (grade.linkedBranches ?? []).filter(({ third }) => third[3] > 0 && !core.has(third[0]));
}

function eligibleFourths(grade: MythicGrade, branch: LinkedBranch): MythicStatRoll[] {
  const core = new Set(activeCoreStats(grade).map(([stat]) => stat));
  return branch.fourth.filter(
    ([stat, , , weight]) => weight > 0 && !core.has(stat) && stat !== branch.third[0],
  );
}

/** The flat pool's active entries that are not a guaranteed core stat. */
const flatPool = (grade: MythicGrade): MythicStatRoll[] => {
  const guaranteed = guaranteedCore(grade);
  return grade.bonus.filter((roll) => isActive(roll) && !guaranteed.has(roll[0]));
};

const weightTotal = (rolls: readonly MythicStatRoll[]) => rolls.reduce((sum, roll) => sum + roll[3], 0);

/** The extra-stat paths of a grade: paired branches with their fourths, or the flat pool. */
export function extraStatPaths(grade: MythicGrade): ExtraStatPathsView {
  if (grade.linkedBranches) {
    const branches = eligibleBranches(grade);
    const total = weightTotal(branches.map(({ third }) => third));
    return {
      kind: 'paired',
      paths: branches.map((branch) => {
        const fourths = eligibleFourths(grade, branch);
        const fourthTotal = weightTotal(fourths);
        return {
          text: rollText(branch.third),
          share: `${percentText(shareOf(branch.third[3], total))} of eligible first-extra selections`,
          fourths: fourths.map((roll) => ({
            text: rollText(roll),
            share: `${percentText(shareOf(roll[3], fourthTotal))} of this path’s eligible selections`,
          })),
        };
      }),
    };
  }
  const pool = flatPool(grade);
  const optional = new Set(
    activeCoreStats(grade)
      .filter((roll) => roll[3] < CERTAIN)
      .map(([stat]) => stat),
  );
  const sharesHidden = pool.some(([stat]) => optional.has(stat));
  const total = weightTotal(pool);
  return {
    kind: 'flat',
    sharesHidden,
    choices: pool.map((roll) => ({
      text: rollText(roll),
      ...(!sharesHidden && { share: `${percentText(shareOf(roll[3], total))} of first-extra selections` }),
    })),
  };
}

/** The stat names of a grade's active extra choices: the eligible branch thirds or the flat pool. */
const choiceNames = (grade: MythicGrade): string[] =>
  (grade.linkedBranches ? eligibleBranches(grade).map(({ third }) => third) : flatPool(grade)).map(([stat]) =>
    statName(stat),
  );

/** A grade's extra-stat rules in one line; without a grade the game's automatic rules apply. */
export function extraStatSummary(grade: MythicGrade | undefined): string {
  if (!grade) return 'Automatic extra-stat rules';
  if (guaranteedCore(grade).size >= STAT_SLOTS) return 'Four primary stats fill every stat slot';
  const [more0, more1] = grade.more ?? [0, 0];
  const third = !grade.linkedBranches && more1 > 0 ? `; ${perMilleText(more1)} third after second` : '';
  const names = choiceNames(grade);
  return (
    `${perMilleText(grade.bonusChance)} first extra; ${perMilleText(more0)} second after first${third}` +
    (names.length > 0 ? ` · ${names.join(', ')}` : ' · no active choices')
  );
}

const share10 = (weight: number, total: number) => Number(shareOf(weight, total).toFixed(10));
const sharedRolls = (rolls: readonly MythicStatRoll[]) => {
  const total = weightTotal(rolls);
  return [...rolls].sort((a, b) => a[0] - b[0]).map(([stat, , , weight]) => [stat, share10(weight, total)]);
};

/**
 * A normalised text of what decides a grade's extra stats, so that two grades that roll extras alike compare
 * equal however their entries are ordered or weighted in absolute terms.
 */
export function extraStatSignature(grade: MythicGrade | undefined): string {
  if (!grade) return 'automatic';
  const [more0, more1] = grade.more ?? [0, 0];
  const core = activeCoreStats(grade)
    .map(([stat, , , chance]) => [stat, chance])
    .sort((a, b) => a[0] - b[0]);
  if (grade.linkedBranches) {
    const branches = eligibleBranches(grade).sort((a, b) => a.third[0] - b.third[0]);
    const total = weightTotal(branches.map(({ third }) => third));
    const pool = branches.map((branch) => ({
      third: [branch.third[0], share10(branch.third[3], total)],
      fourth: sharedRolls(eligibleFourths(grade, branch)),
    }));
    return JSON.stringify({ chance: grade.bonusChance, more: [more0], core, pool });
  }
  return JSON.stringify({
    chance: grade.bonusChance,
    more: [more0, more1],
    core,
    pool: sharedRolls(flatPool(grade)),
  });
}
