/**
 * The choice lists of the mobile form. The game may store a number the catalogue has no name for; such a
 * number is offered as its own choice, so that showing the form never turns it into another one.
 */
import type { MobRecord } from '../model/prototypeRecord';
import { bossSizes, chancePercent, defaultMythicChance, knownBossSize } from '../loot/dropChances';
import { titleCase } from './prose';

/** A choice of a select: the number it stores and what it reads. */
export type Choice = readonly [value: number, label: string];

const withCurrent = (choices: Choice[], current: number): Choice[] =>
  choices.some(([value]) => value === current) ? choices : [...choices, [current, String(current)]];

export const sexNames = ['Neutral', 'Male', 'Female'] as const;

export const sexChoices = (current: number): Choice[] =>
  withCurrent(
    sexNames.map((name, index) => [index, name]),
    current,
  );

/** The positions by their index in the game's list. */
export const positionChoices = (positions: readonly string[], current: number): Choice[] =>
  withCurrent(
    positions.map((name, index) => [index, name]),
    current,
  );

/**
 * A Forge catalogue as a choice: 0 is `first` (the mob's level, the zone's look, the player's class), then
 * the catalogue's names by their place from 1, read as words and followed by `suffix`.
 */
export const forgeCatalogChoices = (
  first: string,
  names: readonly string[],
  current: number,
  suffix = '',
): Choice[] =>
  withCurrent(
    [[0, first], ...names.map((name, index): Choice => [index + 1, `${titleCase(name)}${suffix}`])],
    current,
  );

/** The value of the group-size choice that leaves the boss unreviewed. */
export const UNSET_BOSS_SIZE = 0;

/** "Not reviewed / unset", then each known group size with the chance it gives every named drop. */
export function bossSizeChoices(current: number | null | undefined): Choice[] {
  const sizes = bossSizes.map((size): Choice => {
    const chance = chancePercent(defaultMythicChance(size) ?? 0);
    return [size, `${size} characters · ${chance}% default per named item`];
  });
  const unknown = typeof current === 'number' && current !== UNSET_BOSS_SIZE && !knownBossSize(current);
  return [
    [UNSET_BOSS_SIZE, 'Not reviewed / unset'],
    ...sizes,
    ...(unknown ? [[current, String(current)] as const] : []),
  ];
}

/** The line on the zone's Forge rule that applies when the mob has none of its own. */
export function zoneForgeLine(
  mob: Pick<MobRecord, 'forgeZone' | 'level'>,
  themes: readonly string[],
): string {
  const zone = mob.forgeZone;
  if (!zone) return 'No zone-wide Forge rule';
  const theme = themes[zone.theme - 1];
  const look = theme === undefined ? `Theme ${zone.theme}` : titleCase(theme);
  return `Zone default: ${look} look · ${chancePercent(zone.chance)}% (mob level ${mob.level})`;
}
