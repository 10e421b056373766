/**
 * Turning a text trigger's pattern into a matcher: a function from a line's plain text to the captured
 * list (index 0 the whole match, 1 to 9 the slots) or undefined when the line does not match.
 *
 * "regex" patterns are regular expressions used as written, case-sensitive and unanchored. Every other kind
 * is a template: literal text with "%1" to "%9" slots and, for "wildcard", "*" slots, matched without case by
 * our own matcher, which never backtracks. Matching runs on the window's one script thread, so every matcher
 * sees at most `maxMatchedText` characters of a line, and a regex is compiled only once the analyser's verdict
 * says its matching is linear (one that could take more could freeze every window on one unlucky line).
 */
import type { TextMatch } from './profileRecords';
import { knownVerdict } from './regexVerdicts';
import { foldCase, matchTemplate, templateShape } from './templateMatching';

/** The most characters of one line that a trigger pattern is matched against. */
export const maxMatchedText = 4096;

/** The captured list of a match: [whole match, %1, %2, ...], every gap an empty text. */
export type Captured = readonly string[];

export type Matcher = (text: string) => Captured | undefined;

/** A piece of a template: literal text, or a numbered slot. */
export type TemplatePiece =
  | { readonly kind: 'text'; readonly text: string }
  /** `final`: the last thing in the pattern, so it takes one word. `star`: a wildcard "*". */
  | { readonly kind: 'slot'; readonly slot: number; readonly final: boolean; readonly star: boolean };

const slotToken = /%([1-9])/g;

/**
 * The pieces of a template pattern. "%1" to "%9" are slots with their number; with `wildcard` each "*" is a
 * slot too, numbered from 1 upward in order, skipping the numbers the pattern's own "%n" slots use.
 */
export function parseTriggerPattern(pattern: string, wildcard: boolean): TemplatePiece[] {
  const used = new Set([...pattern.matchAll(slotToken)].map((match) => Number(match[1])));
  let nextStar = 1;
  const starNumber = () => {
    while (used.has(nextStar)) nextStar += 1;
    return nextStar++;
  };
  const pieces: TemplatePiece[] = [];
  let literal = '';
  const flush = () => {
    if (literal !== '') pieces.push({ kind: 'text', text: literal });
    literal = '';
  };
  for (let at = 0; at < pattern.length; at += 1) {
    const symbol = pattern[at];
    const digit = pattern[at + 1];
    if (symbol === '%' && digit !== undefined && digit >= '1' && digit <= '9') {
      flush();
      pieces.push({ kind: 'slot', slot: Number(digit), final: at + 2 === pattern.length, star: false });
      at += 1;
    } else if (symbol === '*' && wildcard) {
      flush();
      pieces.push({ kind: 'slot', slot: starNumber(), final: false, star: true });
    } else {
      literal += symbol;
    }
  }
  flush();
  return pieces;
}

/** The text a matcher sees of a line. */
export function matchedText(text: string): string {
  return text.length > maxMatchedText ? text.slice(0, maxMatchedText) : text;
}

// What a final one-word slot drops from the end of its word: "orc!" is captured as "orc".
const trailingPunctuation = new Set(["'", '"', ',', '.', '!', '?']);

function withoutTrailingPunctuation(word: string): string {
  let end = word.length;
  while (end > 0 && trailingPunctuation.has(word[end - 1])) end -= 1;
  return word.slice(0, end);
}

function compileRegex(pattern: string): Matcher | undefined {
  let regex: RegExp;
  try {
    regex = new RegExp(pattern);
  } catch {
    return undefined;
  }
  return knownVerdict(pattern) === 'linear' ? regexMatcher(regex) : undefined;
}

/** The matcher of a compiled regular expression: its first match in the part of a line matchers see. */
export function regexMatcher(regex: RegExp): Matcher {
  return (text) => {
    const found = regex.exec(matchedText(text));
    return found === null ? undefined : Array.from(found, (group) => group ?? '');
  };
}

// The line the matchers of a batch last saw, case-folded: every template trigger tries the same line in turn.
let lastLine = '';
let lastFolded = '';

function foldedLine(text: string): string {
  if (text !== lastLine) {
    lastLine = text;
    lastFolded = foldCase(text);
  }
  return lastFolded;
}

function compileTemplate(match: Exclude<TextMatch, 'regex'>, pattern: string): Matcher {
  const pieces = parseTriggerPattern(pattern, match === 'wildcard');
  const last = pieces.at(-1);
  const shape = templateShape(
    pieces.map((piece) => (piece.kind === 'text' ? { ...piece, text: foldCase(piece.text) } : piece)),
    {
      start: match === 'starts' || match === 'exact',
      // A wildcard pattern ending in "*" takes the rest of the line.
      end: match === 'exact' || (match === 'wildcard' && last?.kind === 'slot' && last.star),
    },
  );
  const size = shape.slots.reduce((largest, { slot }) => Math.max(largest, slot), 0) + 1;
  return (text) => {
    const seen = matchedText(text);
    const found = matchTemplate(shape, foldedLine(seen));
    if (found === undefined) return undefined;
    const captured = new Array<string>(size).fill('');
    captured[0] = seen.slice(...found.whole);
    // A later slot with the same number wins.
    shape.slots.forEach(({ slot, final }, index) => {
      const value = seen.slice(...found.slots[index]);
      captured[slot] = final ? withoutTrailingPunctuation(value) : value;
    });
    return captured;
  };
}

/**
 * The matcher of a text trigger's pattern, or undefined for a pattern that does not match now: an empty one,
 * a regex that does not compile, or a regex whose verdict is not in yet or says it may not run
 * (`regexVerdicts`).
 */
export function compileTriggerPattern(match: TextMatch, pattern: string): Matcher | undefined {
  if (pattern === '') return undefined;
  return match === 'regex' ? compileRegex(pattern) : compileTemplate(match, pattern);
}
