// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  arrowCut,
  boxName,
  boxTitle,
  drawLayer,
  edgeTitle,
  fitZoom,
  loadingText,
  offLayerBadge,
  resetPlanText,
  roomCountText,
  roomFound,
  zoomIn,
  zoomOut,
} from './zoneMapDrawing';
import type { DiagramEdge, DiagramPoint } from './zoneMapLayout';

const point = (vnum: number, x: number, y: number, layer = 0, displaced = false): DiagramPoint => ({
  vnum,
  x,
  y,
  layer,
  displaced,
});

describe('drawing the zone map', () => {
  it('centres boxes from the smallest place of the floor shown, on a canvas at least 420 by 330', () => {
    const points = [point(1, -2, -1), point(2, 0, 1), point(3, 5, 5, 1)];
    expect(drawLayer(points, 0)).toEqual({
      boxes: [
        { point: points[0], cx: 90, cy: 110 },
        { point: points[1], cx: 420, cy: 360 },
      ],
      width: 570,
      height: 450,
    });
    expect(drawLayer(points, 1)).toMatchObject({ boxes: [{ cx: 90, cy: 110 }], width: 420, height: 330 });
  });

  it.each([
    ['across', 165, 0, 70 / 165],
    ['down', 0, 125, 44 / 125],
    ['a long way across', -660, 0, 70 / 660],
    ['short steps', 100, 50, 0.45],
    ['diagonally', 165, 125, 44 / 125],
    ['nowhere', 0, 0, 0.45],
  ])('cuts an arrow going %s', (_what, dx, dy, cut) => {
    expect(arrowCut(dx, dy)).toBeCloseTo(cut, 10);
  });

  it.each([
    ['in from 1', zoomIn, 1, 1.2],
    ['in stops at 2', zoomIn, 1.9, 2],
    ['out from 1', zoomOut, 1, 0.8],
    ['out stops at 0.15', zoomOut, 0.3, 0.15],
    ['out from the floor', zoomOut, 0.15, 0.15],
  ] as const)('zooms %s', (_what, zoom, from, to) => {
    expect(zoom(from)).toBe(to);
  });

  it.each([
    ['a canvas that fits at half size', 1004, 504, 506, 600, 0.5],
    ['a small canvas, at most 2', 420, 330, 2000, 2000, 2],
    ['a huge canvas, at least 0.15', 20000, 20000, 400, 400, 0.15],
  ])('fits %s', (_what, width, height, visibleWidth, visibleHeight, zoom) => {
    expect(fitZoom(width, height, visibleWidth, visibleHeight)).toBe(zoom);
  });

  it.each([
    ['The Great Hall', 'The Great Hall'],
    ['Nineteen characters', 'Nineteen characters'],
    ['Twenty characters!!', 'Twenty characters!!'],
    ['A hall of twenty-one chars', 'A hall of twenty-o…'],
  ])('shows the name "%s" in a box as "%s"', (name, shown) => {
    expect(boxName(name)).toBe(shown);
  });

  it('titles edges, doors, badges and boxes', () => {
    const edges: DiagramEdge[] = [
      { from: 1, to: 2, direction: 'east', door: ['ISDOOR', 'LOCKED'], external: false },
      { from: 1, to: 3, direction: 'up', door: [], external: false },
      { from: 1, to: 9, direction: 'west', door: [], external: true },
    ];
    expect(edges.map(edgeTitle)).toEqual(['1 → 2: east (ISDOOR, LOCKED)', '1 → 3: up', '1 → 9: west']);
    expect(offLayerBadge(1, edges, new Set([1, 2]))).toEqual({
      text: '+2',
      title: 'up → 3 (another floor); west → 9 (outside this map)',
    });
    expect(offLayerBadge(1, edges.slice(0, 1), new Set([1, 2]))).toBeUndefined();
    expect(boxTitle({ vnum: 1, name: 'Gate', sourceRows: 1 }, point(1, 0, 0))).toBe('Gate');
    expect(
      boxTitle({ vnum: 1, name: 'Gate', sourceRows: 2, error: 'Timed out.' }, point(1, 0, 0, 0, true)),
    ).toBe(
      'Gate · Timed out. · 2 indexed rows; opens the active prototype · diagram position adjusted to avoid overlap',
    );
  });

  it.each([
    ['hall', true],
    ['HALL', true],
    ['3201', true],
    ['hall 32', true],
    ['vault', false],
  ])('finds "%s" in the great hall #3201: %s', (find, found) => {
    expect(roomFound({ name: 'The Great Hall', vnum: 3201 }, find)).toBe(found);
  });

  it.each([
    [loadingText(null), 'Loading permitted rooms…'],
    [loadingText({ done: 3, total: 12 }), 'Loading permitted rooms · 3 of 12'],
    [roomCountText(12, 12), '12 rooms'],
    [roomCountText(12, 14), '12 rooms · 14 source rows'],
    [resetPlanText({ v: 3262, max: 2, p: 100, if: 0 }), '#3262 · world cap 2'],
    [resetPlanText({ v: 3262 }), '#3262 · world cap unknown'],
    [resetPlanText({ v: 3262, max: 1, p: 40, if: 3 }), '#3262 · world cap 1 · 40% chance · condition 3'],
  ])('reads "%s"', (text, expected) => {
    expect(text).toBe(expected);
  });
});
