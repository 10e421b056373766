// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { formatProse, titleCase } from './prose';

const word = (n: number, letter = 'a') => letter.repeat(n);

describe('formatProse', () => {
  it.each([
    ['joins a ragged paragraph', 'The  road\r\n  runs\teast.', false, 'The road runs east.'],
    ['indents the first line only', 'A quiet lane.', true, '   A quiet lane.'],
    ['keeps paragraphs apart', '\n\nOne.\n \n\n  Two\nlines.\n\n', false, 'One.\n\nTwo lines.'],
    ['gives nothing for blanks', ' \r\n \n ', false, ''],
    // 39 + 1 + 38 = 78 fits exactly; one more character wraps.
    ['fills a line to exactly 78', `${word(39)} ${word(38, 'b')}`, false, `${word(39)} ${word(38, 'b')}`],
    [
      'wraps the word that would pass 78',
      `${word(39)} ${word(39, 'b')} c`,
      false,
      `${word(39)}\n${word(39, 'b')} c`,
    ],
    [
      'counts the indent in the width',
      `${word(37)} ${word(38, 'b')}`,
      true,
      `   ${word(37)}\n${word(38, 'b')}`,
    ],
    ['puts an overlong word on its own line', `a ${word(90)} b`, false, `a\n${word(90)}\nb`],
  ])('%s', (_case, text, indent, formatted) => {
    expect(formatProse(text, indent)).toBe(formatted);
  });

  it('wraps every line of a long paragraph within the width', () => {
    const text = Array.from({ length: 60 }, (_, i) => word((i % 9) + 1, 'x')).join(' ');
    const lines = formatProse(text, false, 20).split('\n');
    expect(lines.length).toBeGreaterThan(5);
    for (const line of lines) expect(line.length).toBeLessThanOrEqual(20);
    expect(lines.join(' ')).toBe(text);
  });
});

describe('titleCase', () => {
  it.each([
    ['INSIDE', 'Inside'],
    ['WATER_SWIM', 'Water swim'],
    ['night-blade', 'Night blade'],
    ['', ''],
  ])('shows %j as %j', (name, shown) => {
    expect(titleCase(name)).toBe(shown);
  });
});
