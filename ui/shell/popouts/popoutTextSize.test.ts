// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { popoutFontSizes, steppedTextSize } from './popoutTextSize';

describe("a pop-out's text size steps", () => {
  it.each([
    [32, 1, 32],
    [32, -1, 28],
    [10, -1, 10],
    [10, 1, 11],
    [12.7, -1, 12],
    [12.7, 1, 13],
    [12.25, 1, 12.5],
    [17, 1, 18],
    [17, -1, 15],
    [40, -1, 28],
    [3, 1, 11],
  ] as const)('from %s px by %s goes to %s px', (current, step, next) => {
    expect(steppedTextSize(current, step)).toBe(next);
  });

  it('go through 15 sizes from 10 to 32 px', () => {
    expect([popoutFontSizes.length, popoutFontSizes[0], popoutFontSizes.at(-1)]).toEqual([15, 10, 32]);
  });
});
