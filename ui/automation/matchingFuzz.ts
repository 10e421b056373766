/**
 * Hunting for slow trigger matches: lines of up to 4,096 characters built to make each kind of pattern work
 * hardest (many near misses of its literals, long runs of one of its characters, its characters shuffled),
 * against the patterns of reported freezes and random patterns the client accepts. The fuzz test holds every
 * match to a bound; the trigger benchmark prints the slowest match it finds for each kind.
 */
import { textMatches, type TextMatch } from './profileRecords';
import { regexVerdict } from './regexVerdicts';
import { compileTriggerPattern, maxMatchedText, parseTriggerPattern, type Matcher } from './triggerPatterns';

/** Patterns that froze the client for seconds when templates and regexes backtracked. */
export const freezingPatterns: readonly string[] = [
  '%1 hits %2 for %3 damage',
  '* hits * for * damage',
  '(.*){8}x',
  '(a|a)*b',
  '\\w*\\w*\\w*\\w*x',
];

/** A small deterministic random source, so that a slow case can be found again. */
export function randomSource(seed: number): () => number {
  let state = seed;
  return () => {
    state = (state * 1103515245 + 12345) & 0x7fffffff;
    return state / 0x80000000;
  };
}

const words = ['hits', 'you', 'for', 'damage', 'the', 'orc', 'tells', 'gold', 'a', 'x', 'b'];
const regexForms = [
  (one: string) => `^(\\w+) ${one} (\\w+)`,
  (one: string, two: string) => `\\b${one} (\\d+) ${two}\\b`,
  (one: string, two: string) => `^${one}( ${two})? (.*)$`,
  (one: string, two: string) => `\\b(?:${one}|${two}) ([a-z]+)`,
  (one: string) => `^[A-Z][a-z]* ${one}`,
  (one: string, two: string) => `${one} \\(${two}\\)`,
];

function pick<Item>(random: () => number, items: readonly Item[]): Item {
  return items[Math.floor(random() * items.length)];
}

/** A template of a few words, slots and stars, as players write them. */
function randomTemplate(random: () => number): string {
  const length = 1 + Math.floor(random() * 6);
  return Array.from({ length }, () => {
    const roll = random();
    return roll < 0.25 ? `%${1 + Math.floor(random() * 9)}` : roll < 0.4 ? '*' : pick(random, words);
  }).join(' ');
}

/** A regular expression of a common form. */
function randomRegex(random: () => number): string {
  return pick(random, regexForms)(pick(random, words), pick(random, words));
}

/** `unit` repeated to the length of the longest line a matcher sees, and a little beyond. */
function filled(unit: string, extra = 0): string {
  if (unit === '') return '';
  return unit.repeat(Math.ceil((maxMatchedText + extra) / unit.length)).slice(0, maxMatchedText + extra);
}

/** The literal texts a pattern must find, as near as a plain reading of it gives them. */
function literalsOf(match: TextMatch, pattern: string): string[] {
  if (match !== 'regex') {
    return parseTriggerPattern(pattern, match === 'wildcard').flatMap((piece) =>
      piece.kind === 'text' ? [piece.text] : [],
    );
  }
  return pattern.split(/[\\()[\]{}*+?|^$.]+/).filter((piece) => piece !== '');
}

/** Lines that make the pattern try hard and fail late, each of about 4,096 characters. */
function hostileLines(match: TextMatch, pattern: string, random: () => number): string[] {
  const literals = literalsOf(match, pattern);
  const characters = [...new Set([...pattern, ' ', 'a'])];
  const lines: string[] = [];
  // Every literal but the last, over and over: each one found, the one after never.
  for (let count = 1; count <= literals.length; count += 1) {
    const prefix = literals.slice(0, count);
    lines.push(filled(prefix.join('a')), filled(`${prefix.join('a b')}a `), filled(prefix.join('')));
  }
  for (const character of characters) lines.push(filled(character), filled(character, 100));
  lines.push(filled(`${characters.join('')}`));
  // The pattern's own characters shuffled, and a blank-free run ending in a blank.
  lines.push(Array.from({ length: maxMatchedText }, () => pick(random, characters)).join(''));
  lines.push(`${filled('x').slice(1)} `);
  return lines;
}

