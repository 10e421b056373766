import { beforeAll, describe, expect, it } from 'vitest';
import { warmRegexAnalyser } from '../testing/automationTesting';
import { randomSource } from './matchingFuzz';
import type { TextMatch } from './profileRecords';
import { regexVerdict } from './regexVerdicts';
import { compileTriggerPattern, maxMatchedText, parseTriggerPattern } from './triggerPatterns';

beforeAll(warmRegexAnalyser, 30_000);

/** What the pattern captures of the line, once the analyser has judged a regex pattern. */
async function captures(
  match: TextMatch,
  pattern: string,
  line: string,
): Promise<readonly string[] | undefined> {
  if (match === 'regex' && pattern !== '') await regexVerdict(pattern);
  return compileTriggerPattern(match, pattern)?.(line);
}

describe('a text trigger pattern', () => {
  it.each<[TextMatch, string, string, string[] | undefined]>([
    // A final slot takes one word and drops the punctuation after it.
    ['contains', 'You hit %1', 'You hit the orc!', ['You hit the', 'the']],
    ['contains', 'You hit %1', 'You hit orc!', ['You hit orc!', 'orc']],
    ['contains', '%1 says', "Bob says 'hi'", ['Bob says', 'Bob']],
    ['contains', 'orc', 'AN ORC ARRIVES', ['ORC']],
    ['contains', 'a*b', 'it is a*b here', ['a*b']],
    ['contains', 'a*b', 'it is axb here', undefined],
    ['contains', 'gold (%1)', 'You get gold (12 coins).', ['gold (12 coins)', '12 coins']],
    ['starts', 'You', 'you feel hungry', ['you']],
    ['starts', 'hungry', 'You are hungry', undefined],
    ['exact', 'You are hungry.', 'you are HUNGRY.', ['you are HUNGRY.']],
    ['exact', 'You are hungry', 'You are hungry.', undefined],
    ['exact', 'You hit %1', 'You hit orc!', ['You hit orc!', 'orc']],
    ['exact', 'You hit %1', 'You hit the orc', undefined],
    [
      'wildcard',
      '* tells you *',
      "A guard tells you 'halt'",
      ["A guard tells you 'halt'", 'A guard', "'halt'"],
    ],
    ['wildcard', '%1 tells you *', 'Bob tells you hi there', ['Bob tells you hi there', 'Bob', 'hi there']],
    // Not ending in "*", a wildcard pattern matches anywhere in the line.
    ['wildcard', 'the * gate', 'You see the north gate here.', ['the north gate', 'north']],
    ['wildcard', '*', '', ['', '']],
    ['regex', '^You', 'You feel better', ['You']],
    ['regex', '^You', 'you feel better', undefined],
    ['regex', '\\b(\\d+) gold( coins)?', 'You find 12 gold.', ['12 gold', '12', '']],
    ['regex', '(', 'a line (with a bracket)', undefined],
    ['regex', '(a+)+$', 'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab', undefined],
    // A word right after a slot: a blank there, or the end of the line, is no place for it.
    ['contains', '%1%2', 'a ', undefined],
    ['contains', '%1%2', 'ab c', ['ab', 'a', 'b']],
    ['contains', '', 'anything', undefined],
    ['regex', '', 'anything', undefined],
  ])('%s %j on %j captures %j', async (match, pattern, line, expected) => {
    expect(await captures(match, pattern, line)).toEqual(expected);
  });

  it('gives a later slot of the same number the last word, and gaps an empty text', async () => {
    expect(await captures('contains', '%2 and %2', 'salt and pepper')).toEqual([
      'salt and pepper',
      '',
      'pepper',
    ]);
    expect(await captures('contains', '%3 hits', 'The orc hits')).toEqual([
      'The orc hits',
      '',
      '',
      'The orc',
    ]);
  });

  it('numbers the stars of a wildcard around the numbers its own slots use', () => {
    expect(parseTriggerPattern('%1 tells you *', true)).toEqual([
      { kind: 'slot', slot: 1, final: false, star: false },
      { kind: 'text', text: ' tells you ' },
      { kind: 'slot', slot: 2, final: false, star: true },
    ]);
    expect(
      parseTriggerPattern('* x %1 * %3 *', true).flatMap((piece) =>
        piece.kind === 'slot' ? [piece.slot] : [],
      ),
    ).toEqual([2, 1, 4, 3, 5]);
    expect(parseTriggerPattern('a * b %10', false)).toEqual([
      { kind: 'text', text: 'a * b ' },
      { kind: 'slot', slot: 1, final: false, star: false },
      { kind: 'text', text: '0' },
    ]);
  });

  it('sees only the first 4,096 characters of a line', async () => {
    const long = `${'x'.repeat(maxMatchedText - 2)}orc and more`;
    expect(await captures('regex', 'orc', long)).toBeUndefined();
    expect(await captures('regex', 'x{3}o', long)).toEqual(['xxxo']);
    expect(await captures('contains', 'orc', long)).toBeUndefined();
    expect(await captures('regex', 'o$', `${'x'.repeat(maxMatchedText - 1)}orc`)).toEqual(['o']);
  });
});

