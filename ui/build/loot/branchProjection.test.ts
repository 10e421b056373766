// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  ARMOR,
  branch,
  branchRanges,
  CON,
  DEX,
  flatGrade,
  flatProfile,
  HIT_REGEN,
  HITROLL,
  INT,
  MANA,
  roll,
  STR,
  WIS,
} from '../../testing/mythicTesting';
import {
  branchProjection,
  branchSelections,
  higherQualityProjections,
  stageBranchProjections,
  type BranchSelection,
  type ProjectionMode,
} from './branchProjection';
import { inheritLineage, NO_BRANCH_RANGES, type BranchHistory } from './mythicBranches';
import { randomizeBranch } from './randomBranch';
import type { LinkedBranch, MythicProfile } from './mythicProfile';

const core = [roll(STR, 1, 2, 1000), roll(HITROLL, 1, 2, 1000)];
const dexBranch = () => branch([DEX, 1, 2, 3], [INT, 1, 1, 1], [WIS, 2, 3, 4]);
const manaBranch = () => branch([MANA, 5, 8, 1], [CON, 1, 2, 1]);

/** Superior holds the DEX and MANA branches; `targets` sets the branches above it. */
function profileWith(
  targets: Record<number, LinkedBranch[] | undefined> = {},
  source = [dexBranch(), manaBranch()],
) {
  const profile = flatProfile();
  profile.grades = profile.grades.map((grade) => ({
    ...grade,
    stats: [...core, [0, 0, 0, 0], [0, 0, 0, 0]],
  }));
  profile.grades[3] = { ...profile.grades[3], linkedBranches: source };
  for (const [quality, branches] of Object.entries(targets))
    profile.grades[Number(quality)] = { ...profile.grades[Number(quality)], linkedBranches: branches };
  return profile;
}
const all: BranchSelection[] = [{ index: 0 }, { index: 1 }];

