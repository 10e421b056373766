/**
 * A zone's outline on the world map: the boundary of the union of its rooms' squares, in outline units
 * (quarter cells), traced into closed loops and simplified.
 */
import { layoutConstants } from './layoutConstants';

const { outlineScale, outlineDilation, outlineTolerance } = layoutConstants;

// Quarter-cell coordinates of a laid-out world stay well inside ±2^15, so a pair packs into one number.
const SPAN = 65536;
const BIAS = 32768;
const pack = (x: number, y: number) => (y + BIAS) * SPAN + x + BIAS;
const unpackX = (key: number) => (key % SPAN) - BIAS;
const unpackY = (key: number) => Math.floor(key / SPAN) - BIAS;

/** Ramer-Douglas-Peucker over a run of points (flat x, y pairs); keeps both ends. */
function simplifyRun(points: readonly number[], tolerance: number): number[] {
  const count = points.length / 2;
  const keep = new Uint8Array(count);
  keep[0] = 1;
  keep[count - 1] = 1;
  const stack: [number, number][] = [[0, count - 1]];
  while (stack.length > 0) {
    const [a, b] = stack.pop() as [number, number];
    const ax = points[2 * a];
    const ay = points[2 * a + 1];
    const cx = points[2 * b] - ax;
    const cy = points[2 * b + 1] - ay;
    const chord = Math.hypot(cx, cy) || 1;
    let farthest = -1;
    let farthestDistance = tolerance;
    for (let i = a + 1; i < b; i++) {
      const px = points[2 * i] - ax;
      const py = points[2 * i + 1] - ay;
      const distance = Math.abs(cx * py - cy * px) / chord;
      if (distance > farthestDistance) {
        farthest = i;
        farthestDistance = distance;
      }
    }
    if (farthest < 0) continue;
    keep[farthest] = 1;
    stack.push([a, farthest], [farthest, b]);
  }
  const kept: number[] = [];
  for (let i = 0; i < count; i++) if (keep[i] === 1) kept.push(points[2 * i], points[2 * i + 1]);
  return kept;
}

/**
 * A closed loop (flat corners) simplified in two halves split at its middle corner, so that neither half's
 * chord is of length 0; the halves are joined without repeating their shared corners.
 */
export function simplifyLoop(loop: readonly number[], tolerance = outlineTolerance): number[] {
  const count = loop.length / 2;
  const middle = Math.floor(count / 2);
  const first = simplifyRun(loop.slice(0, 2 * middle + 2), tolerance);
  const second = simplifyRun([...loop.slice(2 * middle), loop[0], loop[1]], tolerance);
  return [...first, ...second.slice(2, -2)];
}

/** The outline of rooms at the given cells (flat x, y pairs): closed polygons in outline units. */
export function zoneOutline(cells: readonly number[]): number[][] {
  const reach = Math.round(outlineDilation * outlineScale);
  const covered = new Set<number>();
  for (let i = 0; i < cells.length; i += 2) {
    const qx = Math.round(cells[i] * outlineScale);
    const qy = Math.round(cells[i + 1] * outlineScale);
    for (let y = qy - reach; y < qy + reach; y++)
      for (let x = qx - reach; x < qx + reach; x++) covered.add(pack(x, y));
  }
  // Boundary edges, clockwise on screen (y grows downward), per covered quarter cell in row order.
  const edges = new Map<number, number[]>();
  const addEdge = (x0: number, y0: number, x1: number, y1: number) => {
    const from = pack(x0, y0);
    const list = edges.get(from);
    if (list) list.push(pack(x1, y1));
    else edges.set(from, [pack(x1, y1)]);
  };
  for (const key of [...covered].sort((a, b) => a - b)) {
    const x = unpackX(key);
    const y = unpackY(key);
    if (!covered.has(pack(x, y - 1))) addEdge(x, y, x + 1, y);
    if (!covered.has(pack(x + 1, y))) addEdge(x + 1, y, x + 1, y + 1);
    if (!covered.has(pack(x, y + 1))) addEdge(x + 1, y + 1, x, y + 1);
    if (!covered.has(pack(x - 1, y))) addEdge(x, y + 1, x, y);
  }
  const polygons: number[][] = [];
  for (const [start, list] of edges) {
    while (list.length > 0) {
      const loop: number[] = [];
      let corner = start;
      do {
        loop.push(unpackX(corner), unpackY(corner));
        const out = edges.get(corner);
        if (out === undefined || out.length === 0) break;
        corner = out.pop() as number;
      } while (corner !== start);
      if (loop.length < 8) continue;
      const simplified = simplifyLoop(loop);
      if (simplified.length >= 6) polygons.push(simplified);
    }
  }
  return polygons;
}
