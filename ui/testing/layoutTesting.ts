/** Worlds for layout tests, written zone by zone or generated from a seed, and a layout's exact text. */
import { parseWorld, type World } from '../map/world';
import type { WorldLayout } from '../map/layout/worldLayoutTypes';

export interface TestZone {
  readonly vnum: number;
  readonly place?: 'shelf' | 'hidden';
  readonly position?: readonly [number, number];
}

/** [vnum, zone index, x, y, exits as [dir, to]] */
export type TestLayoutRoom = readonly [
  number,
  number,
  number,
  number,
  readonly (readonly [number, number])[],
];

export function layoutTestWorld(
  zones: readonly TestZone[],
  rooms: readonly TestLayoutRoom[],
  showHidden = false,
): World {
  return parseWorld(
    {
      zones: zones.map(({ vnum, place, position }) => ({
        vnum,
        name: `Zone ${vnum}`,
        info: { ...(place && { place }), ...(position && { position }) },
      })),
      rooms: rooms.map(([vnum, zone, x, y, exits]) => [
        vnum,
        `Room ${vnum}`,
        zone,
        0,
        [],
        x,
        y,
        0,
        exits.map(([dir, to]) => [dir, to]),
        0,
        false,
      ]),
    },
    1,
    showHidden,
  );
}

/** A small deterministic generator of numbers in [0, 1). */
function seeded(seed: number): () => number {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const EAST = 1;
const WEST = 3;
const SOUTH = 2;
const NORTH = 0;
const reverse = [2, 3, 0, 1, 5, 4, 8, 9, 6, 7];

/**
 * A random world: zones of small grids (some with a room cut off, some upper floors), vnums from 0
 * (so zones 0, 2 and 30 occur), every few a shelf zone, joined by random exits in random directions,
 * some one-way.
 */
export function generatedLayoutWorld(seed: number, zoneCount: number): World {
  const random = seeded(seed);
  const pick = (n: number) => Math.floor(random() * n);
  const zones: TestZone[] = [];
  const rooms: [number, number, number, number, [number, number][]][] = [];
  for (let z = 0; z < zoneCount; z++) {
    zones.push({ vnum: z, ...(z % 7 === 5 && { place: 'shelf' as const }) });
    const width = 1 + pick(5);
    const height = 1 + pick(4);
    const base = z * 100;
    const x0 = pick(20) - 10;
    const y0 = pick(20) - 10;
    for (let y = 0; y < height; y++)
      for (let x = 0; x < width; x++) {
        const exits: [number, number][] = [];
        if (x + 1 < width) exits.push([EAST, base + y * width + x + 1]);
        if (x > 0) exits.push([WEST, base + y * width + x - 1]);
        if (y + 1 < height) exits.push([SOUTH, base + (y + 1) * width + x]);
        if (y > 0) exits.push([NORTH, base + (y - 1) * width + x]);
        rooms.push([base + y * width + x, z, x0 + x, y0 + y, exits]);
      }
    // A room of its own, away from the grid: a stray.
    if (random() < 0.3) rooms.push([base + 99, z, x0 + width + 3, y0, []]);
  }
  for (let link = 0; link < zoneCount * 1.5; link++) {
    const from = rooms[pick(rooms.length)];
    const to = rooms[pick(rooms.length)];
    if (from[1] === to[1]) continue;
    const dir = pick(10);
    from[4].push([dir, to[0]]);
    if (random() < 0.7) to[4].push([reverse[dir], from[0]]);
  }
  return layoutTestWorld(zones, rooms);
}

/** The layout as exact text (maps as lists of entries): equal texts mean equal layouts. */
export function layoutText(layout: WorldLayout): string {
  return JSON.stringify(layout, (_key, value: unknown) => (value instanceof Map ? [...value] : value));
}
