/**
 * The triggers a character runs, sorted by what fires them. A character runs Everyone's triggers, then its
 * own profile's, each in list order, leaving out switched-off triggers and paused trigger groups. Built once
 * per store and profile pair and kept until the store changes.
 */
import { LineMatcher, type CompiledPattern } from './lineMatching';
import type { Profile, Trigger } from './profileRecords';
import { isGroupPaused, ruleGroup } from './ruleGroups';

/** A trigger with the profile it belongs to. */
export interface TriggerEntry {
  readonly trigger: Trigger;
  readonly profileId: string;
}

export interface TriggerSet {
  /** Every trigger not paused, in order, switched off or not. */
  readonly all: readonly TriggerEntry[];
  /** The switched-on text triggers whose pattern can match, in order; `lines` numbers them the same. */
  readonly text: readonly TriggerEntry[];
  readonly lines: LineMatcher;
  readonly buffFades: readonly TriggerEntry[];
  readonly healthBelow: readonly TriggerEntry[];
  readonly tells: readonly TriggerEntry[];
}

/** The set of `profiles` (in the order they run); `patterns` holds each text trigger's compiled pattern. */
export function triggerSet(
  profiles: readonly Profile[],
  patterns: ReadonlyMap<Trigger, CompiledPattern | undefined>,
): TriggerSet {
  const all = profiles.flatMap((profile) =>
    profile.triggers
      .filter((trigger) => !isGroupPaused(profile, 'triggers', ruleGroup(trigger)))
      .map((trigger) => ({ trigger, profileId: profile.id })),
  );
  const enabled = all.filter((entry) => entry.trigger.enabled);
  const text: TriggerEntry[] = [];
  const compiled: CompiledPattern[] = [];
  for (const entry of enabled) {
    const pattern = entry.trigger.when.kind === 'text' ? patterns.get(entry.trigger) : undefined;
    if (pattern === undefined) continue;
    text.push(entry);
    compiled.push(pattern);
  }
  const ofKind = (kind: Trigger['when']['kind']) =>
    enabled.filter((entry) => entry.trigger.when.kind === kind);
  return {
    all,
    text,
    lines: new LineMatcher(compiled),
    buffFades: ofKind('buff-fades'),
    healthBelow: ofKind('health-below'),
    tells: ofKind('tell'),
  };
}
