/**
 * The whole world on one plane (`layoutWorld`): every zone's pieces placed so that zones joined by exits
 * lie next to each other in the direction of those exits, never overlap, and zones that cannot be reached
 * on foot are set apart in rows below. The result depends on nothing but the world, so the worker and the
 * window's thread give the same layout.
 */
import { directionSteps } from '../../session/directions';
import type { World } from '../world';
import { NOTHING_TO_LAY_OUT, layoutConstants } from './layoutConstants';
import { buildPieceGraph, isExcludedZone, type PieceGraph } from './layoutPieces';
import { placePieces, type Placement } from './placement';
import type { LayoutBox, LayoutLink, LayoutZone, WorldLayout, ZonePosition } from './worldLayoutTypes';
import { zoneOutline } from './zoneOutline';

export { NO_ROOM, NOT_LAID_OUT, NOTHING_TO_LAY_OUT, TOO_LARGE } from './layoutConstants';

/** The largest piece of the root zone, or of all pieces when the root zone has none (first on ties). */
function chooseRoot(graph: PieceGraph): number {
  const largest = (accept: (p: number) => boolean) => {
    let best = -1;
    graph.pieces.forEach((piece, p) => {
      if (accept(p) && (best < 0 || piece.rooms.length > graph.pieces[best].rooms.length)) best = p;
    });
    return best;
  };
  const root = largest((p) => graph.pieces[p].zoneVnum === layoutConstants.rootZone);
  return root >= 0 ? root : largest(() => true);
}

/**
 * The pieces to place. A stray (fewer than 3 rooms, no springs) is noise beside a zone's real piece, and
 * many strays in one zone are leftovers rather than places, so both are left out; a zone of one or two
 * small parts keeps them.
 */
function includedPieces(graph: PieceGraph, root: number): Uint8Array {
  const { pieces, springs } = graph;
  const isStray = (p: number) => p !== root && pieces[p].rooms.length < 3 && springs[p].length === 0;
  const strays = new Map<number, number>();
  const hasLarge = new Set<number>();
  pieces.forEach((piece, p) => {
    if (piece.rooms.length >= 3) hasLarge.add(piece.zoneIndex);
    if (isStray(p)) strays.set(piece.zoneIndex, (strays.get(piece.zoneIndex) ?? 0) + 1);
  });
  return Uint8Array.from(pieces, (piece, p) =>
    isStray(p) && (hasLarge.has(piece.zoneIndex) || (strays.get(piece.zoneIndex) ?? 0) > 3) ? 0 : 1,
  );
}

/** The box around some room positions, or null when there are none. */
function boxOf(positions: Iterable<readonly [number, number]>): LayoutBox | null {
  let x0 = Infinity;
  let y0 = Infinity;
  let x1 = -Infinity;
  let y1 = -Infinity;
  for (const [x, y] of positions) {
    x0 = Math.min(x0, x);
    y0 = Math.min(y0, y);
    x1 = Math.max(x1, x);
    y1 = Math.max(y1, y);
  }
  return x0 === Infinity ? null : { x0, y0, x1, y1 };
}

function layoutZones(
  world: World,
  graph: PieceGraph,
  placement: Placement,
  rooms: ReadonlyMap<number, readonly [number, number]>,
) {
  const zones = new Map<number, LayoutZone>();
  const byZone = new Map<number, number[]>();
  graph.pieces.forEach((piece, p) => {
    if (placement.placed[p] === 0) return;
    const list = byZone.get(piece.zoneIndex);
    if (list) list.push(p);
    else byZone.set(piece.zoneIndex, [p]);
  });
  for (const zone of world.zones) {
    const placed = byZone.get(zone.index);
    if (placed === undefined) continue;
    const main = placed.reduce((best, p) =>
      graph.pieces[p].rooms.length > graph.pieces[best].rooms.length ? p : best,
    );
    const { cells } = graph.pieces[main];
    let sumX = 0;
    let sumY = 0;
    for (let i = 0; i < cells.length; i += 2) {
      sumX += cells[i];
      sumY += cells[i + 1];
    }
    const cellCount = cells.length / 2;
    const roomCells: number[] = [];
    for (const p of placed)
      for (const vnum of graph.pieces[p].rooms) {
        const [x, y] = rooms.get(vnum) as readonly [number, number];
        roomCells.push(x, y);
      }
    zones.set(zone.vnum, {
      vnum: zone.vnum,
      x: sumX / cellCount + placement.offX[main],
      y: sumY / cellCount + placement.offY[main],
      outline: zoneOutline(roomCells),
      linked: placement.unlinked[main] === 0,
    });
  }
  return zones;
}

/** Whether a link from `from` to `to` by `dir` is short and points the way its exit says. */
function pointsItsWay(from: readonly [number, number], to: readonly [number, number], dir: number): boolean {
  const vx = to[0] - from[0];
  const vy = to[1] - from[1];
  const length = Math.hypot(vx, vy);
  if (length > layoutConstants.trueLinkLength) return false;
  const step = directionSteps[dir];
  if (step.x === 0 && step.y === 0) return true;
  const scale = length * Math.hypot(step.x, step.y);
  return scale > 0 && (vx * step.x + vy * step.y) / scale > layoutConstants.directionCosine;
}

