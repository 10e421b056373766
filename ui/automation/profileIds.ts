/**
 * Ids of profiles and of the items inside them. Only the starter prefixes ("cl-", "mk-", "dr-") carry meaning;
 * otherwise an id need only be unique within the store, which a time stamp and a random number alone do not
 * promise: two ids drawn in the same millisecond collide once in 100,000 draws, so new ids are drawn again
 * until they are unused.
 */
import type { Profile, ProfilesStore } from './profileRecords';

/** "p", the time in milliseconds in base 36 and a random whole number 0 to 99,999. */
export function newProfileId(): string {
  return `p${Date.now().toString(36)}${Math.floor(Math.random() * 100_000)}`;
}

/** A source of new ids that are not among `taken` and never repeat one it gave before. */
export function unusedIds(taken: Iterable<string>): () => string {
  const used = new Set(taken);
  return () => {
    let id = newProfileId();
    while (used.has(id)) id = newProfileId();
    used.add(id);
    return id;
  };
}

/** Every id of a profile: its own and those of its triggers, aliases, requests, rules and scripts. */
export function profileIds(profile: Profile): string[] {
  return [
    profile.id,
    ...[
      profile.triggers,
      profile.aliases,
      profile.requests,
      profile.autopilot,
      profile.scripts ?? [],
    ].flatMap((items) => items.map((item) => item.id)),
  ];
}

/** Every id used in the store, key bindings included. */
export function storeIds(store: ProfilesStore): string[] {
  return [...store.profiles.flatMap(profileIds), ...store.keys.map((binding) => binding.id)];
}
