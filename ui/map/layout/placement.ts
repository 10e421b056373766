/**
 * Where each piece goes: two placement passes over one occupancy grid, the second guided by a relaxed
 * spring system, keeping whichever points more links the way their exits say.
 */
import { NO_ROOM, layoutConstants } from './layoutConstants';
import type { PieceGraph } from './layoutPieces';
import { Occupancy } from './occupancy';

const { directionCosine, rowSpacing } = layoutConstants;

/** The offsets of one placement: which pieces are placed, where, in what order, and which are set apart. */
export interface Placement {
  readonly offX: Int32Array;
  readonly offY: Int32Array;
  readonly placed: Uint8Array;
  readonly unlinked: Uint8Array;
  /** Piece numbers in the order they were placed. */
  readonly order: readonly number[];
  /** The sum of every placed piece's direction score. */
  readonly score: number;
}

/** One run's shared state: the graph, which pieces take part, the root and the grid. */
export interface PlacementRun {
  readonly graph: PieceGraph;
  /** 1 for the pieces to place (strays that are left out have 0). */
  readonly included: Uint8Array;
  readonly root: number;
  /** How many rings around its wanted place a piece searches for a free one; `maxRings` unless given. */
  readonly maxRings?: number;
}

const TERM_FIELDS = 6;

/**
 * The summed weight of the active terms (see `activeTerms`) whose vector from offset (ox, oy) makes an
 * angle with their direction whose cosine is above the threshold.
 */
function scoreAt(active: Float64Array, ox: number, oy: number): number {
  let total = 0;
  for (let i = 0; i < active.length; i += TERM_FIELDS) {
    const vx = active[i] - ox;
    const vy = active[i + 1] - oy;
    const length = Math.sqrt(vx * vx + vy * vy) * active[i + 4];
    if (length > 0 && (vx * active[i + 2] + vy * active[i + 3]) / length > directionCosine)
      total += active[i + 5];
  }
  return total;
}

class Pass {
  readonly offX: Int32Array;
  readonly offY: Int32Array;
  readonly placed: Uint8Array;
  readonly unlinked: Uint8Array;
  readonly order: number[] = [];
  /** Per piece, the summed weight of its springs to placed pieces. */
  private readonly attraction: Float64Array;
  private readonly graph: PieceGraph;

  constructor(
    private readonly run: PlacementRun,
    private readonly grid: Occupancy,
  ) {
    this.graph = run.graph;
    const count = this.graph.pieces.length;
    this.offX = new Int32Array(count);
    this.offY = new Int32Array(count);
    this.placed = new Uint8Array(count);
    this.unlinked = new Uint8Array(count);
    this.attraction = new Float64Array(count);
  }

  /**
   * The piece's direction terms whose other piece is placed, as flat groups of (target x, target y,
   * direction x, direction y, direction length, weight), where the target is the other room's place
   * minus the own room's local position: the vector of a term at offset (ox, oy) is target − offset.
   */
  private activeTerms(p: number): Float64Array {
    const terms = this.graph.terms[p].filter((term) => this.placed[term.other] === 1);
    const active = new Float64Array(terms.length * TERM_FIELDS);
    terms.forEach((term, i) => {
      active.set(
        [
          term.otherX + this.offX[term.other] - term.ownX,
          term.otherY + this.offY[term.other] - term.ownY,
          term.dirX,
          term.dirY,
          Math.sqrt(term.dirX * term.dirX + term.dirY * term.dirY),
          term.weight,
        ],
        i * TERM_FIELDS,
      );
    });
    return active;
  }

  /** The summed weight of the piece's direction terms that point their way from this offset. */
  score(p: number, ox: number, oy: number): number {
    return scoreAt(this.activeTerms(p), ox, oy);
  }

  /** The rounded weighted mean of where the piece's placed partners want it, or null without one. */
  wanted(p: number): [number, number] | null {
    let sumX = 0;
    let sumY = 0;
    let weight = 0;
    for (const spring of this.graph.springs[p]) {
      if (this.placed[spring.other] === 0) continue;
      sumX += spring.weight * (this.offX[spring.other] + spring.dx);
      sumY += spring.weight * (this.offY[spring.other] + spring.dy);
      weight += spring.weight;
    }
    return weight > 0 ? [Math.round(sumX / weight), Math.round(sumY / weight)] : null;
  }

  private put(p: number, x: number, y: number): void {
    this.grid.mark(this.graph.pieces[p], x, y, 1);
    this.offX[p] = x;
    this.offY[p] = y;
  }

  private place(p: number, x: number, y: number): void {
    this.put(p, x, y);
    this.placed[p] = 1;
    this.order.push(p);
    for (const spring of this.graph.springs[p]) this.attraction[spring.other] += spring.weight;
  }

