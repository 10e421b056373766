// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { recentGameLines } from './recentGameLines';

const lines = [
  { text: 'The Temple of Midgaard' },
  { text: 'You are standing in a temple.', tag: 'room' },
  { text: 'look', tag: 'echo' },
  { text: '<23hp 40mv>' },
  { text: '<23hp 40mv>   ' },
  { text: '   ' },
  { text: '' },
  { text: 'A cityguard is here.' },
  { text: '<23hp> You hit the cityguard.' },
  { text: 'kill guard', tag: 'echo' },
  { text: '<>' },
];

describe('recent game lines', () => {
  it.each([
    [1, ['<23hp> You hit the cityguard.']],
    [2, ['A cityguard is here.', '<23hp> You hit the cityguard.']],
    [
      4,
      [
        'The Temple of Midgaard',
        'You are standing in a temple.',
        'A cityguard is here.',
        '<23hp> You hit the cityguard.',
      ],
    ],
    [
      60,
      [
        'The Temple of Midgaard',
        'You are standing in a temple.',
        'A cityguard is here.',
        '<23hp> You hit the cityguard.',
      ],
    ],
    [0, []],
    [-1, []],
  ])('up to %i are the newest, oldest first, without echoes, blanks or lone tags', (count, expected) => {
    expect(recentGameLines(lines, count)).toEqual(expected);
  });

  it('are none for no lines', () => {
    expect(recentGameLines([], 15)).toEqual([]);
  });
});
