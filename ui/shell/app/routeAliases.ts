/**
 * A route of the map saved as a client alias of the character playing in a window, from the Map window or
 * a Map pop-out; refused with a sentence while no character plays there.
 */
import { addRouteAlias, type RouteAliasResult } from '../../automation/profileAssignment';
import type { ProfilesStore } from '../../automation/profileRecords';
import { characterClass, characterName, isPlaying } from '../../automation/sessionFacts';
import type { SessionData } from '../../session/sessionData';

export const LOG_IN_TO_SAVE_ROUTE = 'Log a character in before saving a route.';

/** `store` with the alias added for the character whose data is `data` (none: no such window). */
export function saveRouteAlias(
  store: ProfilesStore,
  data: Pick<SessionData, 'state' | 'status'> | undefined,
  word: string,
  commands: readonly string[],
): RouteAliasResult {
  if (!data || !isPlaying(data)) return { saved: false, error: LOG_IN_TO_SAVE_ROUTE };
  return addRouteAlias(store, { name: characterName(data), className: characterClass(data) }, word, commands);
}
