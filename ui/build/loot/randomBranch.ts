/**
 * A random paired branch from the game's eligible stats: a new one, or a reroll of an existing branch that
 * keeps its weights and the number of its fourth choices. The random source is handed in, so a test can
 * roll the same branch every time.
 */
import {
  authoredBranchRange,
  branchRangesFor,
  checkBranchGrade,
  MAX_BRANCHES,
  NO_BRANCH_RANGES,
  withGrade,
  type BranchSlot,
} from './mythicBranches';
import {
  coreStats,
  PERFECT,
  SUPERIOR,
  type LinkedBranch,
  type MythicProfile,
  type MythicStatRoll,
} from './mythicProfile';

/** A uniform number in [0, 1). */
export type RandomSource = () => number;

export interface RandomBranchResult {
  profile: MythicProfile;
  /** Why nothing was rolled; the profile is then the one given. */
  reason?: string;
}

const isWeight = (weight: number) => Number.isInteger(weight) && weight >= 1 && weight <= 1000;

function pick<T>(list: readonly T[], random: RandomSource): T {
  const index = Math.floor(random() * list.length);
  return list[Math.min(list.length - 1, Math.max(0, index))];
}

/**
 * Rolls branch `index` of `quality` again, or a new branch when `index` is null. The branch takes its
 * amounts from what the builder authored for each stat, else the game's range.
 */
export function randomizeBranch(
  profile: MythicProfile,
  quality: number,
  index: number | null,
  catalog: unknown,
  random: RandomSource,
): RandomBranchResult {
  const refuse = (reason: string) => ({ profile, reason });
  if (!Number.isInteger(quality) || quality < SUPERIOR || quality > PERFECT)
    return refuse('Choose Superior, Exceptional or Perfect.');
  const ranges = branchRangesFor(catalog, quality);
  if (ranges.size === 0) return refuse(NO_BRANCH_RANGES);
  const grade = profile.grades[quality];
  const gradeProblem = checkBranchGrade(grade, quality);
  if (gradeProblem) return refuse(gradeProblem);

  const branches = grade.linkedBranches ?? [];
  const old = index === null ? undefined : branches[index];
  if (index !== null && !old) return refuse('Choose an existing branch to reroll.');
  if (index === null && branches.length >= MAX_BRANCHES)
    return refuse('This quality already has eight branches.');
  if (
    old &&
    (![old.third, ...old.fourth].every(([, , , weight]) => isWeight(weight)) ||
      old.fourth.length > MAX_BRANCHES)
  )
    return refuse('Complete the branch weights before rerolling it.');

  const core = coreStats(grade);
  const eligible = [...ranges.keys()].filter((stat) => !core.has(stat));
  if (eligible.length < 2) return refuse('This quality needs two distinct eligible stats outside its core.');
  const fourthCount = old ? old.fourth.length : Math.min(2, eligible.length - 1);
  if (eligible.length <= fourthCount)
    return refuse('There are too few distinct stat types to keep all of this branch’s fourth slots.');

  const otherThirds = new Set(branches.filter((branch) => branch !== old).map((branch) => branch.third[0]));
  let candidates = eligible.filter((stat) => !otherThirds.has(stat));
  if (old && candidates.some((stat) => stat !== old.third[0]))
    candidates = candidates.filter((stat) => stat !== old.third[0]);
  if (candidates.length === 0) return refuse('All eligible third stats are already used by other branches.');

  const entry = (stat: number, slot: BranchSlot, weight: number): MythicStatRoll => {
    const [min, max] = authoredBranchRange(grade, old, stat, slot, ranges) ?? ranges.get(stat) ?? [1, 1];
    return [stat, min, max, weight];
  };
  const third = pick(candidates, random);
  const oldFourths = new Set(old?.fourth.map(([stat]) => stat));
  const fourth: MythicStatRoll[] = [];
  for (let slot = 0; slot < fourthCount; slot++) {
    const taken = new Set([third, ...fourth.map(([stat]) => stat)]);
    const mustDiffer = slot === 0 && old !== undefined && third === old.third[0];
    const choices = eligible.filter((stat) => !taken.has(stat) && !(mustDiffer && oldFourths.has(stat)));
    if (choices.length === 0) return refuse('This branch already uses the only available combination.');
    fourth.push(entry(pick(choices, random), 'fourth', old?.fourth[slot]?.[3] ?? 1));
  }
  const branch: LinkedBranch = { third: entry(third, 'third', old?.third[3] ?? 1), fourth };
  const linkedBranches = old ? branches.map((each) => (each === old ? branch : each)) : [...branches, branch];
  return { profile: withGrade(profile, quality, { ...grade, linkedBranches }) };
}
