/**
 * Paired Mythic branches: from Superior up a grade may replace its flat pool by branches, where the third
 * stat picks a branch and only that branch's fourth stats can follow. These are the game's branch ranges,
 * the ways to add a branch, the checks every branch tool runs first and the authored-range lookup that the
 * projection and the random branch share.
 */
import { applyLabel } from '../forms/applyLabel';
import {
  coreStats,
  isValidBranchEntry,
  PERFECT,
  type LinkedBranch,
  type MythicGrade,
  type MythicProfile,
  type MythicStatRoll,
} from './mythicProfile';

/** The game's catalogue: per stat, the Superior, Exceptional and Perfect range of a paired stat. */
export interface MythicBranchRanges {
  version: number;
  rows: unknown[];
}

export type StatRange = [min: number, max: number];
/** Stat to its range at one quality. */
export type BranchRangeMap = ReadonlyMap<number, StatRange>;

/** What ties a branch to the branches it became in higher qualities, after rerolls and edits. */
export interface BranchLineage {
  originalThird?: number;
  targetThirds?: Record<number, number>;
}

/** Per branch object, its lineage; kept while one profile editor is open and never saved. */
export type BranchHistory = Map<LinkedBranch, BranchLineage>;

/** What the profile editor hands its branch tools. */
export interface BranchDraft {
  profile: MythicProfile;
  quality: number;
  catalog?: unknown;
  /** The game accepts several paired grades in one save. */
  batch: boolean;
  history: BranchHistory;
  update: (profile: MythicProfile) => void;
}

/** Stats the game pairs by default, in the order they are offered. */
export const pairedStatDefaults = [1, 2, 3, 4, 5, 12, 13, 17, 18, 19, 24, 26, 27, 28] as const;
/** Stats whose starting amount is a penalty, since lower is better for them. */
const lowerIsBetter = new Set([17, 24]);

export const MAX_BRANCHES = 8;
const MAX_PAIRED_STAT = 29;
const STAT_LIMIT = 127;

export const NO_BRANCH_RANGES = 'The game has not supplied its named Mythic branch ranges.';

const isWhole = Number.isInteger;

/** A range that rolls a real bonus or penalty: it neither touches nor spans 0. */
export const isNonzeroRange = (min: number, max: number) => max < 0 || min > 0;

function isPairedRange(min: unknown, max: unknown): min is number {
  return (
    isWhole(min) &&
    isWhole(max) &&
    (min as number) >= -STAT_LIMIT &&
    (max as number) <= STAT_LIMIT &&
    (min as number) <= (max as number) &&
    isNonzeroRange(min as number, max as number)
  );
}

const catalogRows = (catalog: unknown): unknown[] => {
  const { version, rows } = (catalog ?? {}) as Partial<MythicBranchRanges>;
  return version === 1 && Array.isArray(rows) ? rows : [];
};

const isPairedStat = (stat: unknown): stat is number =>
  isWhole(stat) && (stat as number) >= 1 && (stat as number) <= MAX_PAIRED_STAT;

/** The ranges of quality 3, 4 or 5 in the game's catalogue, in its row order; rows that are not sound are left out. */
export function branchRangesFor(catalog: unknown, quality: number): Map<number, StatRange> {
  const ranges = new Map<number, StatRange>();
  const column = 1 + 2 * (quality - 3);
  if (quality < 3 || quality > PERFECT) return ranges;
  for (const row of catalogRows(catalog)) {
    if (!Array.isArray(row) || row.length !== 7 || !isPairedStat(row[0])) continue;
    const [min, max] = [row[column], row[column + 1]];
    if (isPairedRange(min, max)) ranges.set(row[0], [min, max as number]);
  }
  return ranges;
}

/** A stat's name as the branch tools show it. */
export const statName = (stat: number, names: readonly string[]) =>
  names[stat] === undefined ? `stat ${stat}` : applyLabel(names[stat]);

const hasName = (stat: number, names: readonly string[]) => stat > 0 && Boolean(names[stat]);

/** The stats a branch may use: the usual paired stats, then the catalogue's, each once and only when the game names it. */
export function pairedStatCandidates(applyNames: readonly string[], catalog: unknown): number[] {
  const fromCatalog = catalogRows(catalog).flatMap((row) =>
    Array.isArray(row) && isPairedStat(row[0]) ? [row[0]] : [],
  );
  return [...new Set([...pairedStatDefaults, ...fromCatalog])].filter((stat) => hasName(stat, applyNames));
}

/** A new paired entry of `stat`: the game's range at the draft's quality, else a starting amount of one. */
export function pairedStatEntry(
  stat: number,
  draft: Pick<BranchDraft, 'catalog' | 'quality'>,
  weight = 1,
): MythicStatRoll {
  const starting: StatRange = lowerIsBetter.has(stat) ? [-1, -1] : [1, 1];
  const [min, max] = branchRangesFor(draft.catalog, draft.quality).get(stat) ?? starting;
  return [stat, min, max, weight];
}

/**
 * The grade with one more branch: the chosen third stat (else the first candidate still free) with the first
 * usual paired stat as its single fourth. The grade comes back unchanged when it is full or no stat is free.
 */
export function addPairedBranch(
  grade: MythicGrade,
  applyNames: readonly string[],
  stat: number | undefined,
  draft: Pick<BranchDraft, 'catalog' | 'quality'>,
): MythicGrade {
  const branches = grade.linkedBranches ?? [];
  if (branches.length >= MAX_BRANCHES) return grade;
  const core = coreStats(grade);
  const thirds = new Set(branches.map((branch) => branch.third[0]));
  const third =
    stat ??
    pairedStatCandidates(applyNames, draft.catalog).find(
      (candidate) => !core.has(candidate) && !thirds.has(candidate),
    );
  const fourth = pairedStatDefaults.find(
    (candidate) => hasName(candidate, applyNames) && !core.has(candidate) && candidate !== third,
  );
  if (third === undefined || fourth === undefined) return grade;
  return {
    ...grade,
    linkedBranches: [
      ...branches,
      { third: pairedStatEntry(third, draft), fourth: [pairedStatEntry(fourth, draft)] },
    ],
  };
}

