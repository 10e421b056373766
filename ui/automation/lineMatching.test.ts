// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { randomSource } from './matchingFuzz';
import { LineMatcher, matchEveryPattern, type CompiledPattern } from './lineMatching';
import { LiteralIndex } from './literalIndex';
import { requiredLiterals } from './patternLiterals';
import { textMatches, type TextMatch } from './profileRecords';
import { compileTriggerPattern, maxMatchedText, regexMatcher, type Matcher } from './triggerPatterns';

// Letters in both cases, characters whose case mapping is unusual (ß, ſ, ı, İ, the Kelvin sign), blanks,
// punctuation and regular-expression syntax, so that both the templates and the regexes meet them.
const alphabet = [
  'a',
  'b',
  'A',
  'B',
  'o',
  'O',
  'ß',
  'S',
  's',
  'ſ',
  'ı',
  'i',
  'I',
  'İ',
  'k',
  '\u212a',
  ' ',
  '!',
  "'",
  '.',
];
const regexPieces = [
  ...alphabet,
  '.',
  '\\.',
  '\\b',
  '\\d',
  '\\w+',
  '\\s',
  '\\x41',
  '\\u0062',
  '\\1',
  '^',
  '$',
  '*',
  '+',
  '?',
  '{2}',
  '{1,}',
  '{',
  '}',
  '|',
  '(a|b)',
  '(?:ab)',
  '(?=a)',
  '(?!b)',
  '(?<=o)',
  '[ab]',
  '[^ ]',
  '[)(]',
  '(',
  ')',
  ']',
];
const templatePieces = [...alphabet, '%1', '%2', '%9', '*', '%', '%10'];

function pick<T>(random: () => number, items: readonly T[]): T {
  return items[Math.floor(random() * items.length)];
}

function text(random: () => number, pieces: readonly string[], longest: number): string {
  const length = Math.floor(random() * longest);
  return Array.from({ length }, () => pick(random, pieces)).join('');
}

/** Regexes are compiled as they are, dangerous or not: the pre-filter must hold for every pattern. */
function compiled(match: TextMatch, pattern: string): CompiledPattern | undefined {
  const matcher = match === 'regex' ? regexOf(pattern) : compileTriggerPattern(match, pattern);
  return matcher && { matcher, literals: requiredLiterals(match, pattern) };
}

function regexOf(pattern: string): Matcher | undefined {
  if (pattern === '') return undefined;
  try {
    return regexMatcher(new RegExp(pattern));
  } catch {
    return undefined;
  }
}

function everyMatch(patterns: readonly CompiledPattern[], line: string): [number, readonly string[]][] {
  const found: [number, readonly string[]][] = [];
  matchEveryPattern(patterns, line, (index, captured) => found.push([index, captured]));
  return found;
}

function filteredMatch(matcher: LineMatcher, line: string): [number, readonly string[]][] {
  const found: [number, readonly string[]][] = [];
  matcher.match(line, (index, captured) => found.push([index, captured]));
  return found;
}

describe('the pre-filter of text triggers', () => {
  it('fires exactly the triggers, in the order and with the captures, of trying every trigger', () => {
    const random = randomSource(20240611);
    let matched = 0;
    for (let round = 0; round < 40; round += 1) {
      const patterns: CompiledPattern[] = [];
      while (patterns.length < 60) {
        const match = pick(random, textMatches);
        const pattern = text(random, match === 'regex' ? regexPieces : templatePieces, 7);
        const pattern_ = compiled(match, pattern);
        if (pattern_) patterns.push(pattern_);
      }
      const matcher = new LineMatcher(patterns);
      for (let line = 0; line < 150; line += 1) {
        const subject = text(random, alphabet, 24);
        const expected = everyMatch(patterns, subject);
        matched += expected.length;
        expect(filteredMatch(matcher, subject), `${JSON.stringify(subject)}`).toEqual(expected);
      }
    }
    // The cases must match often enough to mean something.
    expect(matched).toBeGreaterThan(10_000);
  });

  it('finds literals beyond the part of a long line that the patterns see only when they see it', () => {
    const patterns = [compiled('contains', 'orc'), compiled('regex', 'goblin')].flatMap((each) => each ?? []);
    const matcher = new LineMatcher(patterns);
    const line = `${'x'.repeat(maxMatchedText - 3)}orc goblin`;
    expect(filteredMatch(matcher, line)).toEqual(everyMatch(patterns, line));
    expect(filteredMatch(matcher, line)).toEqual([[0, ['orc']]]);
  });

  it.each<[TextMatch, string, string[]]>([
    ['contains', 'You hit %1', ['YOU HIT ']],
    ['wildcard', '* tells you *', [' TELLS YOU ']],
    ['wildcard', 'the * gate * the', ['THE ', ' GATE ', ' THE']],
    ['wildcard', '*', []],
    ['exact', '%1', []],
    ['regex', 'a+b', ['B']],
    ['regex', 'hello (world|there)', ['HELLO ']],
    ['regex', 'hungry|thirsty', []],
    ['regex', 'x\\x41yz', ['X', 'YZ']],
    ['regex', '\\d+ gold\\.', [' GOLD.']],
    ['regex', 'ab?c{2}de', ['A', 'DE']],
    ['regex', '^You (\\w+) the (orc|rat)$', ['YOU ', ' THE ']],
  ])('of %s %j requires %j', (match, pattern, literals) => {
    expect(requiredLiterals(match, pattern)).toEqual(literals);
  });
});

describe('the literal index', () => {
  it('reports every literal at every place it ends, overlapping ones included', () => {
    const index = new LiteralIndex(['HE', 'SHE', 'HIS', 'HERS', '']);
    const found: number[] = [];
    index.scan('USHERS AND HIS', (literal) => found.push(literal));
    expect(found).toEqual([1, 0, 3, 2]);
  });

  // ß upper-cases to SS and ı to I, the Kelvin sign stays as it is: only toUpperCase knows them all.
  it.each([
    ['ASCII, in either case', 'Ushers and his STRASSE', [1, 0, 3, 2, 4]],
    ['a character beyond ASCII', 'ushers and hıs straße', [1, 0, 3, 2, 4]],
    ['a Kelvin sign, which is no K', '\u212aushers', [1, 0, 3]],
  ])('finds literals in the text upper-cased, %s', (_, text, expected) => {
    const index = new LiteralIndex(['HE', 'SHE', 'HIS', 'HERS', 'STRASSE', 'KUSH']);
    const found = new Set<number>();
    index.scanUpperCase(text, (literal) => found.add(literal));
    const copied = new Set<number>();
    index.scan(text.toUpperCase(), (literal) => copied.add(literal));
    expect([...found].sort()).toEqual([...copied].sort());
    expect([...found].sort()).toEqual([...expected].sort());
  });
});
