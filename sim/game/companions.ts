/**
 * Allies that come at a call. A paladin summons a guardian angel, an antipaladin an infernal demon; either
 * stays at its side until it dies. A druid binds a spirit companion ("spiritbond"), or, in the middle of a fight, rekindles it at half strength
 * ("rekindle"); the spirit leaves when the druid dies. The statuses say who has which.
 */
import type { Character } from './beings';
import type { Game } from './game';
import type { JsonObject } from '../json';

export const isPaladin = (ch: Character): boolean => ch.className === 'Paladin';
/** Paladins and antipaladins keep a guardian: an angel or a demon. */
export const keepsGuardian = (ch: Character): boolean => isPaladin(ch) || ch.className === 'AntiPaladin';
export const isDruid = (ch: Character): boolean => ch.className === 'Druid';

/** The name of a druid's spirit. */
export const SPIRIT_NAME = 'a spirit wolf';

/** The "guardian" part of a paladin's or antipaladin's status and group entry. */
export function guardianStatus(ch: Character): JsonObject {
  return { summoned: ch.guardian };
}

/** The druid's "monk" record, which carries its spirit companion (null while it has none). */
export function druidStatus(ch: Character): JsonObject {
  return { companion: ch.spirit === null ? null : { name: SPIRIT_NAME, hp: ch.spirit } };
}

/** The spell was cast (by a paladin or antipaladin without its guardian): the angel or the demon comes. */
export function summonGuardian(game: Game, ch: Character): string {
  ch.guardian = true;
  const angel = isPaladin(ch);
  game.toRoom(
    ch.room,
    angel
      ? `A guardian angel descends beside ${ch.name}.\n`
      : `A demon claws its way up from the ground beside ${ch.name}.\n`,
    ch,
  );
  game.sendStatus(ch);
  game.groupChanged(ch);
  return angel
    ? 'A guardian angel descends to stand at your side.'
    : 'A demon claws its way up from the ground, bound to your side.';
}

/** Calls the spirit (out of a fight) or rekindles it (in one); says why not otherwise. */
export function callSpirit(game: Game, ch: Character, rekindling: boolean): string {
  if (!isDruid(ch)) return 'You have no bond with the spirits.';
  if (ch.spirit !== null) return 'Your spirit companion is already with you.';
  if (rekindling !== (ch.fighting !== null))
    return rekindling
      ? 'You can only rekindle your spirit in the heat of a fight.'
      : 'You cannot bind a spirit in the middle of a fight; rekindle it instead.';
  ch.spirit = rekindling ? 50 : 100;
  game.toRoom(ch.room, `${SPIRIT_NAME} appears beside ${ch.name}.\n`, ch);
  game.sendStatus(ch);
  game.groupChanged(ch);
  return rekindling ? 'You rekindle your spirit companion.' : 'You bind a spirit companion to your side.';
}

/** Death parts a character from its angel and its spirit. */
export function loseCompanions(ch: Character): void {
  ch.guardian = false;
  ch.spirit = null;
}
