/**
 * Groups of triggers, aliases and autopilot rules, the pausing of trigger and alias groups, and the Lua
 * scripts a character's profiles offer.
 */
import type { LuaScript, Profile } from './profileRecords';

/** The group of a trigger, alias or rule, trimmed; empty for none. */
export function ruleGroup(item: { readonly group?: string }): string {
  return (item.group ?? '').trim();
}

/** Whether the group is paused in the profile for triggers or for aliases; items without a group never are. */
export function isGroupPaused(profile: Profile, kind: 'triggers' | 'aliases', group: string): boolean {
  return group !== '' && (profile.pausedGroups?.[kind].includes(group) ?? false);
}

/**
 * The autopilot groups the profiles' rules name, for "#autogroup" and the group choice: one per spelling
 * without case (the last one seen is shown), without "off", which means no group, sorted for reading.
 */
export function autopilotGroups(profiles: readonly Profile[]): string[] {
  const groups = new Map<string, string>();
  for (const rule of profiles.flatMap((profile) => profile.autopilot)) {
    const group = ruleGroup(rule);
    if (group !== '' && group.toLowerCase() !== 'off') groups.set(group.toLowerCase(), group);
  }
  return [...groups.values()].sort((a, b) => a.localeCompare(b));
}

/**
 * The scripts of the profiles by lower-cased name; a later profile's script replaces an earlier one's, so
 * with [Everyone, own profile] the character's own profile wins.
 */
export function profileScripts(profiles: readonly Profile[]): Map<string, LuaScript> {
  return new Map(
    profiles.flatMap((profile) =>
      (profile.scripts ?? []).map((script) => [script.name.toLowerCase(), script]),
    ),
  );
}
