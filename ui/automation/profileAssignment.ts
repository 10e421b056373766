/**
 * Which profiles a character runs, and the store changes made on a character's behalf: saving a map route
 * as an alias, and switching Auto on once a profile has a rule that can run.
 */
import { autopilotConditionKinds, textConditionKinds } from './autopilotKinds';
import { storeIds, unusedIds } from './profileIds';
import {
  entryOf,
  everyoneId,
  noProfile,
  type AutopilotCondition,
  type AutopilotRule,
  type Profile,
  type ProfilesStore,
} from './profileRecords';

/**
 * The character's own profile: the one assigned to its lower-cased name ("none" gives none), else, for no
 * assignment or one naming a deleted profile, the first profile in store order listing its class (without
 * case). Everyone is never a character's own profile.
 */
export function assignedProfile(store: ProfilesStore, name: string, className: string): Profile | undefined {
  const assigned = entryOf(store.assigned, name.toLowerCase());
  if (assigned === noProfile) return undefined;
  const own = store.profiles.filter((profile) => profile.id !== everyoneId);
  const byId = own.find((profile) => profile.id === assigned);
  if (byId) return byId;
  const wanted = className.trim().toLowerCase();
  if (wanted === '') return undefined;
  return own.find((profile) => profile.classes.some((listed) => listed.toLowerCase() === wanted));
}

/** The character's own profile and whether it comes from its class rather than an assignment that holds. */
export function profileChoice(
  store: ProfilesStore,
  name: string,
  className: string,
): { readonly profile: Profile | undefined; readonly fromClass: boolean } {
  const profile = assignedProfile(store, name, className);
  return {
    profile,
    fromClass: profile !== undefined && profile.id !== entryOf(store.assigned, name.toLowerCase()),
  };
}

/**
 * The store with the character's assignment (a profile id, or "none" for no profile of its own) under its
 * lower-cased name, or without one (`undefined`) so that its class decides.
 */
export function assignProfile(
  store: ProfilesStore,
  name: string,
  profileId: string | undefined,
): ProfilesStore {
  const key = name.toLowerCase();
  const { [key]: _old, ...others } = store.assigned;
  return { ...store, assigned: profileId === undefined ? others : { ...others, [key]: profileId } };
}

/** The profiles a character runs, in order: Everyone when present, then its own profile. */
export function activeProfiles(store: ProfilesStore, name: string, className: string): Profile[] {
  const everyone = store.profiles.find((profile) => profile.id === everyoneId);
  const own = assignedProfile(store, name, className);
  return [...(everyone ? [everyone] : []), ...(own ? [own] : [])];
}

/** A logged-in character as the store sees it. */
export interface StoreCharacter {
  readonly name: string;
  readonly className: string;
}

export type RouteAliasResult =
  | { readonly saved: true; readonly profileName: string; readonly store: ProfilesStore }
  | { readonly saved: false; readonly error: string };

const aliasWordForm = /^[A-Za-z0-9_-]{1,63}$/;

/**
 * The store with a map route saved as a client alias of the character: `word` (trimmed) expands into the
 * route's commands joined by ";". It goes into the last of the character's active profiles (its own, else
 * Everyone) and may not repeat the word of an alias in any of them.
 */
export function addRouteAlias(
  store: ProfilesStore,
  character: StoreCharacter,
  word: string,
  commands: readonly string[],
): RouteAliasResult {
  const trimmed = word.trim();
  if (!aliasWordForm.test(trimmed)) {
    return { saved: false, error: 'Use 1–63 letters, numbers, underscores or hyphens for the alias name.' };
  }
  if (commands.length === 0) return { saved: false, error: 'Choose a destination first.' };
  const active = activeProfiles(store, character.name, character.className);
  const lower = trimmed.toLowerCase();
  if (active.some((profile) => profile.aliases.some((alias) => alias.word.toLowerCase() === lower))) {
    return {
      saved: false,
      error: `The alias "${trimmed}" already exists in an active profile. Choose a different name.`,
    };
  }
  const target = active.at(-1);
  if (!target) return { saved: false, error: 'No active profile is available to save this alias.' };
  const alias = { id: unusedIds(storeIds(store))(), word: trimmed, expansion: commands.join(';') };
  return {
    saved: true,
    profileName: target.name,
    store: {
      ...store,
      profiles: store.profiles.map((profile) =>
        profile === target ? { ...profile, aliases: [...profile.aliases, alias] } : profile,
      ),
    },
  };
}

/**
 * Whether a rule can run: switched on, with a command, a pause of at least half a second, and a usable value
 * for each condition (a non-blank text for the text kinds, a number of at least 0 for the others).
 */
export function isRunnableRule(rule: AutopilotRule): boolean {
  const valued = ({ kind, value }: AutopilotCondition) =>
    textConditionKinds.has(kind)
      ? typeof value === 'string' && value.trim() !== ''
      : autopilotConditionKinds.includes(kind) &&
        typeof value === 'number' &&
        Number.isFinite(value) &&
        value >= 0;
  return (
    rule.enabled &&
    rule.command.trim() !== '' &&
    Number.isFinite(rule.every) &&
    rule.every >= 0.5 &&
    rule.when.every(valued)
  );
}

/**
 * The store with Auto switched on for the characters that run the profile, once it has a runnable rule:
 * the given logged-in characters whose own profile it is, every name assigned to it, and for Everyone every
 * character given or assigned. Only names without an entry are switched on: a character the user switched
 * off (by its Auto control or by stopping the autopilot) stays off whatever is edited later. Without a
 * runnable rule nothing changes.
 */
export function enableAutoForProfile(
  store: ProfilesStore,
  profileId: string,
  characters: readonly StoreCharacter[],
): ProfilesStore {
  const profile = store.profiles.find((candidate) => candidate.id === profileId);
  if (!profile?.autopilot.some(isRunnableRule)) return store;
  const everyone = profileId === everyoneId;
  const names = [
    ...characters
      .filter(
        (character) => everyone || assignedProfile(store, character.name, character.className) === profile,
      )
      .map((character) => character.name.toLowerCase()),
    ...Object.entries(store.assigned).flatMap(([name, id]) => (everyone || id === profileId ? [name] : [])),
  ].filter((name) => !Object.hasOwn(store.auto, name));
  if (names.length === 0) return store;
  return { ...store, auto: { ...store.auto, ...Object.fromEntries(names.map((name) => [name, true])) } };
}