/**
 * One matcher's time on one line, in milliseconds, case-folding the line included (the template matchers
 * share the folded line of the line they last saw, so another line is shown to them first).
 */
function timed(matcher: Matcher, line: string): number {
  matcher('');
  const started = performance.now();
  matcher(line);
  return performance.now() - started;
}

export interface SlowMatch {
  readonly match: TextMatch;
  readonly pattern: string;
  readonly line: string;
  readonly ms: number;
}

export interface FuzzReport {
  /** Per kind, the slowest matches found, slowest first, each timed once. */
  readonly slowest: ReadonlyMap<TextMatch, readonly SlowMatch[]>;
  /** The patterns the client refused to compile. */
  readonly refused: readonly string[];
  /** How many matches were timed. */
  readonly matches: number;
}

/** How many of the slowest matches of each kind are kept to be timed again. */
const keptPerKind = 5;

/**
 * Times every kind of trigger on hostile lines: the freezing patterns, then random patterns the client
 * accepts (`regexCount` random regexes among them: their safety analysis is slow), until `budgetMs` passes.
 * Each regex waits for the analyser's verdict first, as the engine's does; the wait is not timed.
 */
export async function fuzzMatching(options: {
  seed: number;
  budgetMs: number;
  regexCount: number;
}): Promise<FuzzReport> {
  const random = randomSource(options.seed);
  const slowest = new Map<TextMatch, SlowMatch[]>(textMatches.map((match) => [match, []]));
  const refused: string[] = [];
  let matches = 0;
  const tryPattern = (match: TextMatch, pattern: string) => {
    const matcher = compileTriggerPattern(match, pattern);
    if (matcher === undefined) {
      refused.push(pattern);
      return;
    }
    const kept = slowest.get(match) ?? [];
    for (const line of hostileLines(match, pattern, random)) {
      const ms = timed(matcher, line);
      matches += 1;
      if (kept.length < keptPerKind || ms > kept[kept.length - 1].ms) {
        kept.push({ match, pattern, line, ms });
        kept.sort((a, b) => b.ms - a.ms);
        kept.length = Math.min(kept.length, keptPerKind);
      }
    }
  };
  const judged = async (pattern: string) => {
    await regexVerdict(pattern);
    tryPattern('regex', pattern);
  };
  for (const pattern of freezingPatterns) {
    for (const match of textMatches) {
      if (match === 'regex') await judged(pattern);
      else tryPattern(match, pattern);
    }
  }
  for (let count = 0; count < options.regexCount; count += 1) await judged(randomRegex(random));
  const deadline = performance.now() + options.budgetMs;
  while (performance.now() < deadline) {
    const match = pick(
      random,
      textMatches.filter((kind) => kind !== 'regex'),
    );
    tryPattern(match, randomTemplate(random));
  }
  return { slowest, refused, matches };
}

/** The least of `repeats` timings of a slow match: what it costs when the machine is not busy elsewhere. */
function retimed(slow: SlowMatch, repeats = 3): number {
  const matcher = compileTriggerPattern(slow.match, slow.pattern);
  if (matcher === undefined) return 0;
  let least = Infinity;
  for (let round = 0; round < repeats; round += 1) least = Math.min(least, timed(matcher, slow.line));
  return least;
}

/** Per kind, the slowest match after timing the slowest candidates again. */
export function worstMatches(report: FuzzReport, repeats = 3): Map<TextMatch, SlowMatch> {
  const worst = new Map<TextMatch, SlowMatch>();
  for (const [match, candidates] of report.slowest) {
    for (const candidate of candidates) {
      const ms = retimed(candidate, repeats);
      if (ms >= (worst.get(match)?.ms ?? -1)) worst.set(match, { ...candidate, ms });
    }
  }
  return worst;
}
