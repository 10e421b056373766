/**
 * Regular-expression triggers run on the window's one script thread against every game line. A pattern that
 * repeats a part which itself repeats without bound, like (a+)+ or (\w+\s?)*, can backtrack exponentially on
 * a line that almost matches and freeze every character window, so such patterns are refused where the user
 * can still fix them (saving and importing a profile) and never compiled by the trigger engine.
 *
 * The check is syntactic: it reads the pattern as ECMAScript syntax and looks for an unbounded quantifier
 * ("*", "+", "{n,}") applied to a group whose body holds another unbounded quantifier. It errs on the safe
 * side: some nested repetitions that could not backtrack badly, like (\w+,)*, are refused too.
 */
import type { Profile } from './profileRecords';

interface Quantifier {
  readonly unbounded: boolean;
  /** Characters it takes, a lazy "?" included. */
  readonly length: number;
}

const braces = /^\{(\d+)(,(\d*))?\}/;

function quantifierAt(pattern: string, index: number): Quantifier | undefined {
  const lazy = (length: number) => (pattern[index + length] === '?' ? length + 1 : length);
  const symbol = pattern[index];
  if (symbol === '*' || symbol === '+') return { unbounded: true, length: lazy(1) };
  if (symbol === '?') return { unbounded: false, length: lazy(1) };
  if (symbol !== '{') return undefined;
  // Without the unicode flag a brace that does not form a quantifier is a literal character.
  const form = braces.exec(pattern.slice(index));
  if (!form) return undefined;
  return { unbounded: form[2] !== undefined && form[3] === '', length: lazy(form[0].length) };
}

/** The index after the character class that opens at `start`. */
function afterClass(pattern: string, start: number): number {
  let index = start + 1;
  while (index < pattern.length) {
    if (pattern[index] === '\\') index += 2;
    else if (pattern[index] === ']') return index + 1;
    else index += 1;
  }
  return index;
}

/** True when the pattern applies an unbounded quantifier to a group that already repeats without bound. */
export function hasNestedUnboundedQuantifier(pattern: string): boolean {
  // One entry per open group (the whole pattern at the bottom): whether its body repeats without bound.
  const repeats: boolean[] = [false];
  let index = 0;
  while (index < pattern.length) {
    const symbol = pattern[index];
    if (symbol === '(') {
      repeats.push(false);
      index += 1;
      continue;
    }
    let groupRepeats = false;
    if (symbol === ')' && repeats.length > 1) {
      groupRepeats = repeats.pop() === true;
      index += 1;
    } else if (symbol === '\\') index += 2;
    else if (symbol === '[') index = afterClass(pattern, index);
    else index += 1;

    const quantifier = quantifierAt(pattern, index);
    if (quantifier?.unbounded && groupRepeats) return true;
    if (quantifier) index += quantifier.length;
    if (groupRepeats || quantifier?.unbounded) repeats[repeats.length - 1] = true;
  }
  return false;
}

/** The sentence that refuses a trigger's pattern. */
export function unsafePatternMessage(triggerName: string): string {
  const name = triggerName.trim() || 'unnamed';
  return (
    `The pattern of the trigger "${name}" repeats a part that itself repeats, like (a+)+, which can freeze ` +
    'the client on some lines. Rewrite it without the nested repetition.'
  );
}

/** The sentence refusing the first regular-expression trigger of the profile whose pattern is unsafe, if any. */
export function triggerPatternProblem(profile: Profile): string | undefined {
  const unsafe = profile.triggers.find(
    (trigger) =>
      trigger.when.kind === 'text' &&
      trigger.when.match === 'regex' &&
      hasNestedUnboundedQuantifier(trigger.when.pattern),
  );
  return unsafe && unsafePatternMessage(unsafe.name);
}
