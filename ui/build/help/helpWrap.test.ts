// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { wrapHelpBody } from './helpWrap';
import { wrapWords } from './wrapWords';

const words = (count: number, word = 'word') => Array(count).fill(word).join(' ');
const lines = (...text: string[]) => text.join('\n');

describe('filling words into lines', () => {
  it.each<[string, Parameters<typeof wrapWords>, string]>([
    ['no words', ['  \n '], ''],
    ['a line of exactly 78 columns', [words(13, 'abcde')], words(13, 'abcde')],
    ['words past 78 columns', [words(20)], lines(words(15), words(5))],
    [
      'a first and a following lead',
      ['a b c', 'Details: ', '         ', 12],
      lines('Details: a b', '         c'),
    ],
    ['a word too long for any line kept whole', [`x ${'y'.repeat(100)} z`], lines('x', 'y'.repeat(100), 'z')],
    ['a long first word', [`${'y'.repeat(90)} x`], lines('y'.repeat(90), 'x')],
    ['wide characters by their columns', ['漢字 漢字', '', '', 8], lines('漢字', '漢字')],
    ['a line exactly as wide as allowed', ['aa bb', '', '', 5], 'aa bb'],
    ['white space of any kind between words', ['a\tb\n  c'], 'a b c'],
  ])('%s', (_, args, result) => {
    expect(wrapWords(...args)).toBe(result);
  });
});

describe('re-wrapping a help body', () => {
  const table = lines('+-----+-----+', '| Lvl | Dmg |');
  it.each<[string, string, string]>([
    ['short prose lines joined', lines('one two', 'three'), 'one two three'],
    ['a long prose line filled to 78 columns', words(20), lines(words(15), words(5))],
    ['paragraphs kept apart', lines('a', 'b', '', 'c'), lines('a b', '', 'c')],
    ['indented lines kept', lines('a', '  b', 'c'), lines('a', '  b', 'c')],
    ['ASCII tables kept', lines('x', table, 'y'), lines('x', table, 'y')],
    ['rules of dashes or equals kept', lines('a', '===', 'b', 'c---d'), lines('a', '===', 'b', 'c---d')],
    ['columns spaced by two blanks kept', lines('Name  Level', 'x'), lines('Name  Level', 'x')],
    [
      'Prompt, Usage and See also lines kept',
      lines('prompt: ♫ x ♫', 'Usage: a', 'See also: B'),
      lines('prompt: ♫ x ♫', 'Usage: a', 'See also: B'),
    ],
    ['Details re-joined and re-wrapped', lines('Details: a', '         b', 'c'), lines('Details: a b', 'c')],
    [
      'a long Details line wrapped under its label',
      `Details: ${words(20)}`,
      lines(`Details: ${words(14)}`, `         ${words(6)}`),
    ],
    ['an empty Details label kept', lines('Details:', 'text'), lines('Details:', 'text')],
    ['Windows line ends', 'a\r\nb', 'a b'],
    ['a final line end kept', 'a\nb\n', 'a b\n'],
    ['an empty body', '', ''],
  ])('%s', (_, body, result) => {
    expect(wrapHelpBody(body)).toBe(result);
  });
});
