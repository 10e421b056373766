/**
 * Keeping the starter profiles current without losing the user's work. A starter whose rules are still
 * exactly those the client wrote into it (same fingerprint, nothing switched on, only the client's rule ids)
 * is refreshed silently when a new version brings new rules. Any other starter keeps its rules, and the user
 * is offered the new ones once per version: replace them, add them as a separate profile, or keep their own.
 */
import { starterFingerprint, starterProfiles, type UpgradeableStarter } from './defaultProfiles';
import { copyProfile } from './profileTransfer';
import { entryOf, type AutopilotRule, type Profile, type ProfilesStore } from './profileRecords';

function todaysRules(starter: UpgradeableStarter): readonly AutopilotRule[] {
  return starter.profile().autopilot;
}

/**
 * Whether the starter profile still holds exactly the rules the client last wrote into it (`seeds` records
 * their fingerprint): same commands, timings and conditions, nothing switched on, and only the client's rule
 * ids. A starter whose rules the user deleted is therefore not untouched.
 */
export function isUntouchedStarter(
  profile: Profile,
  starter: UpgradeableStarter,
  seeds: Readonly<Record<string, string>>,
): boolean {
  return (
    profile.autopilot.every((rule) => !rule.enabled && rule.id.startsWith(starter.rulePrefix)) &&
    starterFingerprint(profile.autopilot) === entryOf(seeds, starter.id)
  );
}

/** The profiles with `target` (found among them) holding `rules`. */
function withRules(
  profiles: readonly Profile[],
  target: Profile,
  rules: readonly AutopilotRule[],
): Profile[] {
  return profiles.map((profile) => (profile === target ? { ...profile, autopilot: rules } : profile));
}

/**
 * The profiles with every untouched starter given today's rules, and the fingerprints of what the client has
 * now written into each starter. Without a record of what was written (a store from before records were
 * kept) nothing is replaced, and the upgrade offer decides.
 */
export function refreshUntouchedStarters(
  profiles: readonly Profile[],
  seeds: Readonly<Record<string, string>>,
): { profiles: Profile[]; seeds: Record<string, string> } {
  let refreshed = [...profiles];
  const written = { ...seeds };
  for (const starter of starterProfiles) {
    const profile = refreshed.find((candidate) => candidate.id === starter.id);
    const today = todaysRules(starter);
    if (!profile || !isUntouchedStarter(profile, starter, seeds)) continue;
    if (starterFingerprint(profile.autopilot) === starterFingerprint(today)) continue;
    refreshed = withRules(refreshed, profile, today);
    written[starter.id] = starterFingerprint(today);
  }
  return { profiles: refreshed, seeds: written };
}

/**
 * The starters to offer new rules for, in the order healer, monk, druid: those whose profile exists, whose
 * rules differ from today's and whose user has not yet answered for today's rules.
 */
export function pendingStarterUpgrades(store: ProfilesStore): UpgradeableStarter[] {
  return starterProfiles.filter((starter) => {
    const profile = store.profiles.find((candidate) => candidate.id === starter.id);
    if (!profile) return false;
    const today = starterFingerprint(todaysRules(starter));
    return (
      starterFingerprint(profile.autopilot) !== today && entryOf(store.starterAnswers, starter.id) !== today
    );
  });
}

/** "<offer name> (new starter)", or with " 2", " 3" ... before the bracket, the first name no profile has. */
export function copyName(starter: UpgradeableStarter, profiles: readonly Profile[]): string {
  const taken = new Set(profiles.map((profile) => profile.name));
  for (let number = 1; ; number += 1) {
    const name = `${starter.offerName} (new starter${number === 1 ? '' : ` ${number}`})`;
    if (!taken.has(name)) return name;
  }
}

/**
 * The store after the user answered the offer for a starter: today's rules are recorded as answered, then
 * "replace" puts them into the starter profile (switched off; its requests, triggers and aliases stay) and
 * "copy" adds today's starter as a separate profile; any other answer keeps the user's rules. An unknown starter leaves the store as it is.
 */
export function answerStarterUpgrade(store: ProfilesStore, starterId: string, answer: string): ProfilesStore {
  const starter = starterProfiles.find((candidate) => candidate.id === starterId);
  if (!starter) return store;
  const today = starterFingerprint(todaysRules(starter));
  const answered = { ...store, starterAnswers: { ...store.starterAnswers, [starter.id]: today } };
  if (answer === 'replace') {
    const profile = store.profiles.find((candidate) => candidate.id === starter.id);
    if (!profile) return answered;
    return {
      ...answered,
      profiles: withRules(store.profiles, profile, todaysRules(starter)),
      starterSeeds: { ...store.starterSeeds, [starter.id]: today },
    };
  }
  if (answer === 'copy') {
    const copy = copyProfile(starter.profile(), copyName(starter, store.profiles), store);
    return { ...answered, profiles: [...store.profiles, copy] };
  }
  return answered;
}
