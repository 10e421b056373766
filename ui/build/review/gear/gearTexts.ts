/** The names and number texts of the gear and drop reviews: stats, attack styles, percents and ranges. */

/** Stat numbers as the reviews name them; an index is the game's stat number. */
export const reviewStatNames = [
  'No stat',
  'Strength',
  'Dexterity',
  'Intelligence',
  'Wisdom',
  'Constitution',
  'Sex',
  'Class',
  'Level',
  'Age',
  'Weight',
  'Height',
  'Mana',
  'Hit points',
  'Movement',
  'Gold',
  'Experience',
  'Armor class',
  'Hitroll',
  'Damage',
  'Save paralysis',
  'Save rods',
  'Save petrification',
  'Save breath',
  'Save spell',
  'Infravision',
  'Charisma',
  'HP regeneration',
  'Mana regeneration',
  'Movement regeneration',
] as const;

/** A weapon's value 3 as an attack style. */
export const attackStyleNames = [
  'Hit',
  'Pound',
  'Pierce',
  'Slash',
  'Whip',
  'Claw',
  'Bite',
  'Sting',
  'Crush',
  'Gore',
  'Chop',
  'Blast',
  'Spray',
  'Club',
  'Hammer',
  'Smite',
  'Smash',
  'Stab',
] as const;

const listed = (names: readonly string[], index: number, otherwise: string): string =>
  Number.isInteger(index) && index >= 0 && index < names.length ? names[index] : otherwise;

export const statName = (stat: number): string => listed(reviewStatNames, stat, 'Unknown stat');
export const attackStyleName = (style: number): string =>
  listed(attackStyleNames, style, 'Unlisted attack style');

/** Item type numbers whose values carry weapon damage and an attack style. */
export const WEAPON_LIKE_TYPES: readonly number[] = [5, 25];
export const ARMOR_TYPE = 9;

/** A percent with at most two decimals and no trailing zeros: 12.5 gives "12.5%". */
export function percentText(percent: number): string {
  const value = Number.isFinite(percent) ? Math.round(percent * 100) / 100 : 0;
  return `${Object.is(value, -0) ? 0 : value}%`;
}

/** A per-mille chance as a percent, clamped to 0..1000 first. */
export const perMilleText = (perMille: number): string =>
  percentText(Math.min(1000, Math.max(0, Number.isFinite(perMille) ? perMille : 0)) / 10);

/** A range as its two ends joined by "–", or one number when both ends are equal. */
export const rangeText = (low: number, high: number): string => (low === high ? `${low}` : `${low}–${high}`);
