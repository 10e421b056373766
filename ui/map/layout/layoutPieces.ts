/**
 * The parts the world layout moves about: pieces (the connected parts of each zone, on the zone's own
 * grid) and what pulls them together (springs towards the offset their exits ask for, and direction terms
 * that reward a placement where a link points the way its exit says).
 */
import { directionSteps, reverseDir } from '../../session/directions';
import { hasReturnExit } from '../routes';
import type { World, WorldRoom, WorldZone } from '../world';
import { TOO_LARGE, layoutConstants } from './layoutConstants';

/** One connected part of one zone, as its own export grid places it. */
export interface Piece {
  readonly zoneIndex: number;
  readonly zoneVnum: number;
  /** Room vnums in breadth-first order. */
  readonly rooms: readonly number[];
  /** Per room (same order): its export x and y, rounded to whole cells. */
  readonly localX: Int32Array;
  readonly localY: Int32Array;
  /** The distinct cells of its rooms as x0, y0, x1, y1, … (floors share a cell). */
  readonly cells: Int32Array;
  /** The distinct cells within the halo radius of a piece cell, as x0, y0, x1, y1, … */
  readonly halo: Int32Array;
  /** The bounding box of the halo, to tell at once whether a placement stays on the grid. */
  readonly haloBox: { readonly x0: number; readonly y0: number; readonly x1: number; readonly y1: number };
}

/** A pull of a piece towards one other piece: its wanted offset relative to that piece's offset. */
export interface Spring {
  readonly other: number;
  readonly dx: number;
  readonly dy: number;
  readonly weight: number;
}

/** A link of the piece that should point its exit's way: own room, the other piece's room, the direction. */
export interface DirectionTerm {
  readonly other: number;
  readonly ownX: number;
  readonly ownY: number;
  readonly otherX: number;
  readonly otherY: number;
  readonly dirX: number;
  readonly dirY: number;
  readonly weight: number;
}

export interface PieceGraph {
  readonly pieces: readonly Piece[];
  /** Room vnum → its piece's number. */
  readonly pieceOf: ReadonlyMap<number, number>;
  /** Room vnum → its index within its piece's lists. */
  readonly slotOf: ReadonlyMap<number, number>;
  readonly springs: readonly (readonly Spring[])[];
  readonly terms: readonly (readonly DirectionTerm[])[];
}

const isVertical = (dir: number) => dir === 4 || dir === 5;

/** Zones that never pull others next to them and never get links: 0, 2 and every shelf zone. */
export function isExcludedZone(zone: WorldZone | undefined): boolean {
  return zone === undefined || zone.vnum === 0 || zone.vnum === 2 || zone.info?.place === 'shelf';
}

/** Whether a zone takes part in the layout: hidden zones only in a builder's private world. */
export function isDrawnZone(world: World, zone: WorldZone): boolean {
  return zone.info?.place !== 'hidden' || world.showHidden;
}

function buildPiece(zone: WorldZone, rooms: readonly WorldRoom[]): Piece {
  const { haloRadius } = layoutConstants;
  const localX = new Int32Array(rooms.length);
  const localY = new Int32Array(rooms.length);
  const seen = new Set<string>();
  const cells: number[] = [];
  let x0 = Infinity;
  let y0 = Infinity;
  let x1 = -Infinity;
  let y1 = -Infinity;
  rooms.forEach((room, i) => {
    const x = Math.round(room.x);
    const y = Math.round(room.y);
    localX[i] = x;
    localY[i] = y;
    const key = `${x},${y}`;
    if (seen.has(key)) return;
    seen.add(key);
    cells.push(x, y);
    x0 = Math.min(x0, x);
    y0 = Math.min(y0, y);
    x1 = Math.max(x1, x);
    y1 = Math.max(y1, y);
  });
  // A piece wider than the grid can never be placed; its halo bitmap would only waste memory.
  if (
    x1 - x0 + 2 * haloRadius >= layoutConstants.gridSize ||
    y1 - y0 + 2 * haloRadius >= layoutConstants.gridSize
  )
    throw new Error(TOO_LARGE);
  const width = x1 - x0 + 2 * haloRadius + 1;
  const height = y1 - y0 + 2 * haloRadius + 1;
  const covered = new Uint8Array(width * height);
  const halo: number[] = [];
  for (let c = 0; c < cells.length; c += 2) {
    const cx = cells[c] - x0 + haloRadius;
    const cy = cells[c + 1] - y0 + haloRadius;
    for (let dy = -haloRadius; dy <= haloRadius; dy++)
      for (let dx = -haloRadius; dx <= haloRadius; dx++) {
        const index = (cy + dy) * width + cx + dx;
        if (covered[index] === 1) continue;
        covered[index] = 1;
        halo.push(cx + dx + x0 - haloRadius, cy + dy + y0 - haloRadius);
      }
  }
  return {
    zoneIndex: zone.index,
    zoneVnum: zone.vnum,
    rooms: rooms.map((room) => room.vnum),
    localX,
    localY,
    cells: Int32Array.from(cells),
    halo: Int32Array.from(halo),
    haloBox: { x0: x0 - haloRadius, y0: y0 - haloRadius, x1: x1 + haloRadius, y1: y1 + haloRadius },
  };
}