  /**
   * The best fitting offset within the rings around (px, py): the highest direction score, then the
   * nearest, then the first visited; the search ends `extra` rings after the first ring with a fit.
   */
  ringSearch(p: number, px: number, py: number, extra: number): [number, number] {
    const piece = this.graph.pieces[p];
    const active = this.activeTerms(p);
    // The score every term would give; once the best point has it, only a nearer point could win.
    let reachable = 0;
    for (let i = TERM_FIELDS - 1; i < active.length; i += TERM_FIELDS) reachable += active[i];
    let found = false;
    let bestX = 0;
    let bestY = 0;
    let bestScore = 0;
    let bestDistance = 0;
    const consider = (x: number, y: number) => {
      const distance = (x - px) ** 2 + (y - py) ** 2;
      if (found && bestScore === reachable && distance >= bestDistance) return;
      if (!this.grid.fits(piece, x, y)) return;
      const score = scoreAt(active, x, y);
      if (found && (score < bestScore || (score === bestScore && distance >= bestDistance))) return;
      found = true;
      bestX = x;
      bestY = y;
      bestScore = score;
      bestDistance = distance;
    };
    let firstRing = -1;
    const maxRings = this.run.maxRings ?? layoutConstants.maxRings;
    for (let r = 0; r < maxRings && (firstRing < 0 || r <= firstRing + extra); r++) {
      // Every point of ring r is at least r away: none can beat a best point that scores all it can.
      if (found && bestScore === reachable && r * r >= bestDistance) break;
      if (r === 0) consider(px, py);
      for (let i = -r; i <= r && r > 0; i++) {
        consider(px + i, py - r);
        consider(px + i, py + r);
      }
      for (let i = -r + 1; i <= r - 1; i++) {
        consider(px - r, py + i);
        consider(px + r, py + i);
      }
      if (found && firstRing < 0) firstRing = r;
    }
    if (!found) throw new Error(NO_ROOM);
    return [bestX, bestY];
  }

  private searchAndPlace(p: number, x: number, y: number): void {
    const [bx, by] = this.ringSearch(p, x, y, layoutConstants.extraRings);
    this.place(p, bx, by);
  }

  /** Places every included piece: the root, then linked pieces, zone mates, and rows of the rest. */
  placeAll(hints: { readonly x: Float64Array; readonly y: Float64Array } | null): void {
    const { pieces, springs } = this.graph;
    const { included, root } = this.run;
    this.searchAndPlace(root, 0, 0);
    let remaining = 0;
    for (let p = 0; p < pieces.length; p++) if (included[p] === 1 && p !== root) remaining += 1;
    let row: { x: number; y: number; height: number; x0: number; x1: number } | undefined;
    for (; remaining > 0; remaining--) {
      const linked = this.nextLinked();
      if (linked >= 0) {
        const point = hints
          ? ([Math.round(hints.x[linked]), Math.round(hints.y[linked])] as const)
          : (this.wanted(linked) as [number, number]);
        this.searchAndPlace(linked, point[0], point[1]);
        if (
          springs[linked].some(
            (spring) => this.placed[spring.other] === 1 && this.unlinked[spring.other] === 1,
          )
        )
          this.unlinked[linked] = 1;
        continue;
      }
      const mate = this.nextZoneMate();
      if (mate >= 0) {
        const zone = pieces[mate].zoneIndex;
        let sumX = 0;
        let sumY = 0;
        let count = 0;
        let unlinked = false;
        for (const q of this.order) {
          if (pieces[q].zoneIndex !== zone) continue;
          const { cells } = pieces[q];
          for (let i = 0; i < cells.length; i += 2) {
            sumX += cells[i] + this.offX[q];
            sumY += cells[i + 1] + this.offY[q];
          }
          count += cells.length / 2;
          unlinked ||= this.unlinked[q] === 1;
        }
        this.searchAndPlace(mate, Math.round(sumX / count), Math.round(sumY / count));
        if (unlinked) this.unlinked[mate] = 1;
        continue;
      }
      row ??= this.startRows();
      const p = this.largestRemaining(() => true);
      const piece = pieces[p];
      // The largest local coordinates, not the extents: a piece drawn far from its own origin takes
      // that room in the row as well. Every piece has at least one cell.
      let width = -Infinity;
      let height = -Infinity;
      for (let i = 0; i < piece.cells.length; i += 2) {
        width = Math.max(width, piece.cells[i] + 1);
        height = Math.max(height, piece.cells[i + 1] + 1);
      }
      if (row.x > row.x0 && row.x + width > row.x1) {
        row.x = row.x0;
        row.y += row.height + rowSpacing;
        row.height = 0;
      }
      this.searchAndPlace(p, row.x, row.y);
      this.unlinked[p] = 1;
      row.x += width + rowSpacing;
      row.height = Math.max(row.height, height);
    }
  }

  private isRemaining(p: number): boolean {
    return this.run.included[p] === 1 && this.placed[p] === 0;
  }

