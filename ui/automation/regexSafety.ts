/**
 * Regular-expression triggers run on the window's one script thread against every game line. A pattern
 * whose matching can take time that grows faster than the line, like (a+)+, (a|a)*b or \w*\w*x, can
 * backtrack for seconds on one unlucky line and freeze every character window, so such patterns are refused
 * where the user can still fix them (saving, importing and restoring profiles) and never compiled.
 *
 * The judge is the ReDoS analyser (`regexVerdicts`). A pattern it cannot decide within its time limit, or
 * cannot read, is refused too: only patterns known to be linear run. Refusing needs the verdicts on the
 * patterns concerned, so the checks here wait for those still out.
 */
import type { Profile, ProfilesStore, Trigger } from './profileRecords';
import { knownVerdict, verdictsIn, type RegexVerdict } from './regexVerdicts';

function compiles(pattern: string): boolean {
  try {
    new RegExp(pattern);
    return true;
  } catch {
    return false;
  }
}

/**
 * The pattern of a regex trigger that needs a verdict before it may run. A pattern that does not compile
 * needs none: it never matches, as a mistyped pattern always has.
 */
export function judgedPattern(trigger: Trigger): string | undefined {
  if (trigger.when.kind !== 'text' || trigger.when.match !== 'regex') return undefined;
  const { pattern } = trigger.when;
  return pattern !== '' && compiles(pattern) ? pattern : undefined;
}

/** The sentence that refuses a trigger's pattern. */
function unsafePatternMessage(triggerName: string, verdict: Exclude<RegexVerdict, 'linear'>): string {
  const name = triggerName.trim() || 'unnamed';
  return verdict === 'vulnerable'
    ? `The pattern of the trigger "${name}" repeats parts that can take the same text, like (a+)+, which ` +
        'can freeze the client on some lines. Rewrite it so that no two repetitions can take the same text, ' +
        'or start it with ^ or \\b.'
    : `The pattern of the trigger "${name}" is too complex to be sure that it cannot freeze the client on ` +
        'some lines. Rewrite it more simply.';
}

/**
 * The sentence refusing the first of the triggers whose pattern may not run, if any. Their verdicts must be
 * in; a pattern without one counts as undecided, so it is never let through unjudged.
 */
function firstProblem(triggers: readonly Trigger[]): string | undefined {
  for (const trigger of triggers) {
    const pattern = judgedPattern(trigger);
    const verdict = pattern === undefined ? 'linear' : (knownVerdict(pattern) ?? 'undecided');
    if (verdict !== 'linear') return unsafePatternMessage(trigger.name, verdict);
  }
  return undefined;
}

function patternsOf(triggers: readonly Trigger[]): string[] {
  return triggers.flatMap((trigger) => judgedPattern(trigger) ?? []);
}

/** The sentence refusing the first regular-expression trigger of the profile that may not run, if any. */
export async function triggerPatternProblem(profile: Profile): Promise<string | undefined> {
  await verdictsIn(patternsOf(profile.triggers));
  return firstProblem(profile.triggers);
}

/**
 * The triggers that a change from the store `live` to `next` brings in. A pattern that the live store
 * already holds (an earlier version of the client accepted it) is let through, so it cannot block every
 * other change; it is never compiled.
 */
function broughtIn(live: ProfilesStore, next: ProfilesStore): Trigger[] {
  const held = new Set(
    live.profiles.flatMap((profile) =>
      profile.triggers.flatMap((trigger) => (trigger.when.kind === 'text' ? [trigger.when.pattern] : [])),
    ),
  );
  return next.profiles
    .flatMap((profile) => profile.triggers)
    .filter((trigger) => trigger.when.kind !== 'text' || !held.has(trigger.when.pattern));
}

/**
 * What a change from `live` to `next` waits for before `storeChangeProblem` can judge it: the verdicts on
 * the patterns it brings in. Undefined when they are all in, so the change can be judged at once.
 */
export function storeChangeVerdicts(live: ProfilesStore, next: ProfilesStore): Promise<unknown> | undefined {
  return verdictsIn(patternsOf(broughtIn(live, next)));
}

/**
 * The sentence refusing a change from the store `live` to `next`: the first trigger pattern that `next`
 * brings in and that may not run. Judged once `storeChangeVerdicts` has settled.
 */
export function storeChangeProblem(live: ProfilesStore, next: ProfilesStore): string | undefined {
  return firstProblem(broughtIn(live, next));
}
