/**
 * Carrying paired branches from one quality to the higher ones: each amount moves by the game's tier
 * adjustment (or takes the game's range), and the lineage of a branch finds the branch it became above
 * after its third stat was rerolled or edited, so a projection updates that branch instead of adding one.
 */
import {
  authoredBranchRange,
  branchRangesFor,
  checkBranch,
  checkBranchGrade,
  isNonzeroRange,
  MAX_BRANCHES,
  NO_BRANCH_RANGES,
  withGrade,
  type BranchHistory,
  type BranchLineage,
  type BranchRangeMap,
  type BranchSlot,
} from './mythicBranches';
import {
  coreStats,
  EXCEPTIONAL,
  PERFECT,
  sameBranches,
  type LinkedBranch,
  type MythicGrade,
  type MythicProfile,
  type MythicStatRoll,
} from './mythicProfile';

/**
 * How amounts move up: "auto" takes the game's range for usual rolls and ±1 starting values and shifts
 * custom amounts, "source" shifts every amount, "catalog" takes the game's range for each stat.
 */
export type ProjectionMode = 'auto' | 'source' | 'catalog';

/** A source branch picked for projection, with its lineage. */
export interface BranchSelection extends BranchLineage {
  index: number;
}

export type ProjectionStatus = 'blocked' | 'unchanged' | 'update' | 'add';

export interface BranchProjection {
  quality: number;
  status: ProjectionStatus;
  reason: string;
  branches?: LinkedBranch[];
}

const STAT_LIMIT = 127;
const clamp = (value: number, low: number, high: number) => Math.min(high, Math.max(low, value));
const magnitudes = (min: number, max: number): [number, number] => {
  const [a, b] = [Math.abs(min), Math.abs(max)];
  return a <= b ? [a, b] : [b, a];
};

function projectEntry(
  entry: MythicStatRoll,
  slot: BranchSlot,
  target: MythicGrade,
  existing: LinkedBranch | undefined,
  sourceRanges: BranchRangeMap,
  targetRanges: BranchRangeMap,
  mode: ProjectionMode,
): MythicStatRoll | undefined {
  const [stat, min, max, weight] = entry;
  const from = sourceRanges.get(stat);
  const to = targetRanges.get(stat);
  if (!from || !to) {
    const authored =
      mode === 'auto' ? authoredBranchRange(target, existing, stat, slot, targetRanges) : undefined;
    return authored && [stat, ...authored, weight];
  }
  if (mode === 'catalog' || (mode === 'auto' && min === max && Math.abs(min) === 1))
    return [stat, ...to, weight];
  if (!isNonzeroRange(min, max)) return undefined;
  const [a, b] = magnitudes(min, max);
  const [c, d] = magnitudes(...from);
  const [e, f] = magnitudes(...to);
  const low = clamp(a + e - c, 1, STAT_LIMIT);
  const high = Math.max(low, clamp(b + f - d, 1, STAT_LIMIT));
  return max < 0 ? [stat, -high, -low, weight] : [stat, low, high, weight];
}

/** `source` moved from one quality's ranges to another's; undefined when any of its stats cannot move. */
export function projectBranch(
  source: LinkedBranch,
  target: MythicGrade,
  existing: LinkedBranch | undefined,
  sourceRanges: BranchRangeMap,
  targetRanges: BranchRangeMap,
  mode: ProjectionMode,
): LinkedBranch | undefined {
  const move = (entry: MythicStatRoll, slot: BranchSlot) =>
    projectEntry(entry, slot, target, existing, sourceRanges, targetRanges, mode);
  const third = move(source.third, 'third');
  const fourth = source.fourth.map((entry) => move(entry, 'fourth'));
  if (!third || fourth.some((entry) => entry === undefined)) return undefined;
  return { third, fourth: fourth as MythicStatRoll[] };
}

const blocked = (quality: number, reason: string): BranchProjection => ({
  quality,
  status: 'blocked',
  reason,
});

function changeText(updated: number, added: number, wasFlat: boolean): string {
  const parts = [updated > 0 ? `update ${updated}` : '', added > 0 ? `add ${added}` : '']
    .filter(Boolean)
    .join(', ');
  const noun = updated + added === 1 ? 'branch.' : 'branches.';
  const text = `${parts.charAt(0).toUpperCase()}${parts.slice(1)} paired ${noun}`;
  return wasFlat ? `${text} Switches this quality to paired stats and retains its flat pool.` : text;
}

const containsSame = (list: readonly LinkedBranch[], branch: LinkedBranch) =>
  list.some((each) => sameBranches(each, branch));

/**
 * What projecting the `selected` branches of `sourceQuality` onto `targetQuality` would do, with the branch
 * list it gives when it does anything.
 */
