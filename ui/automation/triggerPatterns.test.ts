import { describe, expect, it } from 'vitest';
import type { TextMatch } from './profileRecords';
import { compileTriggerPattern, maxMatchedText, parseTriggerPattern } from './triggerPatterns';

function captures(match: TextMatch, pattern: string, line: string): readonly string[] | undefined {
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
    ['regex', '(\\d+) gold( coins)?', 'You find 12 gold.', ['12 gold', '12', '']],
    ['regex', '(', 'a line (with a bracket)', undefined],
    ['regex', '(a+)+$', 'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab', undefined],
    ['contains', '', 'anything', undefined],
    ['regex', '', 'anything', undefined],
  ])('%s %j on %j captures %j', (match, pattern, line, expected) => {
    expect(captures(match, pattern, line)).toEqual(expected);
  });

  it('gives a later slot of the same number the last word, and gaps an empty text', () => {
    expect(captures('contains', '%2 and %2', 'salt and pepper')).toEqual(['salt and pepper', '', 'pepper']);
    expect(captures('contains', '%3 hits', 'The orc hits')).toEqual(['The orc hits', '', '', 'The orc']);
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

  it('sees only the first 4,096 characters of a line', () => {
    const long = `${'x'.repeat(maxMatchedText - 2)}orc and more`;
    expect(captures('regex', 'orc', long)).toBeUndefined();
    expect(captures('regex', 'x{3}o', long)).toEqual(['xxxo']);
    expect(captures('contains', 'orc', long)).toBeUndefined();
    expect(captures('regex', 'o$', `${'x'.repeat(maxMatchedText - 1)}orc`)).toEqual(['o']);
  });
});
