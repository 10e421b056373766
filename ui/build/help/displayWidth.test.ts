// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { displayWidth } from './displayWidth';

describe('the columns a help line takes', () => {
  it.each<[string, string, number]>([
    ['nothing', '', 0],
    ['plain letters', 'abc', 3],
    ['a tab at column 3, which runs 5 columns to the stop', 'abc\t', 8],
    ['a tab at the start', '\t', 8],
    ['a tab on a stop, which runs a whole stop', 'abcdefgh\t', 16],
    ['text after a tab', 'a\tb', 9],
    ['CJK ideographs', '漢字', 4],
    ['a Hangul syllable', '한', 2],
    ['a Hangul leading consonant', '\u1100', 2],
    ['a fullwidth letter', 'Ａ', 2],
    ['angle brackets drawn wide', '\u2329\u232a', 4],
    ['an ideograph beyond the basic plane', '\u{20000}', 2],
    ['a wide character before a tab', '漢\tx', 9],
    ['a combining accent', 'e\u0301', 1],
    ['several combining marks', 'a\u0300\u0301\u0302', 1],
    ['a zero-width space', 'a\u200bb', 2],
    ['an emoji', '😀', 2],
    ['emoji joined into one', '👩\u200d💻', 4],
    ['colour codes', '\x1b[1;31mred\x1b[0m', 3],
    ['a colour code before a tab', '\x1b[32mab\t', 8],
  ])('%s', (_, text, width) => {
    expect(displayWidth(text)).toBe(width);
  });
});
