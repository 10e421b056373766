// The analyser's pure-script build has no types of its own; this names the ones its package declares.
// eslint-disable-next-line @typescript-eslint/triple-slash-reference
/// <reference path="./recheckBrowser.d.ts" />
/**
 * The ReDoS analyser's verdict on one regular expression. The analyser (recheck) decides from the pattern's
 * automaton (or, for what an automaton cannot express, by fuzzing) whether matching it is linear in the
 * line's length. One verdict takes from a few to a few hundred milliseconds and the analyser is large, so
 * the page never loads this module on its own thread: the verdict worker runs it, and only where there is no
 * worker (tests and benchmarks under Node) does the page import it, judging one pattern per task.
 */
import recheck from 'recheck/lib/browser.js';

/**
 * Whether a pattern may run: "linear" when matching it is linear in the line's length; "vulnerable" when it
 * can backtrack badly, like (a+)+; "undecided" when the analyser could not tell within its time or could not
 * read the pattern. Only linear patterns run.
 */
export type RegexVerdict = 'linear' | 'vulnerable' | 'undecided';

/** What the page asks the verdict worker, and what the worker answers. */
export interface VerdictRequest {
  readonly id: number;
  readonly pattern: string;
}

export interface VerdictReply {
  readonly id: number;
  readonly verdict: RegexVerdict;
}

/**
 * How long the analyser may take for one pattern before the pattern counts as undecided. Off the window's
 * thread the limit only bounds how long a trigger (or a save) waits, so it is generous: a pattern of
 * ordinary length can take seconds on a busy machine, in a worker that has just started, and must not be
 * refused for that.
 */
const analysisMs = 10_000;

export function judgeRegex(pattern: string): RegexVerdict {
  try {
    const { status } = recheck.checkSync(pattern, '', { timeout: analysisMs });
    return status === 'safe' ? 'linear' : status === 'vulnerable' ? 'vulnerable' : 'undecided';
  } catch {
    return 'undecided';
  }
}

/** The worker's answer to one request. */
export function answerVerdictRequest({ id, pattern }: VerdictRequest): VerdictReply {
  return { id, verdict: judgeRegex(pattern) };
}