/** Whether a core slot is in play: it has a stat and a chance to roll. */
const isActiveCore = ([stat, , , chance]: MythicStatRoll) => stat !== 0 && chance > 0;

/** Why a branch tool cannot work on `grade` of `quality`, or null. */
export function checkBranchGrade(grade: MythicGrade, quality: number): string | null {
  const { stats, bonus, linkedBranches } = grade as Partial<MythicGrade>;
  if (
    !Array.isArray(stats) ||
    !Array.isArray(bonus) ||
    (linkedBranches !== undefined && !Array.isArray(linkedBranches))
  )
    return 'Complete the stat slots for this quality first.';
  if (quality !== PERFECT) return null;
  const active = stats.filter(isActiveCore);
  const sound = active.every(
    (slot) =>
      Array.isArray(slot) &&
      slot.length === 4 &&
      slot.every(isWhole) &&
      slot[3] <= 1000 &&
      isPairedRange(slot[1], slot[2]),
  );
  if (active.length < 2 || !sound || new Set(active.map(([stat]) => stat)).size !== active.length)
    return 'Perfect needs at least two active, distinct core stats with nonzero ranges to make four stats.';
  return null;
}

/** Why `branch` cannot be used beside the `reserved` core stats, or null. */
export function checkBranch(branch: LinkedBranch, reserved: ReadonlySet<number>): string | null {
  const { third, fourth } = branch;
  if (!isValidBranchEntry(third)) return 'Choose a valid third stat, range and weight.';
  if (
    !Array.isArray(fourth) ||
    fourth.length < 1 ||
    fourth.length > MAX_BRANCHES ||
    !fourth.every(isValidBranchEntry)
  )
    return 'Choose one to eight fourth stats with valid ranges and weights.';
  const stats = [third[0], ...fourth.map(([stat]) => stat)];
  if (stats.some((stat) => reserved.has(stat)))
    return 'A selected branch repeats a stat reserved by the core.';
  if (new Set(stats).size !== stats.length) return 'Third and fourth stat choices must be distinct.';
  return null;
}

export type BranchSlot = 'third' | 'fourth';

const entriesOf = (branch: LinkedBranch, slot?: BranchSlot): MythicStatRoll[] =>
  slot === 'third' ? [branch.third] : slot === 'fourth' ? branch.fourth : [branch.third, ...branch.fourth];

/**
 * The range a builder gave `stat`, found where it is most likely meant: in the branch itself, then in the
 * grade's entries of the same slot, then in any of its entries (or its flat pool), and last in the game's
 * catalogue. Single values of ±1, and a flat grade's 5 of hit points or mana, are the tools' starting values
 * rather than choices, unless they are exactly the catalogue's range. Where the grade's entries disagree,
 * nothing is guessed.
 */
export function authoredBranchRange(
  grade: MythicGrade,
  branch: LinkedBranch | undefined,
  stat: number,
  slot: BranchSlot,
  ranges: BranchRangeMap,
): StatRange | undefined {
  const catalog = ranges.get(stat);
  const usable = ([entryStat, min, max]: MythicStatRoll) => {
    if (entryStat !== stat || !isPairedRange(min, max)) return false;
    if (!catalog || min !== max || (catalog[0] === min && catalog[1] === max)) return true;
    const startingValue =
      Math.abs(min) === 1 || (!grade.linkedBranches && (stat === 12 || stat === 13) && min === 5);
    return !startingValue;
  };
  const own = branch ? entriesOf(branch).find(usable) : undefined;
  if (own) return [own[1], own[2]];

  const branches = grade.linkedBranches ?? [];
  const levels = [
    branches.flatMap((each) => entriesOf(each, slot)),
    branches.length > 0 ? branches.flatMap((each) => entriesOf(each)) : grade.bonus,
  ];
  for (const level of levels) {
    const found = level.filter(usable);
    if (found.length === 0) continue;
    const [, min, max] = found[0];
    return found.every((entry) => entry[1] === min && entry[2] === max) ? [min, max] : undefined;
  }
  return catalog;
}

const amount = (min: number, max: number) => (min === max ? `${min}` : `${min}…${max}`);
const entryLabel = ([stat, min, max]: MythicStatRoll, names: readonly string[]) =>
  `${statName(stat, names)} ${amount(min, max)}`;

/** A branch in one line: its third with its amount, an arrow, and its fourth choices. */
export function branchLabel(branch: LinkedBranch, names: readonly string[]): string {
  return `${entryLabel(branch.third, names)} → ${branch.fourth.map((entry) => entryLabel(entry, names)).join(' / ')}`;
}

/** The profile with grade `quality` replaced. */
export function withGrade(profile: MythicProfile, quality: number, grade: MythicGrade): MythicProfile {
  return { ...profile, grades: profile.grades.map((each, index) => (index === quality ? grade : each)) };
}

/** `replacement` stands for `replaced` from now on: projections still find the branches `replaced` became. */
export function inheritLineage(
  history: BranchHistory,
  replaced: LinkedBranch,
  replacement: LinkedBranch,
): void {
  const lineage = history.get(replaced);
  history.set(replacement, { ...lineage, originalThird: lineage?.originalThird ?? replaced.third[0] });
}
