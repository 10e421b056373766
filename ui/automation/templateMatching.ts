/**
 * Matching a template pattern (literal text with "%n" and "*" slots) without backtracking. A template means
 * what a case-insensitive regular expression would: literals in order, a slot between two of them taking the
 * shortest text that lets the rest match ("*" may be empty, "%n" takes at least one character), a final "%n"
 * taking one word. Run by a backtracking engine that reading costs time that grows with the square or worse
 * of the line's length on lines that almost match; here every literal is looked for once, left to right.
 *
 * Why looking for each literal's first place is enough: every slot but the final one takes any text, so
 * whatever could follow a later place of a literal could follow its first place too, the slot after it
 * taking the difference. Only two places are pinned: a literal right before the final word must be followed
 * by a non-blank character (and, when the pattern is anchored at the end, by nothing but non-blank ones),
 * and the last literal of a pattern anchored at the end must end the line.
 */
import type { TemplatePiece } from './triggerPatterns';

export interface TemplateShape {
  /** The literal texts around the slots: one more than there are slots, empty ones included. */
  readonly literals: readonly string[];
  readonly slots: readonly TemplateSlot[];
  readonly startAnchored: boolean;
  readonly endAnchored: boolean;
}

export interface TemplateSlot {
  readonly slot: number;
  /** The fewest characters it takes: 0 for "*", 1 for "%n". */
  readonly least: number;
  /** The last thing in the pattern: it takes one word. */
  readonly final: boolean;
}

/** The literals and slots of a template's pieces. */
export function templateShape(
  pieces: readonly TemplatePiece[],
  anchors: { readonly start: boolean; readonly end: boolean },
): TemplateShape {
  const literals: string[] = [];
  const slots: TemplateSlot[] = [];
  let literal = '';
  for (const piece of pieces) {
    if (piece.kind === 'text') {
      literal += piece.text;
      continue;
    }
    literals.push(literal);
    literal = '';
    slots.push({ slot: piece.slot, least: piece.star ? 0 : 1, final: piece.final });
  }
  literals.push(literal);
  return { literals, slots, startAnchored: anchors.start, endAnchored: anchors.end };
}

// Case folding as a case-insensitive regular expression without the unicode flag does it: each UTF-16 code
// unit is upper-cased on its own, unless that gives several units or takes a non-ASCII unit into ASCII.
const foldedUnits = new Map<number, number>();

function foldUnit(unit: number): number {
  let folded = foldedUnits.get(unit);
  if (folded === undefined) {
    const upper = String.fromCharCode(unit).toUpperCase();
    folded = upper.length !== 1 || (unit >= 128 && upper.charCodeAt(0) < 128) ? unit : upper.charCodeAt(0);
    foldedUnits.set(unit, folded);
  }
  return folded;
}

const nonAscii = /[\u0080-\uffff]/;

/** The text with every code unit case-folded; positions stay those of the text. */
export function foldCase(text: string): string {
  if (!nonAscii.test(text)) return text.toUpperCase();
  let folded = '';
  for (let at = 0; at < text.length; at += 1) {
    folded += String.fromCharCode(foldUnit(text.charCodeAt(at)));
  }
  return folded;
}

/** Whether the code unit is one of the blanks of regular expressions ("\s"): spaces and line breaks. */
function isBlankUnit(unit: number): boolean {
  return (
    unit === 0x20 ||
    (unit >= 0x09 && unit <= 0x0d) ||
    unit === 0xa0 ||
    unit === 0x1680 ||
    (unit >= 0x2000 && unit <= 0x200a) ||
    unit === 0x2028 ||
    unit === 0x2029 ||
    unit === 0x202f ||
    unit === 0x205f ||
    unit === 0x3000 ||
    unit === 0xfeff
  );
}

/** The index after the run of non-blank characters that starts at `from`. */
function wordEnd(text: string, from: number): number {
  let at = from;
  while (at < text.length && !isBlankUnit(text.charCodeAt(at))) at += 1;
  return at;
}

/** Where the run of non-blank characters that ends the text begins; the length when the text ends blank. */
function trailingWordStart(text: string): number {
  let at = text.length;
  while (at > 0 && !isBlankUnit(text.charCodeAt(at - 1))) at -= 1;
  return at === text.length ? at + 1 : at;
}

/** The first place at or after `from` where `literal` occurs and `fits` its end; -1 when there is none. */
function firstPlace(text: string, literal: string, from: number, fits?: (end: number) => boolean): number {
  let at = text.indexOf(literal, from);
  if (fits === undefined) return at;
  // An empty literal is found at the end of the text however far beyond it the search starts.
  while (at >= 0 && !fits(at + literal.length)) at = at < text.length ? text.indexOf(literal, at + 1) : -1;
  return at;
}

/** The whole match and each slot's text as [start, end] in `folded`, or undefined when it does not match. */
export type TemplateMatch = { readonly whole: readonly [number, number]; readonly slots: [number, number][] };

/**
 * Where the template matches the case-folded text, as the leftmost match with the shortest slots that a
 * backtracking engine would find first. Literals of `shape` must be case-folded too.
 */
export function matchTemplate(shape: TemplateShape, folded: string): TemplateMatch | undefined {
  const { literals, slots, startAnchored, endAnchored } = shape;
  const last = slots.length;
  const finalWord = last > 0 && slots[last - 1].final;
  const length = folded.length;
  // A literal right before the final word must be followed by a non-blank character; anchored at the end, by
  // the word that ends the line.
  const wordFrom = finalWord && endAnchored ? trailingWordStart(folded) : 0;
  const beforeWord = (end: number) => end < length && end >= wordFrom && !isBlankUnit(folded.charCodeAt(end));

  const places: number[] = [];
  let from = 0;
  for (let index = 0; index <= last; index += 1) {
    if (index === last && finalWord) break;
    const literal = literals[index];
    const fits = finalWord && index === last - 1 ? beforeWord : undefined;
    let place: number;
    if (index === 0 && startAnchored) {
      place = folded.startsWith(literal) && (fits === undefined || fits(literal.length)) ? 0 : -1;
      if (place === 0 && index === last && endAnchored && literal.length !== length) place = -1;
    } else if (index === last && endAnchored) {
      place = length - literal.length;
      if (place < from || !folded.startsWith(literal, place)) place = -1;
    } else {
      place = firstPlace(folded, literal, from, fits);
    }
    if (place < 0) return undefined;
    places.push(place);
    if (index < last) from = place + literal.length + slots[index].least;
    if (from > length) return undefined;
  }

  const spans: [number, number][] = slots.map((_slot, index) => {
    const start = places[index] + literals[index].length;
    return [start, index + 1 < places.length ? places[index + 1] : wordEnd(folded, start)];
  });
  const end = finalWord ? spans[last - 1][1] : places[last] + literals[last].length;
  return { whole: [places[0], end], slots: spans };
}
