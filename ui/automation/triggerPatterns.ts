/**
 * Turning a text trigger's pattern into a matcher: a function from a line's plain text to the captured
 * list (index 0 the whole match, 1 to 9 the slots) or undefined when the line does not match.
 *
 * "regex" patterns are regular expressions used as written, case-sensitive and unanchored. Every other kind
 * is a template: literal text with "%1" to "%9" slots and, for "wildcard", "*" slots, matched without case.
 * All kinds run as regular expressions underneath, on the window's one script thread, so every matcher sees
 * at most `maxMatchedText` characters of a line, and a regex whose repetitions nest without bound is never
 * compiled (it could freeze every window on one unlucky line).
 */
import type { TextMatch } from './profileRecords';
import { hasNestedUnboundedQuantifier } from './regexSafety';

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

const regexSpecials = /[.*+?^${}()|[\]\\/]/g;

function escapeRegex(text: string): string {
  return text.replace(regexSpecials, '\\$&');
}

// What a final one-word slot drops from the end of its word: "orc!" is captured as "orc".
const trailingPunctuation = /['",.!?]+$/;

/** The regular expression of a template and, per capturing group in order, its slot and whether it is final. */
function templateRegex(match: Exclude<TextMatch, 'regex'>, pieces: readonly TemplatePiece[]) {
  const slots: { slot: number; final: boolean }[] = [];
  let source = match === 'starts' || match === 'exact' ? '^' : '';
  for (const piece of pieces) {
    if (piece.kind === 'text') {
      source += escapeRegex(piece.text);
      continue;
    }
    slots.push({ slot: piece.slot, final: piece.final });
    // A slot takes the shortest text it can; a final "%n" takes one word; a "*" may be empty.
    source += piece.final ? '(\\S+)' : piece.star ? '([\\s\\S]*?)' : '([\\s\\S]+?)';
  }
  const last = pieces.at(-1);
  const endsWithStar = match === 'wildcard' && last?.kind === 'slot' && last.star;
  if (match === 'exact' || endsWithStar) source += '$';
  return { regex: new RegExp(source, 'i'), slots };
}

/** The text a matcher sees of a line. */
export function matchedText(text: string): string {
  return text.length > maxMatchedText ? text.slice(0, maxMatchedText) : text;
}

function compileRegex(pattern: string): Matcher | undefined {
  if (hasNestedUnboundedQuantifier(pattern)) return undefined;
  let regex: RegExp;
  try {
    regex = new RegExp(pattern);
  } catch {
    return undefined;
  }
  return (text) => {
    const found = regex.exec(matchedText(text));
    return found === null ? undefined : Array.from(found, (group) => group ?? '');
  };
}

function compileTemplate(match: Exclude<TextMatch, 'regex'>, pattern: string): Matcher {
  const { regex, slots } = templateRegex(match, parseTriggerPattern(pattern, match === 'wildcard'));
  const size = slots.reduce((largest, { slot }) => Math.max(largest, slot), 0) + 1;
  return (text) => {
    const found = regex.exec(matchedText(text));
    if (found === null) return undefined;
    const captured = new Array<string>(size).fill('');
    captured[0] = found[0];
    // A later slot with the same number wins.
    slots.forEach(({ slot, final }, index) => {
      const value = found[index + 1] ?? '';
      captured[slot] = final ? value.replace(trailingPunctuation, '') : value;
    });
    return captured;
  };
}

/**
 * The matcher of a text trigger's pattern, or undefined for a pattern that can never match: an empty one, a
 * regex that does not compile, or a regex that could backtrack without end.
 */
export function compileTriggerPattern(match: TextMatch, pattern: string): Matcher | undefined {
  if (pattern === '') return undefined;
  return match === 'regex' ? compileRegex(pattern) : compileTemplate(match, pattern);
}
