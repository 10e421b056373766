import { afterEach, describe, expect, it, vi } from 'vitest';
import { fitToolGeometry, nextToolStackOrder, pageSize, resizedToolGeometry } from './toolGeometry';

const page = { width: 1280, height: 800 };

afterEach(() => vi.unstubAllGlobals());

describe('fitting a tool window into the page', () => {
  it.each([
    [
      'no stored geometry: 800 wide, centred, at y 48, natural height',
      null,
      page,
      { x: 240, y: 48, width: 800 },
    ],
    ['a stored geometry of the wrong shape', 'left', page, { x: 240, y: 48, width: 800 }],
    [
      'a stored geometry inside the page, as it is',
      { x: 100, y: 60, width: 500, height: 300 },
      page,
      { x: 100, y: 60, width: 500, height: 300 },
    ],
    [
      'a window stored at x 3,000: its right edge 8 px inside',
      { x: 3000, y: 60, width: 800 },
      page,
      { x: 472, y: 60, width: 800 },
    ],
    ['a window stored left of the page', { x: -50, y: -20, width: 400 }, page, { x: 8, y: 8, width: 400 }],
    [
      'a window below the page, by its height',
      { x: 10, y: 900, width: 400, height: 300 },
      page,
      { x: 10, y: 492, width: 400, height: 300 },
    ],
    [
      'a window below the page, by the minimum height when it has none',
      { x: 10, y: 900, width: 400 },
      page,
      { x: 10, y: 632, width: 400 },
    ],
    [
      'a window narrower than the minimum',
      { x: 10, y: 10, width: 100, height: 50 },
      page,
      { x: 10, y: 10, width: 280, height: 160 },
    ],
    [
      'a window wider and taller than the page',
      { x: 0, y: 0, width: 5000, height: 5000 },
      page,
      { x: 8, y: 8, width: 1264, height: 784 },
    ],
    [
      'a window whose width is not a number',
      { x: 10, y: 10, width: '500' },
      page,
      { x: 10, y: 10, width: 800 },
    ],
    [
      'a window whose height is not a number',
      { x: 10, y: 10, width: 500, height: 'auto' },
      page,
      { x: 10, y: 10, width: 500, height: 500 },
    ],
    [
      'a window whose height is null: natural height',
      { x: 10, y: 10, width: 500, height: null },
      page,
      { x: 10, y: 10, width: 500 },
    ],
    [
      'a window without a position: centred',
      { width: 600, height: 200 },
      page,
      { x: 340, y: 48, width: 600, height: 200 },
    ],
    [
      'a page 200 px wide: the page wins over the minimum',
      null,
      { width: 200, height: 800 },
      { x: 8, y: 48, width: 184 },
    ],
    [
      'a page 10 px wide: never below 1 px',
      { x: 0, y: 0, width: 300, height: 300 },
      { width: 10, height: 10 },
      { x: 8, y: 8, width: 1, height: 1 },
    ],
  ])('%s', (_case, stored, pageNow, expected) => {
    expect(fitToolGeometry(stored, pageNow)).toStrictEqual(expected);
  });
});

describe('resizing a tool window', () => {
  const start = { x: 100, y: 100, width: 400, height: 300 };
  const minimum = { width: 320, height: 200 };

  it.each([
    ['grows by the pointer offset', { x: 50, y: 20 }, { x: 100, y: 100, width: 450, height: 320 }],
    ['keeps the dialog minimum', { x: -300, y: -300 }, { x: 100, y: 100, width: 320, height: 200 }],
    ['stops 8 px before the page edges', { x: 2000, y: 2000 }, { x: 100, y: 100, width: 1172, height: 692 }],
  ])('%s', (_case, offset, expected) => {
    expect(resizedToolGeometry(start, offset, minimum, page)).toStrictEqual(expected);
  });
});

describe('the page size', () => {
  it('is the window size, or 1,100 by 800 when it cannot be read', () => {
    expect(pageSize()).toEqual({ width: window.innerWidth, height: window.innerHeight });
    vi.stubGlobal('innerWidth', 0);
    vi.stubGlobal('innerHeight', Number.NaN);
    expect(pageSize()).toEqual({ width: 1100, height: 800 });
  });
});

describe('stacking', () => {
  it('gives each request a higher order than any before, starting above 1,100', () => {
    const orders = [nextToolStackOrder(), nextToolStackOrder(), nextToolStackOrder()];
    expect(orders[0]).toBeGreaterThan(1100);
    expect(orders).toEqual([orders[0], orders[0] + 1, orders[0] + 2]);
  });
});
