// The analyser's pure-script build has no types of its own; this names the ones its package declares.
// eslint-disable-next-line @typescript-eslint/triple-slash-reference
/// <reference path="./recheckBrowser.d.ts" />
/**
 * Regular-expression triggers run on the window's one script thread against every game line. A pattern
 * whose matching can take time that grows faster than the line, like (a+)+, (a|a)*b or \w*\w*x, can
 * backtrack for seconds on one unlucky line and freeze every character window, so such patterns are refused
 * where the user can still fix them (saving, importing and restoring profiles) and never compiled.
 *
 * The judge is the ReDoS analyser recheck, which decides from the pattern's automaton (or, for what an
 * automaton cannot express, by fuzzing) whether matching is linear. Its verdict on a pattern is kept for the
 * life of the page, so a store is analysed once however often it changes. A pattern the analyser cannot
 * decide within its time limit, or cannot read, is refused too: only patterns known to be linear run.
 */
import recheck from 'recheck/lib/browser.js';
import type { Profile, ProfilesStore, Trigger } from './profileRecords';

/** Why a pattern may not run: it can backtrack badly, or the analyser could not tell. */
export type RegexRisk = 'vulnerable' | 'undecided';

/** How long the analyser may take for one pattern before the pattern counts as undecided. */
const analysisMs = 3000;

const verdicts = new Map<string, RegexRisk | null>();

function analyse(pattern: string): RegexRisk | null {
  try {
    const { status } = recheck.checkSync(pattern, '', { timeout: analysisMs });
    return status === 'safe' ? null : status === 'vulnerable' ? 'vulnerable' : 'undecided';
  } catch {
    return 'undecided';
  }
}

/** The risk of running a regular expression, none when matching it is linear in the line's length. */
export function regexRisk(pattern: string): RegexRisk | undefined {
  let verdict = verdicts.get(pattern);
  if (verdict === undefined) {
    verdict = analyse(pattern);
    verdicts.set(pattern, verdict);
  }
  return verdict ?? undefined;
}

function compiles(pattern: string): boolean {
  try {
    new RegExp(pattern);
    return true;
  } catch {
    return false;
  }
}

/** The sentence that refuses a trigger's pattern. */
function unsafePatternMessage(triggerName: string, risk: RegexRisk): string {
  const name = triggerName.trim() || 'unnamed';
  return risk === 'vulnerable'
    ? `The pattern of the trigger "${name}" repeats parts that can take the same text, like (a+)+, which ` +
        'can freeze the client on some lines. Rewrite it so that no two repetitions can take the same text, ' +
        'or start it with ^ or \\b.'
    : `The pattern of the trigger "${name}" is too complex to be sure that it cannot freeze the client on ` +
        'some lines. Rewrite it more simply.';
}

/**
 * The sentence refusing the trigger's pattern, if it is a regular expression that may not run. A pattern
 * that does not compile is let through: it never matches, as a mistyped pattern always has.
 */
function triggerProblem(trigger: Trigger): string | undefined {
  if (trigger.when.kind !== 'text' || trigger.when.match !== 'regex') return undefined;
  const { pattern } = trigger.when;
  if (pattern === '' || !compiles(pattern)) return undefined;
  const risk = regexRisk(pattern);
  return risk && unsafePatternMessage(trigger.name, risk);
}

/** The sentence refusing the first regular-expression trigger of the profile that may not run, if any. */
export function triggerPatternProblem(profile: Profile): string | undefined {
  for (const trigger of profile.triggers) {
    const problem = triggerProblem(trigger);
    if (problem !== undefined) return problem;
  }
  return undefined;
}

/**
 * The sentence refusing a change from the store `live` to `next`: the first trigger pattern that `next`
 * brings in and that may not run. A pattern that the live store already holds (an earlier version of the
 * client accepted it) is let through, so it cannot block every other change; it is never compiled.
 */
export function storeChangeProblem(live: ProfilesStore, next: ProfilesStore): string | undefined {
  const held = new Set(
    live.profiles.flatMap((profile) =>
      profile.triggers.flatMap((trigger) => (trigger.when.kind === 'text' ? [trigger.when.pattern] : [])),
    ),
  );
  for (const trigger of next.profiles.flatMap((profile) => profile.triggers)) {
    if (trigger.when.kind === 'text' && held.has(trigger.when.pattern)) continue;
    const problem = triggerProblem(trigger);
    if (problem !== undefined) return problem;
  }
  return undefined;
}