describe('projecting branches onto a higher quality', () => {
  it.each<[ProjectionMode, LinkedBranch[]]>([
    [
      'auto',
      [branch([DEX, 2, 3, 3], [INT, 2, 3, 1], [WIS, 3, 4, 4]), branch([MANA, 7, 11, 1], [CON, 2, 3, 1])],
    ],
    [
      'source',
      [branch([DEX, 2, 3, 3], [INT, 2, 2, 1], [WIS, 3, 4, 4]), branch([MANA, 7, 11, 1], [CON, 2, 3, 1])],
    ],
    [
      'catalog',
      [branch([DEX, 2, 3, 3], [INT, 2, 3, 1], [WIS, 2, 3, 4]), branch([MANA, 6, 9, 1], [CON, 2, 3, 1])],
    ],
  ])('moves each amount in %s mode and switches a flat quality to paired stats', (mode, branches) => {
    expect(branchProjection(profileWith(), 3, all, branchRanges, 4, mode)).toEqual({
      quality: 4,
      status: 'add',
      reason: 'Add 2 paired branches. Switches this quality to paired stats and retains its flat pool.',
      branches,
    });
  });

  it('keeps a penalty negative and clamps amounts to 1..127', () => {
    const profile = profileWith({}, [branch([ARMOR, -3, -2, 1], [DEX, 1, 126, 1])]);
    expect(branchProjection(profile, 3, [{ index: 0 }], branchRanges, 5, 'source').branches).toEqual([
      branch([ARMOR, -6, -4, 1], [DEX, 3, 127, 1]),
    ]);
  });

  it.each<[string, Record<number, LinkedBranch[]>, BranchSelection[], string, string]>([
    [
      'an update of a matching branch',
      { 4: [branch([DEX, 9, 9, 1], [INT, 2, 3, 1])] },
      [{ index: 0 }],
      'update',
      'Update 1 paired branch.',
    ],
    [
      'an update and an addition',
      { 4: [branch([DEX, 9, 9, 1], [INT, 2, 3, 1])] },
      all,
      'update',
      'Update 1, add 1 paired branches.',
    ],
    [
      'an addition beside an unrelated branch',
      { 4: [branch([INT, 2, 3, 1], [CON, 2, 3, 1])] },
      [{ index: 1 }],
      'add',
      'Add 1 paired branch.',
    ],
  ])('describes %s', (_, targets, selected, status, reason) => {
    const projection = branchProjection(profileWith(targets), 3, selected, branchRanges, 4, 'auto');
    expect([projection.status, projection.reason]).toEqual([status, reason]);
  });

  it('keeps other target branches in place and appends new ones', () => {
    const other = branch([INT, 2, 3, 1], [CON, 2, 3, 1]);
    const old = branch([MANA, 6, 6, 1], [WIS, 2, 3, 1]);
    const projection = branchProjection(profileWith({ 4: [old, other] }), 3, all, branchRanges, 4, 'auto');
    expect(projection.branches?.map((each) => each.third[0])).toEqual([MANA, INT, DEX]);
  });

  it('finds a projection already made unchanged, and a reversed order an update', () => {
    const staged = stageBranchProjections(profileWith(), 3, all, branchRanges, [4], 'auto');
    expect(branchProjection(staged, 3, all, branchRanges, 4, 'auto')).toEqual({
      quality: 4,
      status: 'unchanged',
      reason: 'Already matches the selected branches.',
    });
    const reversed = { ...staged, grades: staged.grades.map((grade) => ({ ...grade })) };
    reversed.grades[4].linkedBranches = [...(staged.grades[4].linkedBranches ?? [])].reverse();
    const projection = branchProjection(reversed, 3, all, branchRanges, 4, 'auto');
    expect([projection.status, projection.reason]).toEqual(['update', 'Match the source branch order.']);
    expect(projection.branches).toEqual(staged.grades[4].linkedBranches);
  });

  const eight = Array.from({ length: 8 }, (_, i) =>
    branch([[INT, WIS, CON, ARMOR, 26, 27, 28, 24][i], 1, 1, 1], [29, 1, 1, 1]),
  );
  const weakPerfect = (profile: MythicProfile) => {
    profile.grades[5] = flatGrade([roll(STR, 1, 2, 1000)]);
    return profile;
  };
  const coreInt = (profile: MythicProfile) => {
    profile.grades[4] = { ...profile.grades[4], stats: [...core, roll(INT, 1, 1, 1000), [0, 0, 0, 0]] };
    return profile;
  };

  it.each<[string, MythicProfile, BranchSelection[], unknown, number, ProjectionMode, string]>([
    ['no catalogue', profileWith(), all, undefined, 4, 'auto', NO_BRANCH_RANGES],
    [
      'a Perfect grade that cannot reach four stats',
      weakPerfect(profileWith()),
      all,
      branchRanges,
      5,
      'auto',
      'Perfect needs at least two active, distinct core stats with nonzero ranges to make four stats.',
    ],
    [
      'nothing selected',
      profileWith(),
      [],
      branchRanges,
      4,
      'auto',
      'Select one or more different source branches.',
    ],
    [
      'a branch selected twice',
      profileWith(),
      [{ index: 0 }, { index: 0 }],
      branchRanges,
      4,
      'auto',
      'Select one or more different source branches.',
    ],
    [
      'a branch that does not exist',
      profileWith(),
      [{ index: 4 }],
      branchRanges,
      4,
      'auto',
      'Select one or more different source branches.',
    ],
    [
      'a target with two branches of one third',
      profileWith({ 4: [branch([INT, 1, 1, 1], [WIS, 1, 1, 1]), branch([INT, 2, 2, 1], [CON, 1, 1, 1])] }),
      all,
      branchRanges,
      4,
      'auto',
      'This quality already has duplicate third stats. Resolve them first.',
    ],
    [
      'a fourth that is a core stat above',
      coreInt(profileWith()),
      all,
      branchRanges,
      4,
      'auto',
      'A selected branch repeats a stat reserved by the core.',
    ],
    [
      'source branches sharing a third',
      profileWith({}, [dexBranch(), branch([DEX, 2, 2, 1], [CON, 1, 1, 1])]),
      [{ index: 0 }],
      branchRanges,
      4,
      'auto',
      'Each source branch needs a unique third stat.',
    ],
    [
      'a lineage third beyond 29',
      profileWith(),
      [{ index: 0, originalThird: 31 }],
      branchRanges,
      4,
      'auto',
      'Each source branch needs a unique third stat.',
    ],
    [
      'a stat without any range',
      profileWith({}, [branch([DEX, 1, 2, 1], [HIT_REGEN, 1, 2, 1])]),
      [{ index: 0 }],
      branchRanges,
      4,
      'source',
      'A selected stat has no usable authored range for this projection. Check its ranges or choose a different stat.',
    ],
    [
      'an amount spanning 0',
      profileWith({}, [branch([DEX, -1, 2, 1], [INT, 1, 1, 1])]),
      [{ index: 0 }],
      branchRanges,
      4,
      'source',
      'A selected stat has no usable authored range for this projection. Check its ranges or choose a different stat.',
    ],
    [
      'a ninth branch',
      profileWith({ 4: eight }),
      [{ index: 1 }],
      branchRanges,
      4,
      'auto',
      'This quality would exceed its eight-branch limit.',
    ],
    [
      'two sources on one destination',
      profileWith({ 4: [branch([INT, 1, 1, 1], [WIS, 1, 1, 1])] }),
      [
        { index: 0, originalThird: INT },
        { index: 1, targetThirds: { 4: INT } },
      ],
      branchRanges,
      4,
      'auto',
      'Two source branches refer to the same destination branch.',
    ],
    [
      'a renamed branch whose new third is taken',
      profileWith({ 4: [branch([INT, 2, 3, 1], [CON, 2, 3, 1]), branch([DEX, 5, 5, 1], [CON, 2, 3, 1])] }),
      [{ index: 0, originalThird: INT }],
      branchRanges,
      4,
      'auto',
      'The new third stat belongs to another branch in this quality.',
    ],
    [
      'an own third on a branch it would change',
      profileWith({ 4: [branch([DEX, 5, 5, 1], [CON, 2, 3, 1])] }),
      [{ index: 0, originalThird: WIS }],
      branchRanges,
      4,
      'auto',
      'The new third stat belongs to a different branch in this quality.',
    ],
  ])('is blocked by %s', (_, profile, selected, catalog, target, mode, reason) => {
    expect(branchProjection(profile, 3, selected, catalog, target, mode)).toEqual({
      quality: target,
      status: 'blocked',
      reason,
    });
  });

  it('takes an authored range in auto mode where the catalogue lacks the stat', () => {
    const profile = profileWith({}, [branch([DEX, 1, 2, 1], [HIT_REGEN, 1, 1, 1])]);
    profile.grades[4].bonus[0] = roll(HIT_REGEN, 3, 4, 1);
    expect(branchProjection(profile, 3, [{ index: 0 }], branchRanges, 4, 'auto').branches).toEqual([
      branch([DEX, 2, 3, 1], [HIT_REGEN, 3, 4, 1]),
    ]);
  });

  it('projects onto Exceptional and Perfect above Superior, Perfect above Exceptional and nothing above Perfect', () => {
    const profile = profileWith();
    expect(higherQualityProjections(profile, 3, all, branchRanges).map((each) => each.quality)).toEqual([
      4, 5,
    ]);
    expect(higherQualityProjections(profile, 4, all, branchRanges).map((each) => each.quality)).toEqual([5]);
    expect(higherQualityProjections(profile, 5, all, branchRanges)).toEqual([]);
  });
});

