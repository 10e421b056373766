/**
 * The texts every match of a trigger pattern must contain, for the pre-filter that spares the matcher lines
 * which cannot match. The answer must never be wrong in the unsafe direction: a literal that some match does
 * not contain would silence a trigger. So whatever is not plainly literal ends the text being collected, and
 * a pattern with a top-level alternative has no required text at all.
 *
 * Literals are compared upper-cased on both sides. A template matches without case, and two characters that
 * a case-insensitive regular expression takes as equal have the same upper case; a regex matches exactly,
 * and exact text stays contained once both sides are upper-cased. A line may still contain the literal and
 * not match; the matcher decides.
 */
import type { TextMatch } from './profileRecords';
import { parseTriggerPattern } from './triggerPatterns';

/** The literal pieces of a template, upper-cased. */
function templateLiterals(match: Exclude<TextMatch, 'regex'>, pattern: string): string[] {
  return parseTriggerPattern(pattern, match === 'wildcard').flatMap((piece) =>
    piece.kind === 'text' ? [piece.text.toUpperCase()] : [],
  );
}

/** The index after the group or character class that opens at `start`; -1 when it never closes. */
function afterBracketed(pattern: string, start: number): number {
  let depth = 0;
  let index = start;
  while (index < pattern.length) {
    const symbol = pattern[index];
    if (symbol === '\\') {
      index += 2;
      continue;
    }
    if (symbol === '[') {
      // Inside a class "(" and ")" are plain characters; "]" right after "[" or "[^" is not an end.
      index += 1;
      if (pattern[index] === '^') index += 1;
      if (pattern[index] === ']') index += 1;
      while (index < pattern.length && pattern[index] !== ']') index += pattern[index] === '\\' ? 2 : 1;
      index += 1;
      if (depth === 0) return index;
      continue;
    }
    if (symbol === '(') depth += 1;
    if (symbol === ')') {
      depth -= 1;
      if (depth === 0) return index + 1;
    }
    index += 1;
  }
  return -1;
}

const quantifierBraces = /^\{\d+(?:,\d*)?\}/;

/** How many characters the escape at `index` (a backslash and a letter or digit) spans, erring long. */
function escapeLength(pattern: string, index: number): number {
  const letter = pattern[index + 1];
  const tail = pattern.slice(index + 2);
  switch (letter) {
    case 'x':
      return 2 + (/^[0-9A-Fa-f]{0,2}/.exec(tail)?.[0].length ?? 0);
    case 'u':
      return 2 + (/^(?:\{[^}]*\}|[0-9A-Fa-f]{0,4})/.exec(tail)?.[0].length ?? 0);
    case 'c':
      return 3;
    case 'k':
      return 2 + (/^<[^>]*>/.exec(tail)?.[0].length ?? 0);
    default:
      return letter >= '0' && letter <= '9' ? 2 + (/^\d*/.exec(tail)?.[0].length ?? 0) : 2;
  }
}

const plainEscape = /[^0-9A-Za-z]/;

/**
 * The runs of plain characters that a regex requires, upper-cased; none when the pattern has a top-level
 * "|". Groups, classes, anchors and class escapes end a run; a character that a quantifier follows leaves it.
 */
function regexLiterals(pattern: string): string[] {
  const runs: string[] = [];
  let run = '';
  const endRun = () => {
    if (run !== '') runs.push(run.toUpperCase());
    run = '';
  };
  let index = 0;
  while (index < pattern.length) {
    const symbol = pattern[index];
    if (symbol === '|') return [];
    if (symbol === '(' || symbol === '[') {
      endRun();
      const after = afterBracketed(pattern, index);
      if (after < 0) return [];
      index = after;
      continue;
    }
    if (symbol === '*' || symbol === '+' || symbol === '?' || symbol === '{') {
      // The repeated atom may be absent or repeated, so it leaves the run, and the run stops there.
      run = run.slice(0, -1);
      endRun();
      const braces = symbol === '{' ? quantifierBraces.exec(pattern.slice(index)) : null;
      index += braces ? braces[0].length : 1;
      if (pattern[index] === '?') index += 1;
      continue;
    }
    if (symbol === '\\') {
      const escaped = pattern[index + 1];
      if (escaped === undefined) return [];
      if (plainEscape.test(escaped)) {
        run += escaped;
        index += 2;
      } else {
        endRun();
        index += escapeLength(pattern, index);
      }
      continue;
    }
    if (symbol === '.' || symbol === '^' || symbol === '$' || symbol === ')' || symbol === ']') {
      endRun();
      index += 1;
      continue;
    }
    if (symbol === '}') {
      endRun();
      index += 1;
      continue;
    }
    run += symbol;
    index += 1;
  }
  endRun();
  return runs;
}

/**
 * The upper-cased texts every line matching the pattern contains, each of them, within the part of the line a
 * matcher sees; none when nothing is certain, in which case the trigger is tried on every line.
 */
export function requiredLiterals(match: TextMatch, pattern: string): string[] {
  const literals = match === 'regex' ? regexLiterals(pattern) : templateLiterals(match, pattern);
  return [...new Set(literals)];
}
