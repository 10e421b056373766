/**
 * The rows comparing a saved item with a suggestion ("Setting", "Saved now", "Suggestion"): a row only where
 * the two read differently, so the reviewer sees exactly what trying the suggestion would change.
 */
import { classNames, classRestrictionText, extraFlagBits, flagNames } from './extraFlags';
import {
  baseArmorText,
  extraStatSignature,
  extraStatSummary,
  primaryStatsText,
  weaponRollText,
} from './extraStats';
import { ARMOR_TYPE, WEAPON_LIKE_TYPES, attackStyleName, statName } from './gearTexts';
import type { ItemState } from './itemProposal';
import { mythicQualityNames, type MythicProfile } from '../../loot/mythicProfile';

export interface ComparisonRow {
  setting: string;
  saved: string;
  suggestion: string;
}

/** One side of a comparison: an item state, its profile and the classes the game names for it. */
export interface ComparedItem {
  state: ItemState;
  profile: MythicProfile | null;
  classes: readonly string[];
}

const MIN_LEVEL_VALUE = 4;

export function statBonusText(state: ItemState): string {
  const bonuses = state.affects
    .filter((affect) => affect.location !== 0)
    .map(({ location, modifier }) => `${modifier >= 0 ? '+' : ''}${modifier} ${statName(location)}`);
  return bonuses.length > 0 ? bonuses.join(' · ') : 'No stat bonuses';
}

export function usableClassesText(state: ItemState, classes: readonly string[]): string {
  const restriction = classRestrictionText(state.extraFlags);
  if (restriction === 'Immortals only') return restriction;
  const names = classNames(classes);
  return names.length > 0 ? names.join(', ') : restriction;
}

const valueText = (state: ItemState, index: number) => String(state.values[index] ?? 0);
const weaponDamageText = (state: ItemState) => `${valueText(state, 1)}d${valueText(state, 2)}`;
const isWeaponLike = (type: number) => WEAPON_LIKE_TYPES.includes(type);

const row = (setting: string, saved: string, suggestion: string): ComparisonRow[] =>
  saved === suggestion ? [] : [{ setting, saved, suggestion }];

/** The words of `after` that `before` lacks. */
export function newKeywords(before: ItemState, after: ItemState): string[] {
  const known = new Set(before.keywords.toLowerCase().split(/\s+/));
  return after.keywords.split(/\s+/).filter((word) => word !== '' && !known.has(word.toLowerCase()));
}

/** The regular item's rows: bonuses, level, classes, named flags, weapon or armor, Mythic level, keywords. */
export function regularComparisonRows(
  type: number,
  saved: ComparedItem,
  suggested: ComparedItem,
): ComparisonRow[] {
  const savedBits = extraFlagBits(saved.state.extraFlags) ?? new Set<number>();
  const suggestedBits = extraFlagBits(suggested.state.extraFlags) ?? new Set<number>();
  const yes = (bits: Set<number>, bit: number) => (bits.has(bit) ? 'Yes' : 'No');
  const mythicLevel = (item: ComparedItem) =>
    String(item.profile?.minLevel ?? item.state.values[MIN_LEVEL_VALUE] ?? 0);
  const added = newKeywords(saved.state, suggested.state);
  return [
    ...row('Regular stat bonuses', statBonusText(saved.state), statBonusText(suggested.state)),
    ...row(
      'Regular minimum level',
      valueText(saved.state, MIN_LEVEL_VALUE),
      valueText(suggested.state, MIN_LEVEL_VALUE),
    ),
    ...row(
      'Usable classes',
      usableClassesText(saved.state, saved.classes),
      usableClassesText(suggested.state, suggested.classes),
    ),
    ...[...flagNames].flatMap(([bit, name]) => row(name, yes(savedBits, bit), yes(suggestedBits, bit))),
    ...(isWeaponLike(type)
      ? [
          ...row('Regular weapon damage', weaponDamageText(saved.state), weaponDamageText(suggested.state)),
          ...row(
            'Attack style',
            attackStyleName(saved.state.values[3] ?? 0),
            attackStyleName(suggested.state.values[3] ?? 0),
          ),
        ]
      : []),
    ...(type === ARMOR_TYPE
      ? row('Regular base armor', valueText(saved.state, 0), valueText(suggested.state, 0))
      : []),
    ...row('Mythic minimum level', mythicLevel(saved), mythicLevel(suggested)),
    ...(added.length > 0 ? row('Additional item keywords', 'No additional keywords', added.join(' ')) : []),
  ];
}

/** The rows of one quality's rolls that differ between the saved profile and the suggested one. */
export function qualityComparisonRows(
  type: number,
  quality: number,
  saved: MythicProfile | null,
  suggested: MythicProfile | null,
): ComparisonRow[] {
  const before = saved?.grades[quality];
  const after = suggested?.grades[quality];
  return [
    ...row('Primary stats', primaryStatsText(before), primaryStatsText(after)),
    ...(isWeaponLike(type) ? row('Weapon roll', weaponRollText(before), weaponRollText(after)) : []),
    ...(type === ARMOR_TYPE ? row('Base armor', baseArmorText(before), baseArmorText(after)) : []),
    ...(extraStatSignature(before) !== extraStatSignature(after)
      ? [
          {
            setting: 'Extra-stat rolls',
            saved: extraStatSummary(before),
            suggestion: extraStatSummary(after),
          },
        ]
      : []),
  ];
}

/** The qualities whose rolls a suggestion changes, by index. */
export const changedQualities = (
  type: number,
  saved: MythicProfile | null,
  suggested: MythicProfile | null,
): number[] =>
  mythicQualityNames
    .map((_, quality) => quality)
    .filter((quality) => qualityComparisonRows(type, quality, saved, suggested).length > 0);