function layoutLinks(
  world: World,
  rooms: ReadonlyMap<number, readonly [number, number]>,
  zones: ReadonlyMap<number, LayoutZone>,
): LayoutLink[] {
  const links: LayoutLink[] = [];
  const taken = new Set<string>();
  const drawnLinked = (index: number) => {
    const zone = world.zones[index];
    return !isExcludedZone(zone) && zones.get(zone.vnum)?.linked === true;
  };
  for (const [vnum, position] of rooms) {
    const room = world.rooms.get(vnum);
    if (room === undefined || !drawnLinked(room.zone)) continue;
    for (const exit of room.exits) {
      const target = world.rooms.get(exit.to);
      const targetPosition = rooms.get(exit.to);
      if (target === undefined || targetPosition === undefined || target.zone === room.zone) continue;
      if (!drawnLinked(target.zone)) continue;
      const pair = vnum < exit.to ? `${vnum}:${exit.to}` : `${exit.to}:${vnum}`;
      if (taken.has(pair)) continue;
      taken.add(pair);
      links.push({
        from: vnum,
        to: exit.to,
        fromZone: world.zones[room.zone].vnum,
        toZone: world.zones[target.zone].vnum,
        true: pointsItsWay(position, targetPosition, exit.dir),
      });
    }
  }
  return links;
}

/**
 * Lays out every drawn zone of the world. Fails with `TOO_LARGE` when a piece would leave the occupancy
 * grid, `NO_ROOM` when a piece finds no free place, and `NOTHING_TO_LAY_OUT` for a world without rooms.
 * `search.maxRings` narrows the search for a free place (the same failure on a smaller world).
 */
export function layoutWorld(world: World, search: { readonly maxRings?: number } = {}): WorldLayout {
  const graph = buildPieceGraph(world);
  if (graph.pieces.length === 0) throw new Error(NOTHING_TO_LAY_OUT);
  const root = chooseRoot(graph);
  const placement = placePieces({ graph, root, included: includedPieces(graph, root), ...search });
  const rooms = new Map<number, readonly [number, number]>();
  const shelfRooms: (readonly [number, number])[] = [];
  for (const vnum of world.rooms.keys()) {
    const p = graph.pieceOf.get(vnum);
    if (p === undefined || placement.placed[p] === 0) continue;
    const piece = graph.pieces[p];
    const slot = graph.slotOf.get(vnum) as number;
    const position = [
      piece.localX[slot] + placement.offX[p],
      piece.localY[slot] + placement.offY[p],
    ] as const;
    rooms.set(vnum, position);
    if (placement.unlinked[p] === 1) shelfRooms.push(position);
  }
  const zones = layoutZones(world, graph, placement, rooms);
  const layout: WorldLayout = {
    rooms,
    zones,
    links: layoutLinks(world, rooms, zones),
    shelf: boxOf(shelfRooms),
    bounds: boxOf(rooms.values()) as LayoutBox,
    outlineScale: layoutConstants.outlineScale,
  };
  const fixed: ZonePosition[] = [];
  for (const zone of world.zones)
    if (zone.info?.position)
      fixed.push({ zone: zone.vnum, x: zone.info.position[0], y: zone.info.position[1] });
  return fixed.length > 0 ? applyZonePositions(world, layout, fixed) : layout;
}

/** The vnum of the zone a room belongs to, or undefined for a room the world does not have. */
function zoneVnumOf(world: World, room: number): number | undefined {
  const found = world.rooms.get(room);
  return found === undefined ? undefined : world.zones[found.zone]?.vnum;
}

/**
 * A copy of the layout with each listed zone moved so that its centre lies at (x, y), its rooms and outline
 * with it. Positions that are not finite numbers, or name a zone the layout does not have, are passed over;
 * links and the shelf stay as they are.
 */
export function applyZonePositions(
  world: World,
  layout: WorldLayout,
  positions: readonly ZonePosition[],
): WorldLayout {
  const zones = new Map(layout.zones);
  const shifts = new Map<number, readonly [number, number]>();
  for (const { zone, x, y } of positions) {
    const entry = zones.get(zone);
    if (entry === undefined || !Number.isFinite(x) || !Number.isFinite(y)) continue;
    const dx = x - entry.x;
    const dy = y - entry.y;
    const ox = dx * layout.outlineScale;
    const oy = dy * layout.outlineScale;
    zones.set(zone, {
      ...entry,
      x,
      y,
      outline: entry.outline.map((polygon) => polygon.map((value, i) => value + (i % 2 === 0 ? ox : oy))),
    });
    const previous = shifts.get(zone);
    shifts.set(zone, previous ? [previous[0] + dx, previous[1] + dy] : [dx, dy]);
  }
  const rooms = new Map<number, readonly [number, number]>();
  for (const [vnum, [x, y]] of layout.rooms) {
    const zone = zoneVnumOf(world, vnum);
    const shift = zone === undefined ? undefined : shifts.get(zone);
    rooms.set(vnum, shift ? [x + shift[0], y + shift[1]] : [x, y]);
  }
  return { ...layout, rooms, zones, bounds: boxOf(rooms.values()) ?? layout.bounds };
}

/**
 * A copy of the layout without the given zones, their rooms and every link that touches them; the bounds
 * are those of the remaining rooms ({0, 0, 1, 1} when none remain).
 */
export function dropLayoutZones(
  world: World,
  layout: WorldLayout,
  dropped: ReadonlySet<number>,
): WorldLayout {
  const rooms = new Map<number, readonly [number, number]>();
  for (const [vnum, position] of layout.rooms) {
    const zone = zoneVnumOf(world, vnum);
    if (zone === undefined || !dropped.has(zone)) rooms.set(vnum, position);
  }
  return {
    ...layout,
    rooms,
    zones: new Map([...layout.zones].filter(([vnum]) => !dropped.has(vnum))),
    links: layout.links.filter((link) => !dropped.has(link.fromZone) && !dropped.has(link.toZone)),
    bounds: boxOf(rooms.values()) ?? { x0: 0, y0: 0, x1: 1, y1: 1 },
  };
}