/**
 * What a template meant when it ran as a backtracking regular expression: slots lazy, a final "%n" one word,
 * anchors by kind, without case. The matcher must capture exactly what this does on lines of normal length.
 */
function templateAsRegex(
  match: Exclude<TextMatch, 'regex'>,
  pattern: string,
): (line: string) => string[] | undefined {
  const pieces = parseTriggerPattern(pattern, match === 'wildcard');
  const slots: { slot: number; final: boolean }[] = [];
  let source = match === 'starts' || match === 'exact' ? '^' : '';
  for (const piece of pieces) {
    if (piece.kind === 'text') {
      source += piece.text.replace(/[.*+?^${}()|[\]\\/]/g, '\\$&');
      continue;
    }
    slots.push(piece);
    source += piece.final ? '(\\S+)' : piece.star ? '([\\s\\S]*?)' : '([\\s\\S]+?)';
  }
  const last = pieces.at(-1);
  if (match === 'exact' || (match === 'wildcard' && last?.kind === 'slot' && last.star)) source += '$';
  const regex = new RegExp(source, 'i');
  const size = Math.max(0, ...slots.map(({ slot }) => slot)) + 1;
  return (line) => {
    const found = regex.exec(line);
    if (found === null) return undefined;
    const captured = new Array<string>(size).fill('');
    captured[0] = found[0];
    slots.forEach(({ slot, final }, index) => {
      const value = found[index + 1];
      captured[slot] = final ? value.replace(/['",.!?]+$/, '') : value;
    });
    return captured;
  };
}

describe('a template pattern', () => {
  // Few letters, so that literals recur in a line; blanks, punctuation a final word sheds, and characters whose
  // case mapping is unusual (ß, ſ, ı, İ, the Kelvin sign, a non-breaking space).
  const letters = [..."abABßSsſıiIİk\u212a \u00a0!.'"];
  const patternPieces = [...letters, 'ab', ' a', '%1', '%2', '%3', '*', '%', '%10'];
  const kinds: Exclude<TextMatch, 'regex'>[] = ['contains', 'starts', 'exact', 'wildcard'];

  it('captures what its backtracking regular expression captured, on many random lines', () => {
    const random = randomSource(90210);
    const pick = <T>(items: readonly T[]) => items[Math.floor(random() * items.length)];
    const text = (pieces: readonly string[], longest: number) =>
      Array.from({ length: 1 + Math.floor(random() * longest) }, () => pick(pieces)).join('');
    let matched = 0;
    for (let round = 0; round < 3000; round += 1) {
      const match = pick(kinds);
      const pattern = text(patternPieces, 6);
      const matcher = compileTriggerPattern(match, pattern);
      const reference = templateAsRegex(match, pattern);
      for (let line = 0; line < 12; line += 1) {
        const subject =
          random() < 0.3
            ? `${text(letters, 10)}${pattern.replace(/%\d|\*/g, () => text(letters, 4))}`
            : text(letters, 60);
        const expected = reference(subject);
        if (expected) matched += 1;
        expect(
          matcher?.(subject),
          `${match} ${JSON.stringify(pattern)} on ${JSON.stringify(subject)}`,
        ).toEqual(expected);
      }
    }
    // The cases must match often enough to mean something.
    expect(matched).toBeGreaterThan(5_000);
  });
});