export function branchProjection(
  profile: MythicProfile,
  sourceQuality: number,
  selected: readonly BranchSelection[],
  catalog: unknown,
  targetQuality: number,
  mode: ProjectionMode,
): BranchProjection {
  const targetRanges = branchRangesFor(catalog, targetQuality);
  const sourceRanges = branchRangesFor(catalog, sourceQuality);
  if (targetRanges.size === 0) return blocked(targetQuality, NO_BRANCH_RANGES);
  const source = profile.grades[sourceQuality];
  const target = profile.grades[targetQuality];
  const gradeProblem = checkBranchGrade(source, sourceQuality) ?? checkBranchGrade(target, targetQuality);
  if (gradeProblem) return blocked(targetQuality, gradeProblem);

  const sourceBranches = source.linkedBranches ?? [];
  const targetBranches = target.linkedBranches ?? [];
  const indexes = selected.map((each) => each.index);
  if (
    indexes.length === 0 ||
    new Set(indexes).size !== indexes.length ||
    indexes.some((index) => sourceBranches[index] === undefined)
  )
    return blocked(targetQuality, 'Select one or more different source branches.');
  const targetThirds = targetBranches.map((branch) => branch.third[0]);
  if (new Set(targetThirds).size !== targetThirds.length)
    return blocked(targetQuality, 'This quality already has duplicate third stats. Resolve them first.');

  const sourceCore = coreStats(source);
  const targetCore = coreStats(target);
  const replacements = new Map<number, LinkedBranch>();
  const added: LinkedBranch[] = [];
  const projected: LinkedBranch[] = [];
  for (const selection of [...selected].sort((a, b) => a.index - b.index)) {
    const branch = sourceBranches[selection.index];
    const problem = checkBranch(branch, sourceCore) ?? checkBranch(branch, targetCore);
    if (problem) return blocked(targetQuality, problem);
    const ownThird = branch.third[0];
    const destinationThird = selection.targetThirds?.[targetQuality] ?? selection.originalThird ?? ownThird;
    const unique = sourceBranches.filter((each) => each.third[0] === ownThird).length === 1;
    if (!Number.isInteger(destinationThird) || destinationThird < 1 || destinationThird > 29 || !unique)
      return blocked(targetQuality, 'Each source branch needs a unique third stat.');

    let destination = targetThirds.indexOf(destinationThird);
    let result: LinkedBranch | undefined;
    const project = (existing?: LinkedBranch) =>
      projectBranch(branch, target, existing, sourceRanges, targetRanges, mode);
    if (destination < 0 && targetThirds.includes(ownThird)) {
      destination = targetThirds.indexOf(ownThird);
      result = project(targetBranches[destination]);
      if (result && !sameBranches(result, targetBranches[destination]))
        return blocked(targetQuality, 'The new third stat belongs to a different branch in this quality.');
    } else {
      result = project(destination < 0 ? undefined : targetBranches[destination]);
    }
    if (!result)
      return blocked(
        targetQuality,
        'A selected stat has no usable authored range for this projection. Check its ranges or choose a different stat.',
      );
    if (destination < 0) added.push(result);
    else if (replacements.has(destination))
      return blocked(targetQuality, 'Two source branches refer to the same destination branch.');
    else replacements.set(destination, result);
    projected.push(result);
  }

  const replacesAll =
    selected.length === sourceBranches.length && replacements.size === targetBranches.length;
  const branches = replacesAll
    ? projected
    : [...targetBranches.map((branch, index) => replacements.get(index) ?? branch), ...added];
  if (branches.length > MAX_BRANCHES)
    return blocked(targetQuality, 'This quality would exceed its eight-branch limit.');
  const thirds = branches.map((branch) => branch.third[0]);
  if (new Set(thirds).size !== thirds.length)
    return blocked(targetQuality, 'The new third stat belongs to another branch in this quality.');

  if (sameBranches(branches, targetBranches))
    return { quality: targetQuality, status: 'unchanged', reason: 'Already matches the selected branches.' };
  const reordered =
    branches.length === targetBranches.length &&
    branches.every((branch) => containsSame(targetBranches, branch));
  if (reordered)
    return { quality: targetQuality, status: 'update', reason: 'Match the source branch order.', branches };
  const updated = [...replacements].filter(
    ([index, branch]) => !sameBranches(branch, targetBranches[index]),
  ).length;
  return {
    quality: targetQuality,
    status: updated > 0 ? 'update' : 'add',
    reason: changeText(updated, added.length, !target.linkedBranches),
    branches,
  };
}

/** The projections onto Exceptional and Perfect that lie above `source`. */
export function higherQualityProjections(
  profile: MythicProfile,
  source: number,
  selected: readonly BranchSelection[],
  catalog: unknown,
  mode: ProjectionMode = 'auto',
): BranchProjection[] {
  return [EXCEPTIONAL, PERFECT]
    .filter((quality) => quality > source)
    .map((quality) => branchProjection(profile, source, selected, catalog, quality, mode));
}

/**
 * The profile with the projections onto `qualities` staged. Each staged source branch remembers, in
 * `history`, the third stat it now has in every quality it was staged to.
 */
export function stageBranchProjections(
  profile: MythicProfile,
  source: number,
  selected: readonly BranchSelection[],
  catalog: unknown,
  qualities: readonly number[],
  mode: ProjectionMode,
  history?: BranchHistory,
): MythicProfile {
  let staged = profile;
  for (const quality of qualities) {
    const projection = branchProjection(profile, source, selected, catalog, quality, mode);
    if ((projection.status !== 'add' && projection.status !== 'update') || !projection.branches) continue;
    staged = withGrade(staged, quality, { ...staged.grades[quality], linkedBranches: projection.branches });
    for (const { index } of selected) {
      const branch = profile.grades[source].linkedBranches?.[index];
      if (!branch || !history) continue;
      const lineage = history.get(branch) ?? {};
      history.set(branch, {
        ...lineage,
        targetThirds: { ...lineage.targetThirds, [quality]: branch.third[0] },
      });
    }
  }
  return staged;
}

/** The lineage of the source branches at `indexes`, as a projection wants them selected. */
export function branchSelections(
  grade: MythicGrade,
  indexes: readonly number[],
  history: BranchHistory,
): BranchSelection[] {
  return indexes.map((index) => {
    const branch = grade.linkedBranches?.[index];
    return { index, ...(branch ? history.get(branch) : undefined) };
  });
}
