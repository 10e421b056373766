// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { keepTrailingBreaks, withoutTrailingBreaks } from './trailingBreaks';

describe('a one-line text with trailing line breaks', () => {
  it.each([
    ['A guard stands here.\r\n', 'A guard stands here.'],
    ['A guard\nstands here.\n\n', 'A guard\nstands here.'],
    ['A guard stands here.', 'A guard stands here.'],
  ])('shows %j as %j', (stored, shown) => {
    expect(withoutTrailingBreaks(stored)).toBe(shown);
  });

  it.each([
    ['A guard waits here.', 'A guard stands here.\r\n', 'A guard waits here.\r\n'],
    ['A guard waits here.\n', 'A guard stands here.\r\n', 'A guard waits here.\r\n'],
    ['A guard waits here.', 'A guard stands here.', 'A guard waits here.'],
    ['', 'A guard stands here.\n', '\n'],
  ])('stores %j typed over %j as %j', (typed, before, stored) => {
    expect(keepTrailingBreaks(typed, before)).toBe(stored);
  });
});
