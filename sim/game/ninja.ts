/**
 * Ninjas fight with shadow points (their mana, as the vitals report it) and split off a shadow clone, a
 * buff that draws blows away from them until it fades.
 */
import type { Character } from './beings';
import { findAbility, knowsAbility } from './classes';
import type { Game } from './game';
import { SECONDS_PER_GAME_HOUR } from './packages';

export const CLONE_AFFECT = 'shadow clone';

export function shadowClone(game: Game, ch: Character): string {
  const ability = findAbility(CLONE_AFFECT);
  if (ability === undefined || !knowsAbility(ch.className, ch.level, ability)) return 'You do not know how.';
  if (ch.affects.some((affect) => affect.name === CLONE_AFFECT))
    return 'Your shadow clone already stands beside you.';
  if (ch.mana < ability.mana && !ch.isImmortal) return 'You do not have enough shadow points.';
  if (!ch.isImmortal) {
    ch.mana -= ability.mana;
    game.sendVitals(ch);
  }
  game.addAffect(ch, {
    name: CLONE_AFFECT,
    secondsLeft: 3 * SECONDS_PER_GAME_HOUR,
    hitroll: 0,
    armor: 3,
    damroll: 0,
  });
  game.toRoom(ch.room, `${ch.name}'s shadow peels away and takes ${ch.name}'s shape.\n`, ch);
  return 'Your shadow peels away from you and takes your shape.';
}
