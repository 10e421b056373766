/**
 * The player's party as the side panel and the automation see it: the game's classes, the buffs a frame can
 * watch, how buff names are compared, and which of the player's characters acts for a click, a key binding or
 * an automation step.
 */

/** The game's classes, as the game writes them: the choices for class actors and for profile classes. */
export const gameClasses: readonly string[] = [
  'Magic User',
  'Cleric',
  'Thief',
  'Warrior',
  'Paladin',
  'AntiPaladin',
  'Ninja',
  'Monk',
  'Druid',
  'Bard',
];

/**
 * A class name reduced to the letters a to z in lower case, so the game's "Magic User" or "magic-user"
 * and the guide's "Mage" meet on one key.
 */
export function classKey(name: string): string {
  const key = name.toLowerCase().replace(/[^a-z]/g, '');
  return key === 'magicuser' ? 'mage' : key;
}

/** The buffs offered for the frames' checklists and buff clicks. */
export const buffChoices: readonly string[] = [
  'sanctuary',
  'armor',
  'bless',
  'stone skin',
  'inspire',
  'strength',
  'aid',
  'fly',
  'regenerate',
  'detect invisibility',
  'true sight',
  'sense life',
  'blur',
  'mirror image',
  'battle shout',
  'ki barrier',
  'aegis of dawn',
  'waterwalk',
  'invisible',
  'envenom',
  'phantom clone',
];

// The ninja's clone is reported under two names depending on the game version.
const cloneNames = /^(?:phantom|shadow) ?clone$/;

/**
 * The form in which buff names are compared: trimmed and lower case, with every spelling of the ninja's
 * clone ("Shadow Clone", "phantomclone" ...) as "phantom clone".
 */
export function normalizeBuffName(name: string): string {
  const lower = name.trim().toLowerCase();
  return cloneNames.test(lower) ? 'phantom clone' : lower;
}

/** One of the player's logged-in characters that can be told to act. */
export interface PartyActor {
  /** The id of its window's session. */
  readonly id: string;
  readonly name: string;
  readonly className: string;
}

const isNamingActor = (actor: string) => actor.startsWith('class:') || actor.startsWith('name:');

/**
 * The first character that a "class:<class>" or "name:<character>" actor names (compared without case), or
 * undefined when nobody matches or the actor names no class or character.
 */
export function namedActor<Actor extends PartyActor>(
  actor: string,
  actors: readonly Actor[],
): Actor | undefined {
  if (!isNamingActor(actor)) return undefined;
  const byClass = actor.startsWith('class:');
  const wanted = actor
    .slice(byClass ? 'class:'.length : 'name:'.length)
    .trim()
    .toLowerCase();
  return actors.find(
    (candidate) => (byClass ? candidate.className : candidate.name).toLowerCase() === wanted,
  );
}

/**
 * The character that an actor text names, among `actors` (in window order): "focused" is the selected window,
 * "master" the master window, "class:<class>" and "name:<character>" the first character of that class or
 * name (compared without case). Whatever names nobody falls back to the selected window, else the master
 * window, else the first character, so a click or a key always has someone to act unless nobody is logged in.
 */
export function pickActor<Actor extends PartyActor>(
  actor: string,
  actors: readonly Actor[],
  focusId: string | null | undefined,
  masterId: string | null | undefined,
): Actor | undefined {
  const byId = (id: string | null | undefined) =>
    id === null || id === undefined ? undefined : actors.find((candidate) => candidate.id === id);
  const fallback = byId(focusId) ?? byId(masterId) ?? actors[0];
  if (actor === 'master') return byId(masterId) ?? fallback;
  return namedActor(actor, actors) ?? fallback;
}
