// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { ANNOUNCED_CHARACTERS, ANNOUNCED_TEXTS, AnnouncementBatch } from './announcementBatch';

const numbered = (count: number, text = (n: number) => `Line ${n}`) =>
  Array.from({ length: count }, (_, index) => text(index + 1));

function entryOf(texts: readonly string[]): string {
  const batch = new AnnouncementBatch();
  for (const text of texts) batch.add(text);
  return batch.take();
}

/** A text of exactly `length` characters that starts with its number, so that the tests see which are read. */
const sized = (length: number) => (n: number) => `${n} `.padEnd(length, 'x');

describe('an announcement batch', () => {
  it.each([
    ['one line', numbered(1), ['Line 1']],
    ['a few lines', numbered(3), ['Line 1', 'Line 2', 'Line 3']],
    ['exactly the bound', numbered(ANNOUNCED_TEXTS), numbered(ANNOUNCED_TEXTS)],
    [
      'one over the bound',
      numbered(ANNOUNCED_TEXTS + 1),
      ['1 earlier line not read.', ...numbered(ANNOUNCED_TEXTS + 1).slice(1)],
    ],
    [
      'a flood',
      numbered(2_000),
      ['1980 earlier lines not read.', ...numbered(2_000).slice(-ANNOUNCED_TEXTS)],
    ],
    // 19 texts of 105 characters and their 18 breaks are 2,013 characters: the oldest no longer fits.
    [
      'long lines past the characters',
      numbered(19, sized(105)),
      ['1 earlier line not read.', ...numbered(19, sized(105)).slice(1)],
    ],
    // 20 texts of 99 characters and their 19 breaks are 1,999 characters: all fit.
    ['long lines within the characters', numbered(20, sized(99)), numbered(20, sized(99))],
    [
      'one endless line after others',
      ['Before', 'x'.repeat(ANNOUNCED_CHARACTERS * 50)],
      ['1 earlier line not read.', `${'x'.repeat(ANNOUNCED_CHARACTERS)}…`],
    ],
  ])('reads %s', (_, texts, expected) => {
    expect(entryOf(texts).split('\n')).toEqual(expected);
  });

  it('keeps an entry within its characters, and starts afresh after each entry', () => {
    const batch = new AnnouncementBatch();
    for (const text of numbered(500, sized(300))) batch.add(text);
    const flood = batch.take();
    expect(flood.length).toBeLessThanOrEqual(ANNOUNCED_CHARACTERS + 40);
    expect(flood.split('\n')).toEqual([
      '494 earlier lines not read.',
      ...numbered(500, sized(300)).slice(-6),
    ]);

    batch.add('The rat flees.');
    expect(batch.take()).toBe('The rat flees.');
  });
});
