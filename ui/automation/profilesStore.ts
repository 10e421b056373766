/**
 * The automation store in browser storage: reading it (with the import of an earlier "automation.v1" on a
 * first start), normalising whatever was stored or restored from a backup, seeding the class starters a
 * store does not have yet, and writing it back.
 */
import { isJsonRecord } from '../common/jsonShape';
import { readStoredJson } from '../foundation/storage';
import { storageKeys } from '../foundation/storageKeys';
import {
  defaultProfiles,
  druidStarter,
  everyoneProfile,
  mageStarter,
  monkStarter,
  starterFingerprint,
  starterProfiles,
  stockTriggers,
} from './defaultProfiles';
import { storeIds, unusedIds } from './profileIds';
import {
  normalizeAlias,
  normalizeKeyBinding,
  normalizeProfile,
  normalizeTrigger,
  normalizedEntries,
} from './profileNormalisation';
import { everyoneId, type LegacyAutomation, type Profile, type ProfilesStore } from './profileRecords';
import { refreshUntouchedStarters } from './starterUpgrades';

/** The legacy set of a store normalised without an earlier store at hand (a backup being restored). */
const noLegacy: LegacyAutomation = { triggers: [], aliases: [], keys: [] };

/**
 * The earlier automation store. Absent or unreadable, it is the stock triggers alone; otherwise its three
 * lists, each checked entry by entry, and the stock triggers when it has no trigger list.
 */
export function loadLegacyAutomation(): LegacyAutomation {
  const stored = readStoredJson(storageKeys.automation, undefined);
  if (!isJsonRecord(stored)) return { triggers: stockTriggers(), aliases: [], keys: [] };
  return {
    triggers: Array.isArray(stored.triggers)
      ? normalizedEntries(stored.triggers, normalizeTrigger)
      : stockTriggers(),
    aliases: normalizedEntries(stored.aliases, normalizeAlias),
    keys: normalizedEntries(stored.keys, normalizeKeyBinding),
  };
}

/** The starter markers of a new store: every starter it holds counts as added and current. */
const newStoreSeeded: readonly string[] = ['monk', 'monk-v4', 'druid', 'druid-v2', 'mage'];

function fingerprintsOf(profiles: readonly Profile[]): Record<string, string> {
  return Object.fromEntries(
    starterProfiles.flatMap((starter) => {
      const profile = profiles.find((candidate) => candidate.id === starter.id);
      return profile ? [[starter.id, starterFingerprint(profile.autopilot)]] : [];
    }),
  );
}

/**
 * Ids made unique where the client relies on them: within each list of a profile and among the profiles
 * (the Profiles window edits items by id), and for triggers across the whole store (the engine keeps one
 * compiled pattern per trigger id). A repeated id is replaced by a new one.
 */
function withUniqueIds(store: ProfilesStore): ProfilesStore {
  const nextId = unusedIds(storeIds(store));
  const unique = <Item extends { readonly id: string }>(items: readonly Item[], seen = new Set<string>()) =>
    items.map((item) => {
      const id = seen.has(item.id) ? nextId() : item.id;
      seen.add(id);
      return id === item.id ? item : { ...item, id };
    });
  const triggerIds = new Set<string>();
  return {
    ...store,
    profiles: unique(store.profiles).map((profile) => ({
      ...profile,
      triggers: unique(profile.triggers, triggerIds),
      aliases: unique(profile.aliases),
      requests: unique(profile.requests),
      autopilot: unique(profile.autopilot),
      ...(profile.scripts ? { scripts: unique(profile.scripts) } : {}),
    })),
    keys: unique(store.keys),
  };
}

/** The store of a first start: the default profiles over the earlier store, and its key bindings. */
function newStore(legacy: LegacyAutomation): ProfilesStore {
  const profiles = defaultProfiles(legacy);
  return withUniqueIds({
    profiles,
    keys: legacy.keys,
    assigned: {},
    auto: {},
    seeded: newStoreSeeded,
    starterAnswers: {},
    starterSeeds: fingerprintsOf(profiles),
  });
}

/**
 * The store in browser storage, normalised; a new store when there is none or it cannot be read (the old
 * text is then replaced at the next save). Nothing is written here: a new store is saved at its first change.
 */