  /** The remaining piece pulled hardest by placed ones (more rooms, then piece order, on ties); or −1. */
  private nextLinked(): number {
    const { pieces } = this.graph;
    let best = -1;
    for (let p = 0; p < pieces.length; p++) {
      if (!this.isRemaining(p) || this.attraction[p] <= 0) continue;
      if (
        best < 0 ||
        this.attraction[p] > this.attraction[best] ||
        (this.attraction[p] === this.attraction[best] && pieces[p].rooms.length > pieces[best].rooms.length)
      )
        best = p;
    }
    return best;
  }

  /** The largest remaining piece of the pieces accepted by `accept` (piece order on ties), or −1. */
  private largestRemaining(accept: (p: number) => boolean): number {
    const { pieces } = this.graph;
    let best = -1;
    for (let p = 0; p < pieces.length; p++)
      if (
        this.isRemaining(p) &&
        accept(p) &&
        (best < 0 || pieces[p].rooms.length > pieces[best].rooms.length)
      )
        best = p;
    return best;
  }

  private nextZoneMate(): number {
    const placedZones = new Set(this.order.map((q) => this.graph.pieces[q].zoneIndex));
    return this.largestRemaining((p) => placedZones.has(this.graph.pieces[p].zoneIndex));
  }

  /** The row cursor below everything placed so far, halos included. */
  private startRows(): { x: number; y: number; height: number; x0: number; x1: number } {
    let x0 = Infinity;
    let x1 = -Infinity;
    let y1 = -Infinity;
    for (const q of this.order) {
      const box = this.graph.pieces[q].haloBox;
      x0 = Math.min(x0, box.x0 + this.offX[q]);
      x1 = Math.max(x1, box.x1 + this.offX[q]);
      y1 = Math.max(y1, box.y1 + this.offY[q]);
    }
    return { x: x0, y: y1 + rowSpacing, height: 0, x0, x1 };
  }

  /**
   * Moves each piece with direction terms (largest first) to the best spot near where its partners want
   * it, unless that scores lower than where it was, until a round moves nothing.
   */
  refine(): void {
    const { pieces, terms } = this.graph;
    const movable = this.order
      .filter((p) => p !== this.run.root && terms[p].length > 0)
      .sort((a, b) => pieces[b].rooms.length - pieces[a].rooms.length || a - b);
    for (let round = 0; round < layoutConstants.refinementRounds; round++) {
      let moves = 0;
      for (const p of movable) {
        const oldX = this.offX[p];
        const oldY = this.offY[p];
        const oldScore = this.score(p, oldX, oldY);
        this.grid.mark(pieces[p], oldX, oldY, -1);
        const [wx, wy] = this.wanted(p) ?? [oldX, oldY];
        const [x, y] = this.ringSearch(p, wx, wy, layoutConstants.refinementExtraRings);
        if (this.score(p, x, y) < oldScore) this.put(p, oldX, oldY);
        else {
          this.put(p, x, y);
          if (x !== oldX || y !== oldY) moves += 1;
        }
      }
      if (moves === 0) break;
    }
  }

  total(): number {
    let total = 0;
    for (const p of this.order) total += this.score(p, this.offX[p], this.offY[p]);
    return total;
  }
}

/**
 * Offsets that fold the first pass's placement into the springs' balance: each piece (not the root) moves
 * to the weighted mean of where its partners want it, sweep after sweep, using partners' latest values.
 */
function relax(run: PlacementRun, first: Placement): { x: Float64Array; y: Float64Array } {
  const x = Float64Array.from(first.offX);
  const y = Float64Array.from(first.offY);
  const { springs } = run.graph;
  for (let sweep = 0; sweep < layoutConstants.relaxationSweeps; sweep++)
    for (const p of first.order) {
      if (p === run.root || springs[p].length === 0) continue;
      let sumX = 0;
      let sumY = 0;
      let weight = 0;
      for (const spring of springs[p]) {
        sumX += spring.weight * (x[spring.other] + spring.dx);
        sumY += spring.weight * (y[spring.other] + spring.dy);
        weight += spring.weight;
      }
      x[p] = sumX / weight;
      y[p] = sumY / weight;
    }
  return { x, y };
}

/** Places every included piece: a first pass, then a pass from relaxed hints when it scores no lower. */
export function placePieces(run: PlacementRun): Placement {
  const grid = new Occupancy();
  const runPass = (hints: { readonly x: Float64Array; readonly y: Float64Array } | null): Placement => {
    grid.clear();
    const pass = new Pass(run, grid);
    pass.placeAll(hints);
    pass.refine();
    return {
      offX: pass.offX,
      offY: pass.offY,
      placed: pass.placed,
      unlinked: pass.unlinked,
      order: pass.order,
      score: pass.total(),
    };
  };
  const first = runPass(null);
  const second = runPass(relax(run, first));
  return second.score < first.score ? first : second;
}
