/**
 * New, copied, exported and imported profiles. A copy or an import gets new ids for itself and for every
 * item in it, so it can sit beside the profile it came from; ids are drawn until unused in the store it joins.
 */
import { isJsonRecord } from '../common/jsonShape';
import { defaultPauseBelow, normalizeProfile } from './profileNormalisation';
import { profileIds, storeIds, unusedIds } from './profileIds';
import type { Profile, ProfilesStore } from './profileRecords';
import { triggerPatternProblem } from './regexSafety';

/** An empty profile that joins `store`. */
export function newProfile(name: string, store?: ProfilesStore): Profile {
  return {
    id: unusedIds(store ? storeIds(store) : [])(),
    name,
    classes: [],
    triggers: [],
    aliases: [],
    requests: [],
    autopilot: [],
    pauseBelow: defaultPauseBelow,
  };
}

/**
 * A copy under a new name that no class selects: every id is new (unused in the profile itself and in
 * `store`) and no trigger is a stock trigger any more. Variables, paused groups, the Mage preference and the
 * health pause are kept.
 */
export function copyProfile(profile: Profile, name: string, store?: ProfilesStore): Profile {
  const nextId = unusedIds([...profileIds(profile), ...(store ? storeIds(store) : [])]);
  const renewed = <Item extends { readonly id: string }>(items: readonly Item[]) =>
    items.map((item) => ({ ...item, id: nextId() }));
  return {
    ...profile,
    id: nextId(),
    name,
    classes: [],
    triggers: renewed(profile.triggers.map(({ stock: _stock, ...trigger }) => trigger)),
    aliases: renewed(profile.aliases),
    requests: renewed(profile.requests),
    autopilot: renewed(profile.autopilot),
    ...(profile.scripts ? { scripts: renewed(profile.scripts) } : {}),
  };
}

/** The text a player shares: the profile as stored inside {"varnholtProfile": 1, "profile": ...}. */
export function exportProfileText(profile: Profile): string {
  return JSON.stringify({ varnholtProfile: 1, profile }, null, 1);
}

export type ProfileImport =
  | { readonly imported: true; readonly profile: Profile }
  | { readonly imported: false; readonly error: string };

export const unreadableExportMessage = 'That text could not be read. Paste the whole export.';
export const notAnExportMessage = 'That is not an exported profile.';

/**
 * The profile of an exported text, ready to join `store`: normalised like a stored one, with new ids and no
 * stock triggers, keeping the classes it was exported with. A text that is not JSON, not an export, or whose
 * profile is not an object is refused with a sentence, and so is a profile with a trigger pattern that could
 * freeze the client, once the analyser's verdicts on its regex patterns are in.
 */
export async function importProfileText(text: string, store?: ProfilesStore): Promise<ProfileImport> {
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    return { imported: false, error: unreadableExportMessage };
  }
  if (!isJsonRecord(parsed) || parsed.varnholtProfile !== 1 || !isJsonRecord(parsed.profile)) {
    return { imported: false, error: notAnExportMessage };
  }
  const profile = normalizeProfile(parsed.profile);
  const problem = await triggerPatternProblem(profile);
  if (problem !== undefined) return { imported: false, error: problem };
  return {
    imported: true,
    profile: { ...copyProfile(profile, profile.name, store), classes: profile.classes },
  };
}
