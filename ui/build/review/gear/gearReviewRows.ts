/** The gear review's table texts for one item: its regular copy and each quality's rolls. */
import { extraStatChanceLines, primaryStatLines, weaponRollText, baseArmorText } from './extraStats';
import { ARMOR_TYPE, WEAPON_LIKE_TYPES, attackStyleName } from './gearTexts';
import type { ItemDisplay } from './gearDisplay';
import type { ItemState } from './itemProposal';
import { statBonusText, usableClassesText } from './proposalComparison';
import { EXCEPTIONAL, PERFECT, type MythicProfile } from '../../loot/mythicProfile';

export type GearKind = 'weapon' | 'armor' | 'other';

export const gearKindOf = (type: number): GearKind =>
  WEAPON_LIKE_TYPES.includes(type) ? 'weapon' : type === ARMOR_TYPE ? 'armor' : 'other';

/** The regular copy's rows as [label, text]; the classes are those the game names, else the flags'. */
export function regularCopyRows(
  state: ItemState,
  kind: GearKind,
  classes: readonly string[],
): [string, string][] {
  return [
    ['Stat bonuses', statBonusText(state)],
    ['Minimum level', String(state.values[4] ?? 0)],
    ['Usable classes', usableClassesText(state, classes)],
    ...(kind === 'weapon'
      ? ([
          ['Weapon damage', `${state.values[1] ?? 0}d${state.values[2] ?? 0}`],
          ['Attack style', attackStyleName(state.values[3] ?? 0)],
        ] as [string, string][])
      : kind === 'armor'
        ? ([['Base armor', String(state.values[0] ?? 0)]] as [string, string][])
        : []),
  ];
}

/** A quality's primary stats: the profile's, else the rules' share of the regular bonuses. */
export function qualityPrimaryLines(display: ItemDisplay, quality: number): string[] {
  const grade = display.context.mythicProfile?.grades[quality];
  if (grade) {
    const lines = primaryStatLines(grade);
    return lines.length > 0 ? lines : ['No primary stats'];
  }
  const rules = display.context.generationRules;
  const low = rules?.coreLow[quality + 1];
  const high = rules?.coreHigh[quality + 1];
  return low !== undefined && high !== undefined
    ? [`${low}–${high}% of positive regular bonuses`]
    : ['Automatic primary-stat scaling'];
}

export function qualityRollText(profile: MythicProfile | null, quality: number, kind: GearKind): string {
  const grade = profile?.grades[quality];
  if (kind === 'weapon') return weaponRollText(grade);
  return baseArmorText(grade);
}

/** A quality's extra-stat chances; without a profile the game's automatic chance of one extra. */
export function qualityExtraLines(profile: MythicProfile | null, quality: number): string[] {
  const grade = profile?.grades[quality];
  if (grade) return extraStatChanceLines(grade, quality);
  const chance = quality === PERFECT ? '100%' : quality === EXCEPTIONAL ? '25%' : '0%';
  return [`${chance} chance to attempt one extra stat, if a slot is free`];
}
