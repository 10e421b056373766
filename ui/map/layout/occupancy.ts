/**
 * The occupancy grid of one layout run: how many pieces share each cell's halo, for cells −gridSize/2 to
 * gridSize/2 − 1 in both axes. Only a window around the halos marked so far holds counters (every cell
 * outside it is free), grown as pieces are marked beyond it: two small zones cost a few thousand counters,
 * and only a world spread over the whole plane takes the whole grid (32 MiB). A fit test reads only the
 * piece's own cells and marking writes only its halo, both built once per piece.
 */
import { TOO_LARGE, layoutConstants } from './layoutConstants';
import type { Piece } from './layoutPieces';

const { gridSize, haloRadius } = layoutConstants;
const half = gridSize / 2;

/**
 * Cells added beyond a halo on each side the window grows, besides half the window's span: pieces placed
 * outward one after another grow it a few times, not once each.
 */
const GROWTH_MARGIN = 64;

function requireOnGrid(x0: number, y0: number, x1: number, y1: number): void {
  if (x0 < -half || y0 < -half || x1 >= half || y1 >= half) throw new Error(TOO_LARGE);
}

export class Occupancy {
  /** Row-major counters of the window: columns x0 … x0 + width − 1, rows y0 … y0 + height − 1. */
  private counts = new Uint16Array(0);
  private x0 = 0;
  private y0 = 0;
  private width = 0;
  private height = 0;

  /** Cell index (in a piece's flat list) that blocked the last fit test; neighbouring offsets often share it. */
  private lastBlock = 0;

  /** How many counters the grid holds (two bytes each). */
  get size(): number {
    return this.counts.length;
  }

  /** Frees every cell; the window stays, as the next pass covers much the same ground. */
  clear(): void {
    this.counts.fill(0);
  }

  /** Whether none of the piece's cells, shifted by the offset, lies in another piece's halo. */
  fits(piece: Piece, ox: number, oy: number): boolean {
    const box = piece.haloBox;
    const cx0 = box.x0 + haloRadius + ox;
    const cy0 = box.y0 + haloRadius + oy;
    const cx1 = box.x1 - haloRadius + ox;
    const cy1 = box.y1 - haloRadius + oy;
    requireOnGrid(cx0, cy0, cx1, cy1);
    const { cells } = piece;
    const { counts, width, height } = this;
    const left = cx0 - this.x0;
    const top = cy0 - this.y0;
    const right = cx1 - this.x0;
    const bottom = cy1 - this.y0;
    if (right < 0 || bottom < 0 || left >= width || top >= height) return true;
    const dx = ox - this.x0;
    const dy = oy - this.y0;
    if (left >= 0 && top >= 0 && right < width && bottom < height) {
      const base = dy * width + dx;
      const first = this.lastBlock < cells.length ? this.lastBlock : 0;
      if (counts[base + cells[first + 1] * width + cells[first]] > 0) return false;
      for (let i = 0; i < cells.length; i += 2)
        if (counts[base + cells[i + 1] * width + cells[i]] > 0) {
          this.lastBlock = i;
          return false;
        }
      return true;
    }
    // Part of the piece lies beyond the window, where every cell is free.
    for (let i = 0; i < cells.length; i += 2) {
      const x = cells[i] + dx;
      const y = cells[i + 1] + dy;
      if (x >= 0 && y >= 0 && x < width && y < height && counts[y * width + x] > 0) {
        this.lastBlock = i;
        return false;
      }
    }
    return true;
  }

  /** Adds (1) or removes (−1) the piece's halo at the offset. */
  mark(piece: Piece, ox: number, oy: number, delta: 1 | -1): void {
    const box = piece.haloBox;
    requireOnGrid(box.x0 + ox, box.y0 + oy, box.x1 + ox, box.y1 + oy);
    this.cover(box.x0 + ox, box.y0 + oy, box.x1 + ox, box.y1 + oy);
    const { halo } = piece;
    const { counts, width } = this;
    const dx = ox - this.x0;
    const dy = oy - this.y0;
    for (let i = 0; i < halo.length; i += 2) counts[(halo[i + 1] + dy) * width + halo[i] + dx] += delta;
  }

  /** Grows the window, keeping its counters, until it holds the box (which lies on the grid). */
  private cover(x0: number, y0: number, x1: number, y1: number): void {
    const empty = this.counts.length === 0;
    const oldX1 = this.x0 + this.width - 1;
    const oldY1 = this.y0 + this.height - 1;
    if (!empty && x0 >= this.x0 && y0 >= this.y0 && x1 <= oldX1 && y1 <= oldY1) return;
    const marginX = GROWTH_MARGIN + (empty ? 0 : this.width >> 1);
    const marginY = GROWTH_MARGIN + (empty ? 0 : this.height >> 1);
    const nx0 = Math.max(-half, empty || x0 < this.x0 ? x0 - marginX : this.x0);
    const ny0 = Math.max(-half, empty || y0 < this.y0 ? y0 - marginY : this.y0);
    const nx1 = Math.min(half - 1, empty || x1 > oldX1 ? x1 + marginX : oldX1);
    const ny1 = Math.min(half - 1, empty || y1 > oldY1 ? y1 + marginY : oldY1);
    const width = nx1 - nx0 + 1;
    const counts = new Uint16Array(width * (ny1 - ny0 + 1));
    for (let row = 0; row < this.height; row++)
      counts.set(
        this.counts.subarray(row * this.width, (row + 1) * this.width),
        (row + this.y0 - ny0) * width + this.x0 - nx0,
      );
    this.counts = counts;
    this.x0 = nx0;
    this.y0 = ny0;
    this.width = width;
    this.height = ny1 - ny0 + 1;
  }
}