describe('staging projections', () => {
  it('sets the chosen qualities that change, keeps their flat pools and records where each branch went', () => {
    const profile = profileWith({ 5: [branch([INT, 3, 4, 1], [CON, 3, 4, 1])] });
    const history: BranchHistory = new Map();
    const staged = stageBranchProjections(profile, 3, [{ index: 0 }], branchRanges, [4, 5], 'auto', history);
    expect(staged.grades[4]).toEqual({
      ...profile.grades[4],
      linkedBranches: [branch([DEX, 2, 3, 3], [INT, 2, 3, 1], [WIS, 3, 4, 4])],
    });
    expect(staged.grades[5].linkedBranches?.map((each) => each.third[0])).toEqual([INT, DEX]);
    expect(history.get(profile.grades[3].linkedBranches?.[0] as LinkedBranch)).toEqual({
      targetThirds: { 4: DEX, 5: DEX },
    });
    expect(history.get(profile.grades[3].linkedBranches?.[1] as LinkedBranch)).toBeUndefined();
  });

  it('stages nothing for a blocked quality', () => {
    const profile = profileWith();
    expect(stageBranchProjections(profile, 3, [], branchRanges, [4, 5], 'auto')).toBe(profile);
  });

  it('updates the branch a rerolled branch became above instead of adding one', () => {
    const history: BranchHistory = new Map();
    const profile = stageBranchProjections(profileWith(), 3, all, branchRanges, [4], 'auto', history);
    const before = profile.grades[3].linkedBranches?.[0] as LinkedBranch;
    const rerolled = randomizeBranch(profile, 3, 0, branchRanges, () => 0.99).profile;
    const after = rerolled.grades[3].linkedBranches?.[0] as LinkedBranch;
    expect(after.third[0]).not.toBe(DEX);
    inheritLineage(history, before, after);

    const [projection] = higherQualityProjections(
      rerolled,
      3,
      branchSelections(rerolled.grades[3], [0], history),
      branchRanges,
    );
    expect([projection.status, projection.reason]).toEqual(['update', 'Update 1 paired branch.']);
    expect(projection.branches?.map((each) => each.third[0])).toEqual([after.third[0], MANA]);
  });
});