export function loadProfiles(legacy: LegacyAutomation): ProfilesStore {
  const stored = readStoredJson(storageKeys.profiles, undefined);
  return isJsonRecord(stored) ? normalizeProfiles(stored, legacy) : newStore(legacy);
}

/** The entries of a stored map whose values pass `keep`, under lower-cased names. */
function nameMap<Value>(value: unknown, keep: (entry: unknown) => entry is Value): Record<string, Value> {
  if (!isJsonRecord(value)) return {};
  return Object.fromEntries(
    Object.entries(value).flatMap(([name, entry]) => (keep(entry) ? [[name.toLowerCase(), entry]] : [])),
  );
}

const isText = (value: unknown): value is string => typeof value === 'string';
const isFlag = (value: unknown): value is boolean => typeof value === 'boolean';

function listsClass(profiles: readonly Profile[], classNames: readonly string[]): boolean {
  return profiles.some((profile) =>
    profile.classes.some((className) => classNames.includes(className.toLowerCase())),
  );
}

/**
 * A complete store from a stored or restored value of any shape. Every profile and entry is normalised; a
 * store without Everyone gets one in front, built from `legacy`; class starters that were never added are
 * added once (a starter deleted later stays deleted), without classes when a profile of the user already
 * claims the class; untouched starters get today's rules. Used for "profiles.v1" and for backups.
 */
export function normalizeProfiles(raw: unknown, legacy: LegacyAutomation = noLegacy): ProfilesStore {
  const stored = isJsonRecord(raw) ? raw : {};
  let profiles = Array.isArray(stored.profiles) ? stored.profiles.map(normalizeProfile) : [];
  if (!profiles.some((profile) => profile.id === everyoneId)) {
    profiles = [everyoneProfile(legacy), ...profiles];
  }

  const seeded = Array.isArray(stored.seeded) ? stored.seeded.filter(isText) : [];
  const seeds = nameMap(stored.starterSeeds, isText);
  const mark = (marker: string) => {
    if (!seeded.includes(marker)) seeded.push(marker);
  };
  // A starter is added once, marked by its id; deleting it later is the user's choice and sticks.
  const addStarter = (build: () => Profile, claimedBy: readonly string[]) => {
    const starter = build();
    if (seeded.includes(starter.id)) return;
    mark(starter.id);
    if (profiles.some((profile) => profile.id === starter.id)) return;
    // A profile of the user that already claims the class stays the one the class gets.
    profiles = [...profiles, listsClass(profiles, claimedBy) ? { ...starter, classes: [] } : starter];
    if (starterProfiles.some((candidate) => candidate.id === starter.id)) {
      seeds[starter.id] = starterFingerprint(starter.autopilot);
    }
  };
  addStarter(monkStarter, ['monk']);
  // "monk-v4" and "druid-v2" mark later rule versions of those starters. Marking replaces no rules: an
  // untouched starter is refreshed below like any other, and one the user changed is offered the new rules.
  mark('monk-v4');
  addStarter(druidStarter, ['druid', 'ranger']);
  addStarter(mageStarter, ['mage']);
  mark('druid-v2');

  const refreshed = refreshUntouchedStarters(profiles, seeds);
  return withUniqueIds({
    profiles: refreshed.profiles,
    keys: normalizedEntries(stored.keys, normalizeKeyBinding),
    assigned: nameMap(stored.assigned, isText),
    auto: nameMap(stored.auto, isFlag),
    seeded,
    starterAnswers: nameMap(stored.starterAnswers, isText),
    starterSeeds: refreshed.seeds,
  });
}

/** Writes the store as compact JSON; false when storage refuses (full, disabled or missing). */
export function saveProfiles(store: ProfilesStore): boolean {
  // Written here rather than through `writeStoredJson`, which hides a refusal that callers must report.
  try {
    localStorage.setItem(storageKeys.profiles, JSON.stringify(store));
    return true;
  } catch {
    return false;
  }
}

/** Whether a store was ever saved; true when storage cannot be read, so that no restore is offered then. */
export function hasSavedProfiles(): boolean {
  try {
    return localStorage.getItem(storageKeys.profiles) !== null;
  } catch {
    return true;
  }
}
