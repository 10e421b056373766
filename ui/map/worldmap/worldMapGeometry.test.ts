// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { LayoutZone } from '../layout/worldLayoutTypes';
import {
  artworkLayoutAt,
  artworkRect,
  firstTransform,
  linkCurve,
  placeLabels,
  smoothOutline,
  toScreen,
  wholeWorld,
  zoomAbout,
} from './worldMapGeometry';

// A zone of 4 × 2 cells around (10, 5): outline 40..56 × 20..28 in quarter cells, 200..280 × 100..140 px.
const zone: LayoutZone = { vnum: 31, x: 12, y: 6, outline: [[40, 20, 56, 20, 56, 28, 40, 28]], linked: true };
const bare: LayoutZone = { ...zone, outline: [] };

describe('view transform', () => {
  it('centres the focus zone once near life size, else fits the whole world beside the bars', () => {
    const size = { w: 1200, h: 800 };
    const focused = firstTransform({ x0: 0, y0: 0, x1: 10, y1: 10 }, zone, size);
    expect(focused.k).toBeCloseTo(800 / 1200);
    expect(toScreen(focused, zone.x, zone.y).map(Math.round)).toEqual([600, 400]);
    expect(firstTransform({ x0: 0, y0: 0, x1: 10, y1: 10 }, zone, { w: 4000, h: 4000 }).k).toBe(1.1);
    expect(firstTransform({ x0: 0, y0: 0, x1: 10, y1: 10 }, zone, { w: 300, h: 300 }).k).toBe(0.5);

    // 22 × 12 cells with the margin: (1200 − 160) / 440 and (800 − 96) / 240 px.
    const whole = wholeWorld({ x0: 0, y0: 0, x1: 10, y1: 0 }, size);
    expect(whole.k).toBeCloseTo(Math.min(1040 / 440, 704 / 240));
    expect(toScreen(whole, 5, 0).map(Math.round)).toEqual([600, 372]);
    expect(wholeWorld({ x0: -50_000, y0: 0, x1: 50_000, y1: 0 }, size).k).toBe(0.08);
  });

  it('zooms about a point that stays put, within 0.08 to 3', () => {
    const t = { k: 1, x: 100, y: 50 };
    const zoomed = zoomAbout(t, 2, 300, 250);
    expect(zoomed.k).toBe(2);
    expect([zoomed.x, zoomed.y]).toEqual([-100, -150]);
    expect(zoomAbout({ k: 2.9, x: 0, y: 0 }, 1.3, 0, 0).k).toBe(3);
    expect(zoomAbout({ k: 0.1, x: 0, y: 0 }, 0.5, 0, 0).k).toBe(0.08);
  });
});

describe('curves', () => {
  it('draws an outline through the middles of its sides, one decimal, nothing under 3 corners', () => {
    expect(smoothOutline([0, 0, 4, 0, 4, 3], 5)).toBe('M10 7.5Q0 0 10 0Q20 0 20 7.5Q20 15 10 7.5Z');
    expect(smoothOutline([0, 0, 1, 1], 5)).toBe('');
    expect(smoothOutline([0, 0, 1, 0, 0, 1 / 3], 1)).toContain('0.2');
  });

  it('bows a link to the left of its direction by 0.12 of its length, at most 26 pixels', () => {
    // Eastwards, left is up (screen y grows down): the curve's top lies 12 px above the chord.
    expect(linkCurve(0, 0, 100, 0)).toBe('M0 0Q50 -24 100 0');
    expect(linkCurve(0, 0, 0, 1000)).toBe('M0 0Q52 500 0 1000');
  });
});

describe('artwork', () => {
  it('places the picture in its default square, fitted to the outline, or sized and shifted', () => {
    expect(artworkRect(zone, 4, undefined)).toEqual({ x: 170, y: 15, w: 140, h: 140 });
    expect(artworkRect(zone, 4, { mode: 'fit' })).toEqual({ x: 200, y: 80, w: 80, h: 80 });
    expect(artworkRect(zone, 4, { mode: 'fit', dx: 5, dy: -5 })).toEqual({ x: 205, y: 75, w: 80, h: 80 });
    expect(artworkRect(zone, 4, { mode: 'manual', width: 60, height: 60, dx: 10 })).toEqual({
      x: 220,
      y: 90,
      w: 60,
      h: 60,
    });
    // Without an outline the box is 140 × 140 on the centre.
    expect(artworkRect(bare, 4, { mode: 'fit' })).toEqual({ x: 170, y: 50, w: 140, h: 140 });
  });

  it.each([
    ['centred', 200, 80, 80, false, { mode: 'manual', width: 80, height: 80 }],
    [
      'shifted and rounded',
      210.4,
      69.6,
      80.4,
      false,
      { mode: 'manual', width: 80, height: 80, dx: 11, dy: -10 },
    ],
    ['fitted, keeping only the shift', 190, 80, 80, true, { mode: 'fit', dx: -10, dy: 0 }],
    ['too small', 238, 118, 4, false, { mode: 'manual', width: 16, height: 16 }],
    [
      'too large',
      0,
      0,
      50_000,
      false,
      { mode: 'manual', width: 10_000, height: 10_000, dx: 10_000, dy: 10_000 },
    ],
  ] as const)('gives the layout of a picture %s', (_name, x, y, size, fit, expected) => {
    expect(artworkLayoutAt(zone, 4, x, y, size, fit)).toEqual(expected);
  });

  it('puts a picture back where the layout it gives says', () => {
    const placing = artworkLayoutAt(zone, 4, 150, 40, 120, false);
    expect(artworkRect(zone, 4, placing)).toEqual({ x: 150, y: 40, w: 120, h: 120 });
  });
});

describe('labels', () => {
  const label = (zone: number, x: number, y: number, name = 'Zone') => ({
    zone,
    x,
    y,
    name,
    detail: '3 rooms',
  });

  it('keeps the earlier label where two would overlap, and leaves out labels off screen', () => {
    const placed = placeLabels(
      [label(1, 100, 100), label(2, 130, 110), label(3, 100, 140), label(4, 5, 100), label(5, 400, 395)],
      { w: 420, h: 400 },
    );
    expect(placed.map((entry) => entry.zone)).toEqual([1, 3]);
    // max(4 × 7, 7 × 6) + 16 = 58 wide, from 12 above to 18 below the centre.
    expect(placed[0]?.box).toEqual({ x: 71, y: 88, w: 58, h: 30 });
    for (const a of placed)
      for (const b of placed)
        if (a !== b) expect(a.box.y + a.box.h <= b.box.y || b.box.y + b.box.h <= a.box.y).toBe(true);
  });
});
