// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { layoutTestWorld } from '../../testing/layoutTesting';
import { TOO_LARGE, layoutConstants } from './layoutConstants';
import { buildPieceGraph, type Piece } from './layoutPieces';
import { Occupancy } from './occupancy';

const E = 1;
const S = 2;

/**
 * Four pieces: two rooms side by side, an L of three rooms, a room on its own, and a row of 100 rooms that
 * reaches beyond the ground the others mark.
 */
const [pair, corner, single, long] = buildPieceGraph(
  layoutTestWorld(
    [{ vnum: 30 }, { vnum: 31 }, { vnum: 32 }, { vnum: 33 }],
    [
      [3000, 0, 0, 0, [[E, 3001]]],
      [3001, 0, 1, 0, [[3, 3000]]],
      [3100, 1, 0, 0, [[S, 3101]]],
      [3101, 1, 0, 1, [[E, 3102]]],
      [3102, 1, 1, 1, []],
      [3200, 2, 0, 0, []],
      ...Array.from(
        { length: 100 },
        (_, i) => [3300 + i, 3, i, 0, i < 99 ? [[E, 3301 + i] as const] : []] as const,
      ),
    ],
  ),
).pieces as [Piece, Piece, Piece, Piece];

const fullGrid = layoutConstants.gridSize ** 2;
const edge = layoutConstants.gridSize / 2;

/** Every cell's halo count, kept the plain way, to say what each fit test should answer. */
class CountedHalos {
  private readonly counts = new Map<number, number>();

  private static key(x: number, y: number): number {
    return (y + edge) * layoutConstants.gridSize + x + edge;
  }

  mark(piece: Piece, ox: number, oy: number, delta: 1 | -1): void {
    for (let i = 0; i < piece.halo.length; i += 2) {
      const key = CountedHalos.key(piece.halo[i] + ox, piece.halo[i + 1] + oy);
      this.counts.set(key, (this.counts.get(key) ?? 0) + delta);
    }
  }

  fits(piece: Piece, ox: number, oy: number): boolean {
    for (let i = 0; i < piece.cells.length; i += 2)
      if ((this.counts.get(CountedHalos.key(piece.cells[i] + ox, piece.cells[i + 1] + oy)) ?? 0) > 0)
        return false;
    return true;
  }
}

type Mark = readonly [Piece, number, number, 1 | -1];

describe('the occupancy grid', () => {
  it.each<[string, readonly Mark[]]>([
    ['two rooms at the origin', [[pair, 0, 0, 1]]],
    [
      'three small pieces close together',
      [
        [pair, 0, 0, 1],
        [corner, 12, -3, 1],
        [single, -9, 8, 1],
      ],
    ],
  ])('holds counters for the ground marked, not the whole plane: %s', (_name, marks) => {
    const grid = new Occupancy();
    for (const [piece, ox, oy, delta] of marks) grid.mark(piece, ox, oy, delta);
    expect(grid.size).toBeGreaterThan(0);
    expect(grid.size).toBeLessThan(fullGrid / 500);
  });

  it('is built from pieces of the sizes meant', () => {
    expect([pair, corner, single, long].map((piece) => piece.rooms.length)).toEqual([2, 3, 1, 100]);
  });

  it.each<[string, readonly Mark[]]>([
    [
      'pieces marked one beside the next, growing the grid each way',
      [
        [pair, 0, 0, 1],
        [corner, 40, 0, 1],
        [single, -70, 3, 1],
        [pair, 5, 150, 1],
        [corner, -3, -260, 1],
        [single, 600, 600, 1],
      ],
    ],
    [
      'pieces at the four corners of the grid',
      [
        [pair, -edge + 4, -edge + 4, 1],
        [corner, edge - 6, edge - 6, 1],
        [single, edge - 5, -edge + 4, 1],
        [pair, -edge + 4, edge - 5, 1],
      ],
    ],
    [
      'overlapping halos, one of them taken away again',
      [
        [pair, 0, 0, 1],
        [corner, 6, 2, 1],
        [single, 3, -5, 1],
        [corner, 6, 2, -1],
        [pair, 900, -900, 1],
      ],
    ],
    ['a room alone, met by pieces reaching past the ground it marks', [[single, 0, 0, 1]]],
  ])('answers every fit test as the halos marked say: %s', (_name, marks) => {
    const grid = new Occupancy();
    const expected = new CountedHalos();
    for (const [piece, ox, oy, delta] of marks) {
      grid.mark(piece, ox, oy, delta);
      expected.mark(piece, ox, oy, delta);
    }
    const wrong: string[] = [];
    for (const [, mx, my] of marks)
      for (const piece of [pair, corner, single, long])
        for (let oy = my - 12; oy <= my + 12; oy++)
          for (let ox = mx - 12; ox <= mx + 12; ox++) {
            const box = piece.haloBox;
            const r = layoutConstants.haloRadius;
            if (box.x0 + r + ox < -edge || box.y0 + r + oy < -edge) continue;
            if (box.x1 - r + ox >= edge || box.y1 - r + oy >= edge) continue;
            if (grid.fits(piece, ox, oy) !== expected.fits(piece, ox, oy))
              wrong.push(`${piece.zoneVnum} at ${ox},${oy}`);
          }
    expect(wrong).toEqual([]);
  });

  it('frees every cell when cleared and keeps the ground it has', () => {
    const grid = new Occupancy();
    grid.mark(pair, 0, 0, 1);
    grid.mark(corner, 30, 30, 1);
    const size = grid.size;
    grid.clear();
    expect([grid.fits(pair, 0, 0), grid.fits(corner, 30, 30), grid.size]).toEqual([true, true, size]);
  });

  it.each<[string, (grid: Occupancy) => unknown]>([
    ['a fit test past the right edge', (grid) => grid.fits(pair, edge - 1, 0)],
    ['a fit test past the top edge', (grid) => grid.fits(single, 0, -edge - 1)],
    ['a halo past the left edge', (grid) => grid.mark(single, -edge + 3, 0, 1)],
    ['a halo past the bottom edge', (grid) => grid.mark(corner, 0, edge - 5, 1)],
  ])('refuses a piece off the grid: %s', (_name, act) => {
    expect(() => act(new Occupancy())).toThrow(TOO_LARGE);
  });
});
