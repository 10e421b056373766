// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { chatHeightAfterDrag, dockWidthAfterDrag, gridBars, gridSplitAfterDrag } from './resizeBars';

describe('grid split after a drag', () => {
  it.each([
    // start, distance, extent, result
    [50, 0, 1000, 50],
    [50, 100, 1000, 60],
    [50, -100, 1000, 40],
    [50, 104, 1000, 60], // 60.4 rounds down
    [50, 105, 1000, 61], // 60.5 rounds up
    [50, -104, 1000, 40], // 39.6 rounds up
    [50, 400, 1000, 80], // 90 is beyond the bound
    [50, -400, 1000, 20],
    [30, 10, 300, 33], // 33.33…
    [95, 0, 1000, 80], // a stored split outside the drag range comes back in at once
    [5, 0, 1000, 20],
    [50, 100, 0, 50], // a grid with no size keeps its split
  ])('from %d by %d px over %d px gives %d', (start, distance, extent, result) => {
    expect(gridSplitAfterDrag(start, distance, extent)).toBe(result);
  });
});

describe('side panel and chat after a drag', () => {
  it.each([
    // start, distance, width
    [232, 0, 232],
    [232, -100, 332], // left widens
    [232, 50, 182],
    [232, -1000, 620], // never beyond 620
    [232, 1000, 170],
    [600, -30, 620],
  ])('side panel %d dragged by %d is %d px wide', (start, distance, width) => {
    expect(dockWidthAfterDrag(start, distance)).toBe(width);
  });

  it.each([
    // start, distance, height
    [168, 0, 168],
    [168, 40, 128], // down shrinks
    [168, -72, 240],
    [168, 500, 80], // never below 80
    [168, -1000, 640],
    [90, 20, 80],
  ])('chat %d dragged by %d is %d px high', (start, distance, height) => {
    expect(chatHeightAfterDrag(start, distance)).toBe(height);
  });
});

describe('grid bars', () => {
  it.each([
    [1, {}],
    [2, { column: 'calc(40% - 3px)' }],
    [3, { column: 'calc(40% - 3px)', row: { top: 'calc(70% - 3px)', left: '40%' } }],
    [4, { column: 'calc(40% - 3px)', row: { top: 'calc(70% - 3px)', left: '0px' } }],
  ])('with %d panes', (count, bars) => {
    expect(gridBars(count, 40, 70)).toEqual(bars);
  });
});
