// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { answerLayoutRequest } from './layoutRequest';
import { layoutWorldInWorker } from './layoutInWorker';
import { buildPieceGraph } from './layoutPieces';
import {
  generatedLayoutWorld,
  layoutTestWorld,
  layoutText,
  type TestLayoutRoom,
  type TestZone,
} from '../../testing/layoutTesting';
import {
  applyZonePositions,
  dropLayoutZones,
  layoutWorld,
  NO_ROOM,
  NOTHING_TO_LAY_OUT,
  TOO_LARGE,
} from './worldLayout';
import { simplifyLoop, zoneOutline } from './zoneOutline';

const N = 0;
const E = 1;
const S = 2;

/** A row of rooms from (x, y) eastward, joined both ways; vnums from `first`. */
function row(first: number, zone: number, x: number, y: number, length: number): TestLayoutRoom[] {
  return Array.from({ length }, (_, i) => {
    const exits: [number, number][] = [];
    if (i > 0) exits.push([3, first + i - 1]);
    if (i + 1 < length) exits.push([E, first + i + 1]);
    return [first + i, zone, x + i, y, exits] as const;
  });
}

const withExit = (room: TestLayoutRoom, ...exits: [number, number][]): TestLayoutRoom => [
  room[0],
  room[1],
  room[2],
  room[3],
  [...room[4], ...exits],
];

// The search that finds no room visits 500 rings, and the generated worlds run the layout three times each:
// seconds on a busy two-core machine, so these cases get more time than a page test usually needs.
const layoutTime = { timeout: 30_000 };

