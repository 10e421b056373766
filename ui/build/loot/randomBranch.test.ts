// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  ARMOR,
  branch,
  branchRanges,
  playing,
  CON,
  DEX,
  flatGrade,
  flatProfile,
  HITROLL,
  INT,
  MANA,
  roll,
  STR,
  WIS,
} from '../../testing/mythicTesting';
import { MAX_BRANCHES, NO_BRANCH_RANGES } from './mythicBranches';
import { validateMythicProfile, type LinkedBranch, type MythicProfile } from './mythicProfile';
import { randomizeBranch, type RandomSource } from './randomBranch';

/** A small seeded generator (mulberry32), for rolls over many seeds. */
const seeded =
  (seed: number): RandomSource =>
  () => {
    seed = (seed + 0x6d2b79f5) | 0;
    let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
const rows = (...stats: number[]) => ({
  version: 1,
  rows: stats.map((stat) => [stat, 1, 2, 2, 3, 3, 4]),
});

function superiorWith(branches?: LinkedBranch[], quality = 3): MythicProfile {
  const profile = flatProfile();
  profile.grades[quality] = { ...profile.grades[quality], linkedBranches: branches };
  return profile;
}

describe('a random branch', () => {
  it('adds a branch of eligible stats with two fourths, picking by the random source', () => {
    const { profile, reason } = randomizeBranch(
      superiorWith(),
      3,
      null,
      rows(STR, DEX, INT, WIS, CON),
      playing(0, 0.99, 0),
    );
    expect(reason).toBeUndefined();
    expect(profile.grades[3].linkedBranches).toEqual([
      branch([DEX, 1, 2, 1], [CON, 1, 2, 1], [INT, 1, 2, 1]),
    ]);
  });

  it('rerolls a branch keeping its weights, its count of fourths and the amounts the builder gave', () => {
    const old = branch([DEX, 1, 2, 7], [INT, 4, 5, 3], [CON, 1, 2, 9]);
    const other = branch([CON, 1, 2, 1], [WIS, 6, 6, 1]);
    const { profile } = randomizeBranch(
      superiorWith([old, other]),
      3,
      0,
      rows(DEX, INT, WIS, CON, MANA),
      playing(0.5, 0, 0),
    );
    // Thirds left: INT, WIS and MANA (DEX is the old one, CON another branch's); WIS's amount is the one
    // another branch gave it, while DEX and INT keep the old branch's own.
    expect(profile.grades[3].linkedBranches).toEqual([
      branch([WIS, 6, 6, 7], [DEX, 1, 2, 3], [INT, 4, 5, 9]),
      other,
    ]);
  });

  it('keeps the only third it can find and changes the first fourth', () => {
    const old = branch([DEX, 1, 2, 1], [INT, 1, 2, 1]);
    const others = [branch([WIS, 1, 2, 1], [DEX, 1, 2, 1]), branch([INT, 1, 2, 1], [WIS, 1, 2, 1])];
    const { profile } = randomizeBranch(
      superiorWith([old, ...others]),
      3,
      0,
      rows(DEX, INT, WIS),
      playing(0),
    );
    expect(profile.grades[3].linkedBranches?.[0]).toEqual(branch([DEX, 1, 2, 1], [WIS, 1, 2, 1]));
  });

  it.each<[string, MythicProfile, number, number | null, unknown, string]>([
    [
      'a quality below Superior',
      superiorWith(),
      2,
      null,
      branchRanges,
      'Choose Superior, Exceptional or Perfect.',
    ],
    ['no catalogue', superiorWith(), 3, null, undefined, NO_BRANCH_RANGES],
    [
      'a Perfect grade short of core stats',
      {
        ...flatProfile(),
        grades: flatProfile().grades.map((g, q) => (q === 5 ? flatGrade([roll(STR, 1, 2, 1000)]) : g)),
      },
      5,
      null,
      branchRanges,
      'Perfect needs at least two active, distinct core stats with nonzero ranges to make four stats.',
    ],
    [
      'a branch that does not exist',
      superiorWith([branch([DEX, 1, 2, 1], [INT, 1, 2, 1])]),
      3,
      1,
      branchRanges,
      'Choose an existing branch to reroll.',
    ],
    [
      'a full quality',
      superiorWith(Array.from({ length: MAX_BRANCHES }, (_, i) => branch([i + 2, 1, 1, 1], [29, 1, 1, 1]))),
      3,
      null,
      branchRanges,
      'This quality already has eight branches.',
    ],
    [
      'a branch without weights',
      superiorWith([branch([DEX, 1, 2, 0], [INT, 1, 2, 1])]),
      3,
      0,
      branchRanges,
      'Complete the branch weights before rerolling it.',
    ],
    [
      'a branch of nine fourths',
      superiorWith([branch([DEX, 1, 2, 1], ...Array.from({ length: 9 }, () => roll(INT, 1, 1, 1)))]),
      3,
      0,
      branchRanges,
      'Complete the branch weights before rerolling it.',
    ],
    [
      'one eligible stat outside the core',
      superiorWith(),
      3,
      null,
      rows(STR, HITROLL, DEX),
      'This quality needs two distinct eligible stats outside its core.',
    ],
    [
      'too few stats for the branch’s fourths',
      superiorWith([branch([DEX, 1, 2, 1], [INT, 1, 2, 1], [WIS, 1, 2, 1], [CON, 1, 2, 1])]),
      3,
      0,
      rows(DEX, INT, WIS),
      'There are too few distinct stat types to keep all of this branch’s fourth slots.',
    ],
    [
      'every third taken',
      superiorWith([branch([DEX, 1, 2, 1], [INT, 1, 2, 1]), branch([INT, 1, 2, 1], [DEX, 1, 2, 1])]),
      3,
      null,
      rows(DEX, INT),
      'All eligible third stats are already used by other branches.',
    ],
    [
      'the only combination in use',
      superiorWith([branch([DEX, 1, 2, 1], [INT, 1, 2, 1]), branch([INT, 1, 2, 1], [DEX, 1, 2, 1])]),
      3,
      0,
      rows(DEX, INT),
      'This branch already uses the only available combination.',
    ],
  ])('refuses %s', (_, profile, quality, index, catalog, reason) => {
    expect(randomizeBranch(profile, quality, index, catalog, seeded(1))).toEqual({ profile, reason });
  });

  it.each([3, 4, 5])('always gives a valid profile with a new third at quality %i', (quality) => {
    const start = superiorWith(
      [branch([DEX, 1, 2, 5], [INT, 1, 2, 3]), branch([ARMOR, -3, -2, 1], [WIS, 2, 3, 1])],
      quality,
    );
    for (let seed = 1; seed <= 200; seed++) {
      const { profile, reason } = randomizeBranch(start, quality, 0, branchRanges, seeded(seed));
      expect(reason).toBeUndefined();
      expect(validateMythicProfile(profile)).toBeNull();
      const [rolled, kept] = profile.grades[quality].linkedBranches ?? [];
      expect([
        rolled.third[0] === DEX,
        rolled.third[0] === ARMOR,
        rolled.third[3],
        rolled.fourth[0][3],
      ]).toEqual([false, false, 5, 3]);
      expect(kept).toBe(start.grades[quality].linkedBranches?.[1]);
    }
  });
});
