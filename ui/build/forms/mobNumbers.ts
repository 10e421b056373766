/**
 * The mobile form's dice and combat figures: the limits of the dice fields, what a roll of them spans and
 * the experience bonus the form offers when a flag makes the mobile harder to kill.
 */
import type { Dice } from '../model/prototypeRecord';

/** A dice field's bounds; a bound left out is not checked by the form. */
export interface DiceLimit {
  readonly min?: number;
  readonly max?: number;
}

export interface DiceLimits {
  readonly count: DiceLimit;
  readonly sides: DiceLimit;
  readonly bonus: DiceLimit;
}

const BONUS: DiceLimit = { min: -32768, max: 32767 };

/**
 * The limits of the hit-point and damage dice. The engine interface stores them as fixed-size whole numbers;
 * over telnet the game checks them itself, and the form only keeps a die from having no count or sides.
 */
export function diceLimits(engine: boolean): { hit: DiceLimits; damage: DiceLimits } {
  if (!engine) {
    const telnet: DiceLimits = { count: { min: 1 }, sides: { min: 1 }, bonus: {} };
    return { hit: telnet, damage: telnet };
  }
  const hit = { min: 1, max: 32767 };
  const damage = { min: 1, max: 127 };
  return {
    hit: { count: hit, sides: hit, bonus: BONUS },
    damage: { count: damage, sides: damage, bonus: BONUS },
  };
}

export const ENGINE_DICE_NOTE =
  'Direct API whole-number ranges: hit dice and sides 1–32767; damage dice and sides 1–127; either bonus ' +
  '−32768–32767. The server also checks live mobiles and cases it cannot represent yet.';

/** The mean of a roll of the dice. */
export const diceAverage = ([count, sides, bonus]: Dice): number => (count * (sides + 1)) / 2 + bonus;

/** "<label>: <min>–<max> (avg <average>)" of a roll of the dice. */
export function diceSummary(label: string, dice: Dice): string {
  const [count, sides, bonus] = dice;
  return `${label}: ${count + bonus}–${count * sides + bonus} (avg ${diceAverage(dice)})`;
}

export const thac0Summary = (hitroll: number): string => `THAC0: ${20 - hitroll}`;

/** The experience with a 25% bonus, rounded up; a negative value counts as none. */
export const expWithBonus = (exp: number): number =>
  Math.min(2147483647, Math.ceil((Math.max(0, exp) * 125) / 100));

/** The experience question a flag asks when it is turned on, for the flags that make a mobile harder to kill. */
export function xpBonusQuestion(
  group: 'mob' | 'affect',
  flag: string,
): { title: string; text: string } | undefined {
  if (group === 'mob' && flag === 'MH1')
    return { title: 'MH1 XP bonus?', text: 'Do you want to apply an additional 25% XP bonus for MH1?' };
  if (group === 'affect' && flag === 'SANCT')
    return { title: 'Sanctuary XP bonus?', text: 'Do you want to apply a 25% XP bonus for Sanctuary?' };
  return undefined;
}