describe('layoutWorld on hand-made worlds', layoutTime, () => {
  it('keeps a world of only zone 30 at its own export coordinates', () => {
    const layout = layoutWorld(layoutTestWorld([{ vnum: 30 }], row(3000, 0, 7, -3, 4)));
    expect([...layout.rooms]).toEqual([
      [3000, [7, -3]],
      [3001, [8, -3]],
      [3002, [9, -3]],
      [3003, [10, -3]],
    ]);
    expect(layout.zones.get(30)).toMatchObject({ x: 8.5, y: -3, linked: true });
    expect(layout.bounds).toEqual({ x0: 7, y0: -3, x1: 10, y1: -3 });
    expect(layout.shelf).toBeNull();
    expect(layout.outlineScale).toBe(4);
  });

  it.each<[string, TestLayoutRoom[], number[]]>([
    [
      'two unconnected rooms stay',
      [...row(3000, 0, 0, 0, 3), [3100, 1, 0, 0, []], [3101, 1, 5, 5, []]],
      [3100, 3101],
    ],
    [
      'a stray beside a big piece goes',
      [...row(3000, 0, 0, 0, 3), ...row(3100, 1, 0, 0, 3), [3110, 1, 9, 9, []]],
      [3100, 3101, 3102],
    ],
    [
      'five single-room strays go',
      [...row(3000, 0, 0, 0, 3), ...[0, 1, 2, 3, 4].map((i): TestLayoutRoom => [3100 + i, 1, i * 3, 0, []])],
      [],
    ],
  ])('strays: %s', (_name, rooms, zoneRooms) => {
    const layout = layoutWorld(layoutTestWorld([{ vnum: 30 }, { vnum: 31 }], rooms));
    expect([...layout.rooms.keys()].filter((vnum) => vnum >= 3100)).toEqual(zoneRooms);
  });

  it.each<[string, TestZone]>([
    ['zone 0', { vnum: 0 }],
    ['zone 2', { vnum: 2 }],
    ['a shelf zone', { vnum: 40, place: 'shelf' }],
  ])('%s pulls nothing next to it, gets no links and lies in the rows below', (_name, zone) => {
    const rooms = [withExit(row(3000, 0, 0, 0, 3)[2], [E, 100]), ...row(3000, 0, 0, 0, 3).slice(0, 2)];
    const excluded = row(100, 1, 0, 0, 3).map((room, i) => (i === 0 ? withExit(room, [3, 3002]) : room));
    const layout = layoutWorld(layoutTestWorld([{ vnum: 30 }, zone], [...rooms, ...excluded]));
    expect(layout.links).toEqual([]);
    expect(layout.zones.get(zone.vnum)?.linked).toBe(false);
    expect(layout.zones.get(30)?.linked).toBe(true);
    // The rows start below everything placed, halos included.
    expect(layout.shelf?.y0).toBeGreaterThanOrEqual(0 + 4 + 6);
    expect(layout.shelf).toEqual({
      x0: layout.rooms.get(100)?.[0],
      y0: layout.rooms.get(100)?.[1],
      x1: layout.rooms.get(102)?.[0],
      y1: layout.rooms.get(102)?.[1],
    });
  });

  it.each<[string, boolean, boolean]>([
    ['the target leads back by a single exit: its exit still counts', true, true],
    ['no exit leads back: nothing pulls the zone', false, false],
  ])(
    'a room reaching one room by two plane directions gives no link from its side: %s',
    (_name, back, linked) => {
      const home = withExit(row(3000, 0, 0, 0, 3)[2], [N, 3100], [E, 3100]);
      const other = row(3100, 1, 0, 0, 3).map((room, i) =>
        i === 0 && back ? withExit(room, [S, 3002]) : room,
      );
      const layout = layoutWorld(
        layoutTestWorld([{ vnum: 30 }, { vnum: 31 }], [...row(3000, 0, 0, 0, 3).slice(0, 2), home, ...other]),
      );
      expect(layout.zones.get(31)?.linked).toBe(linked);
      if (linked) {
        // Pulled 5 cells south of the room it leads back to.
        expect(layout.rooms.get(3100)).toEqual([2, -5]);
      }
    },
  );

  it('centres a zone with a fixed position exactly there and keeps its links as computed', () => {
    const rooms = [
      ...row(3000, 0, 0, 0, 3).slice(0, 2),
      withExit(row(3000, 0, 0, 0, 3)[2], [E, 3100]),
      ...row(3100, 1, 0, 0, 3).map((room, i) => (i === 0 ? withExit(room, [3, 3002]) : room)),
    ];
    const free = layoutWorld(layoutTestWorld([{ vnum: 30 }, { vnum: 31 }], rooms));
    const fixed = layoutWorld(layoutTestWorld([{ vnum: 30 }, { vnum: 31, position: [100, 50] }], rooms));
    expect(fixed.zones.get(31)).toMatchObject({ x: 100, y: 50 });
    const shift = 100 - (free.zones.get(31)?.x ?? 0);
    expect(fixed.rooms.get(3101)?.[0]).toBe((free.rooms.get(3101)?.[0] ?? 0) + shift);
    expect(fixed.zones.get(31)?.outline[0][0]).toBe((free.zones.get(31)?.outline[0][0] ?? 0) + shift * 4);
    expect(free.links).toEqual([{ from: 3002, to: 3100, fromZone: 30, toZone: 31, true: true }]);
    expect(fixed.links).toEqual(free.links);
    expect(fixed.bounds.x1).toBe(101);
  });

  it.each([
    [false, [30]],
    [true, [30, 31]],
  ])('lays out hidden zones only for a private world (private: %s)', (showHidden, zones) => {
    const world = layoutTestWorld(
      [{ vnum: 30 }, { vnum: 31, place: 'hidden' }],
      [...row(3000, 0, 0, 0, 3), ...row(3100, 1, 0, 0, 3)],
      showHidden,
    );
    expect([...layoutWorld(world).zones.keys()]).toEqual(zones);
  });

  it.each<[string, TestLayoutRoom[], string]>([
    ['a world without rooms', [], NOTHING_TO_LAY_OUT],
    [
      'a piece wider than the grid',
      [
        [1, 0, 0, 0, [[E, 2]]],
        [2, 0, 5000, 0, [[3, 1]]],
      ],
      TOO_LARGE,
    ],
    [
      // A long column pulled across a longer row can cross it nowhere within the 50 rings searched here.
      'a piece with no free place near where it is wanted',
      [
        ...row(1, 0, -110, 0, 221).map((room) => (room[0] === 111 ? withExit(room, [E, 10_060]) : room)),
        ...Array.from({ length: 121 }, (_, i): TestLayoutRoom => [
          10_000 + i,
          1,
          0,
          i - 60,
          [...(i > 0 ? [[N, 10_000 + i - 1] as [number, number]] : []), [S, 10_000 + i + 1]],
        ]),
      ],
      NO_ROOM,
    ],
  ])('fails for %s', (_name, rooms, message) => {
    expect(() => layoutWorld(layoutTestWorld([{ vnum: 30 }, { vnum: 31 }], rooms), { maxRings: 50 })).toThrow(
      message,
    );
  });

  it('drops zones with their rooms and links, and bounds the rest', () => {
    const rooms = [
      ...row(3000, 0, 0, 0, 3).slice(0, 2),
      withExit(row(3000, 0, 0, 0, 3)[2], [E, 3100]),
      ...row(3100, 1, 0, 0, 3),
    ];
    const world = layoutTestWorld([{ vnum: 30 }, { vnum: 31 }], rooms);
    const layout = layoutWorld(world);
    const dropped = dropLayoutZones(world, layout, new Set([31]));
    expect([...dropped.zones.keys()]).toEqual([30]);
    expect([...dropped.rooms.keys()]).toEqual([3000, 3001, 3002]);
    expect(dropped.links).toEqual([]);
    expect(dropped.bounds).toEqual({ x0: 0, y0: 0, x1: 2, y1: 0 });
    expect(dropLayoutZones(world, layout, new Set([30, 31])).bounds).toEqual({ x0: 0, y0: 0, x1: 1, y1: 1 });
    // Positions that are not numbers, or name no zone, change nothing.
    expect(
      applyZonePositions(world, layout, [
        { zone: 31, x: Number.NaN, y: 0 },
        { zone: 99, x: 0, y: 0 },
      ]),
    ).toEqual(layout);
  });
});

