/**
 * Thieves coat their wielded blade in poison: each coating lasts a few landed hits, each of which burns the
 * victim a little more. The game can also envenom on the player's behalf when asked, with the same checks.
 */
import type { Being, Character } from './beings';
import { findAbility, knowsAbility } from './classes';
import { dealDamage } from './combat';
import type { Game } from './game';

/** Landed hits one coating lasts. */
export const ENVENOM_CHARGES = 3;
/** Movement one coating costs. */
export const ENVENOM_MOVES = 15;
const POISON_DAMAGE = 2;

export function knowsEnvenom(ch: Character): boolean {
  const ability = findAbility('envenom');
  return ability !== undefined && knowsAbility(ch.className, ch.level, ability);
}

/** Whether the character wields a blade it could coat. */
export function canEnvenom(ch: Character): boolean {
  return knowsEnvenom(ch) && ch.equipment.has('wield');
}

/** Why the character cannot coat its blade now, or an empty text when it can. */
export function envenomRefusal(ch: Character): string {
  if (!knowsEnvenom(ch)) return 'You do not know how.';
  if (!ch.equipment.has('wield')) return 'You need to wield a blade to envenom it.';
  if (ch.envenomCharges > 0) return 'Your blade is already coated.';
  if (ch.mv < ENVENOM_MOVES) return 'You are too tired to envenom your blade.';
  return '';
}

/** Coats the blade, or says why not; the status and vitals tell the client at once. */
export function envenom(game: Game, ch: Character): string {
  const refusal = envenomRefusal(ch);
  if (refusal !== '') return refusal;
  ch.mv -= ENVENOM_MOVES;
  ch.envenomCharges = ENVENOM_CHARGES;
  game.sendVitals(ch);
  game.sendStatus(ch);
  return 'You coat your blade in poison.';
}

/** A landed weapon hit of a coated blade: the poison burns the victim and the coating wears thinner. */
export function poisonedHit(game: Game, ch: Character, victim: Being): void {
  if (ch.envenomCharges <= 0 || victim.hp <= 0) return;
  ch.envenomCharges -= 1;
  game.sendStatus(ch);
  dealDamage(game, ch, victim, POISON_DAMAGE, 'envenom');
}

/** A blade was wielded or put away: a coating leaves with the blade, and the status says what is in hand. */
export function bladeChanged(game: Game, ch: Character): void {
  if (!ch.equipment.has('wield')) ch.envenomCharges = 0;
  game.sendStatus(ch);
}