/** Cuts one zone into connected pieces, each grown breadth-first from its smallest unreached room. */
function zonePieces(world: World, zone: WorldZone): Piece[] {
  const rooms = world.byZone.get(zone.index) ?? [];
  const inZone = new Map(rooms.map((room) => [room.vnum, room]));
  const neighbours = new Map<number, number[]>(rooms.map((room) => [room.vnum, []]));
  for (const room of rooms)
    for (const exit of room.exits) {
      if (exit.to === room.vnum || !inZone.has(exit.to)) continue;
      neighbours.get(room.vnum)?.push(exit.to);
      neighbours.get(exit.to)?.push(room.vnum);
    }
  const reached = new Set<number>();
  const pieces: Piece[] = [];
  for (const start of [...inZone.keys()].sort((a, b) => a - b)) {
    if (reached.has(start)) continue;
    reached.add(start);
    const order = [start];
    for (let head = 0; head < order.length; head++)
      for (const next of neighbours.get(order[head]) ?? []) {
        if (reached.has(next)) continue;
        reached.add(next);
        order.push(next);
      }
    pieces.push(
      buildPiece(
        zone,
        order.map((vnum) => inZone.get(vnum) as WorldRoom),
      ),
    );
  }
  return pieces;
}

interface PieceLink {
  /** Room in the lower-numbered piece, room in the higher one, direction from the first to the second. */
  readonly a: number;
  readonly b: number;
  readonly dir: number;
  readonly weight: number;
}

/**
 * Every exit between pieces of zones that are not excluded, under its pair of pieces. A room that reaches
 * one target room by two plane directions says nothing reliable about where that room lies, so such exits
 * are not counted from its side.
 */
function pieceLinks(world: World, pieceOf: ReadonlyMap<number, number>): Map<string, PieceLink[]> {
  const links = new Map<string, PieceLink[]>();
  for (const room of world.rooms.values()) {
    const own = pieceOf.get(room.vnum);
    if (own === undefined || isExcludedZone(world.zones[room.zone])) continue;
    for (const exit of room.exits) {
      const other = pieceOf.get(exit.to);
      const target = world.rooms.get(exit.to);
      if (other === undefined || other === own || target === undefined) continue;
      if (isExcludedZone(world.zones[target.zone])) continue;
      const planeDirs = new Set(
        room.exits.filter((e) => e.to === exit.to && !isVertical(e.dir)).map((e) => e.dir),
      );
      if (planeDirs.size > 1) continue;
      const weight = hasReturnExit(world, room, exit) ? 2 : 1;
      const link =
        own < other
          ? { a: room.vnum, b: exit.to, dir: exit.dir, weight }
          : { a: exit.to, b: room.vnum, dir: reverseDir[exit.dir], weight };
      const key = own < other ? `${own}:${other}` : `${other}:${own}`;
      const list = links.get(key);
      if (list) list.push(link);
      else links.set(key, [link]);
    }
  }
  return links;
}

/** The pieces of every drawn zone with their springs and direction terms. */
export function buildPieceGraph(world: World): PieceGraph {
  const pieces: Piece[] = [];
  for (const zone of world.zones) if (isDrawnZone(world, zone)) pieces.push(...zonePieces(world, zone));
  const pieceOf = new Map<number, number>();
  const slotOf = new Map<number, number>();
  pieces.forEach((piece, number) =>
    piece.rooms.forEach((vnum, slot) => {
      pieceOf.set(vnum, number);
      slotOf.set(vnum, slot);
    }),
  );
  const springs: Spring[][] = pieces.map(() => []);
  const terms: DirectionTerm[][] = pieces.map(() => []);
  const { linkSpacing, verticalWeight } = layoutConstants;
  const local = (vnum: number): [number, number] => {
    const piece = pieces[pieceOf.get(vnum) as number];
    const slot = slotOf.get(vnum) as number;
    return [piece.localX[slot], piece.localY[slot]];
  };
  for (const links of pieceLinks(world, pieceOf).values()) {
    const u = pieceOf.get(links[0].a) as number;
    const w = pieceOf.get(links[0].b) as number;
    let sumX = 0;
    let sumY = 0;
    let weight = 0;
    let planeLinks = 0;
    for (const link of links) {
      const [ax, ay] = local(link.a);
      const [bx, by] = local(link.b);
      const step = directionSteps[link.dir];
      sumX += ax + linkSpacing * step.x - bx;
      sumY += ay + linkSpacing * step.y - by;
      weight = Math.max(weight, link.weight * (isVertical(link.dir) ? verticalWeight : 1));
      if (!isVertical(link.dir)) planeLinks += 1;
    }
    const dx = sumX / links.length;
    const dy = sumY / links.length;
    springs[w].push({ other: u, dx, dy, weight });
    springs[u].push({ other: w, dx: -dx, dy: -dy, weight });
    for (const link of links) {
      if (isVertical(link.dir)) continue;
      const [ax, ay] = local(link.a);
      const [bx, by] = local(link.b);
      const step = directionSteps[link.dir];
      const share = weight / planeLinks;
      terms[u].push({
        other: w,
        ownX: ax,
        ownY: ay,
        otherX: bx,
        otherY: by,
        dirX: step.x,
        dirY: step.y,
        weight: share,
      });
      terms[w].push({
        other: u,
        ownX: bx,
        ownY: by,
        otherX: ax,
        otherY: ay,
        dirX: -step.x,
        dirY: -step.y,
        weight: share,
      });
    }
  }
  return { pieces, pieceOf, slotOf, springs, terms };
}
