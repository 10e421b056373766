/**
 * A named Mythic item's profile: how likely each of the six qualities is and, per quality, which stats roll
 * with which ranges. The profile travels inside an object prototype's record as `mythic_profile`.
 */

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