describe('zone outlines', () => {
  it.each<[string, number[], number[][]]>([
    ['one room', [0, 0], [[-2, -2, 2, -2, 2, 2, -2, 2]]],
    ['two rooms side by side', [0, 0, 1, 0], [[-2, -2, 6, -2, 6, 2, -2, 2]]],
    ['two rooms on one cell', [3, 1, 3, 1], [[10, 2, 14, 2, 14, 6, 10, 6]]],
    [
      'two rooms apart',
      [0, 0, 5, 0],
      [
        [-2, -2, 2, -2, 2, 2, -2, 2],
        [18, -2, 22, -2, 22, 2, 18, 2],
      ],
    ],
  ])('%s', (_name, cells, polygons) => {
    expect(zoneOutline(cells)).toEqual(polygons);
  });

  it.each<[string, number[], number[]]>([
    ['corners on straight edges go', [0, 0, 2, 0, 4, 0, 4, 4, 0, 4, 0, 2], [0, 0, 4, 0, 4, 4, 0, 4]],
    ['a bump within the tolerance goes', [0, 0, 5, 1, 10, 0, 10, 10, 0, 10], [0, 0, 10, 0, 10, 10, 0, 10]],
    [
      'a bump beyond the tolerance stays',
      [0, 0, 5, 2, 10, 0, 10, 10, 0, 10],
      [0, 0, 5, 2, 10, 0, 10, 10, 0, 10],
    ],
  ])('simplification: %s', (_name, loop, simplified) => {
    expect(simplifyLoop(loop)).toEqual(simplified);
  });
});

/** Rooms of different pieces closer than the halo allows, as "a–b" pairs. */
function crowdedPairs(
  world: ReturnType<typeof generatedLayoutWorld>,
  layout: ReturnType<typeof layoutWorld>,
): string[] {
  const { pieceOf } = buildPieceGraph(world);
  const byCell = new Map<string, number[]>();
  for (const [vnum, [x, y]] of layout.rooms)
    byCell.set(`${x},${y}`, [...(byCell.get(`${x},${y}`) ?? []), vnum]);
  const crowded: string[] = [];
  for (const [vnum, [x, y]] of layout.rooms)
    for (let dy = -4; dy <= 4; dy++)
      for (let dx = -4; dx <= 4; dx++)
        for (const other of byCell.get(`${x + dx},${y + dy}`) ?? [])
          if (pieceOf.get(other) !== pieceOf.get(vnum)) crowded.push(`${vnum}–${other}`);
  return crowded;
}

describe('layoutWorld on generated worlds', layoutTime, () => {
  it.each([1, 2, 3, 4])(
    'seed %i: deterministic, apart, rooted at the origin, excluded zones set apart',
    async (seed) => {
      const world = generatedLayoutWorld(seed, 40);
      const layout = layoutWorld(world);
      const text = layoutText(layout);
      // The worker's own exchange, given a structured copy as a worker receives it, and the window-thread run.
      const answer = answerLayoutRequest(structuredClone(world));
      expect('layout' in answer && layoutText(answer.layout)).toBe(text);
      expect(layoutText(await layoutWorldInWorker(world))).toBe(text);

      expect(crowdedPairs(world, layout)).toEqual([]);
      const { pieces } = buildPieceGraph(world);
      const root = pieces
        .filter((piece) => piece.zoneVnum === 30)
        .reduce((a, b) => (b.rooms.length > a.rooms.length ? b : a));
      for (const [i, vnum] of root.rooms.entries())
        expect(layout.rooms.get(vnum)).toEqual([root.localX[i], root.localY[i]]);
      for (const zone of world.zones)
        if (zone.vnum === 0 || zone.vnum === 2 || zone.info?.place === 'shelf') {
          expect(layout.zones.get(zone.vnum)?.linked).toBe(false);
          expect(
            layout.links.filter((link) => link.fromZone === zone.vnum || link.toZone === zone.vnum),
          ).toEqual([]);
        }
      const linkedZone = (vnum: number) =>
        vnum !== 0 && vnum !== 2 && layout.zones.get(vnum)?.linked === true;
      expect(layout.links.filter((link) => !linkedZone(link.fromZone) || !linkedZone(link.toZone))).toEqual(
        [],
      );
    },
  );
});
