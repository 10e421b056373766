/**
 * The world view's geometry, apart from drawing: the view transform and its zooms, zone outlines as smooth
 * curves, link curves, where a zone's picture sits, and the labels that fit on screen without overlapping.
 * Layout units are cells (20 pixels at magnification 1) and outline units (a quarter cell, 5 pixels).
 */
import { clamp } from '../../common/jsonShape';
import type { LayoutBox, LayoutZone } from '../layout/worldLayoutTypes';
import type { ArtworkLayout } from '../zoneInfo';

export const CELL_PX = 20;
export const MIN_ZOOM = 0.08;
export const MAX_ZOOM = 3;
/** Zooming in this far with a zone selected opens the zone. */
export const OPEN_ZONE_ZOOM = 2.4;
export const BUTTON_ZOOM = 1.3;
export const DRAG_THRESHOLD_PX = 4;
export const DEFAULT_VIEW_SIZE: ViewSize = { w: 800, h: 520 };

const HEADER_PX = 56;
const FOOTER_PX = 40;
const SIDE_PX = 160;
const WORLD_MARGIN_CELLS = 6;
const DEFAULT_ART_PX = 140;
const MIN_BOX_PX = 20;
const ART_SIZE_MIN = 16;
const ART_SIZE_MAX = 10_000;
const ART_SHIFT_MAX = 10_000;

/** Magnification and pixel offset: a cell (x, y) is drawn at (x·20·k + tx, y·20·k + ty). */
export interface ViewTransform {
  readonly k: number;
  readonly x: number;
  readonly y: number;
}

export interface ViewSize {
  readonly w: number;
  readonly h: number;
}

export interface Rect {
  readonly x: number;
  readonly y: number;
  readonly w: number;
  readonly h: number;
}

export const clampZoom = (k: number) => clamp(k, MIN_ZOOM, MAX_ZOOM);

/** A point in cells on screen. */
export const toScreen = (t: ViewTransform, x: number, y: number): [number, number] => [
  t.x + x * CELL_PX * t.k,
  t.y + y * CELL_PX * t.k,
];

/** The same magnification with the cell (x, y) in the middle of the view. */
export function centredOn(t: ViewTransform, x: number, y: number, size: ViewSize): ViewTransform {
  return { k: t.k, x: size.w / 2 - x * CELL_PX * t.k, y: size.h / 2 - y * CELL_PX * t.k };
}

/** The whole world in view, with room left for the side and the header and foot bars. */
export function wholeWorld(bounds: LayoutBox, size: ViewSize): ViewTransform {
  const x0 = bounds.x0 - WORLD_MARGIN_CELLS;
  const y0 = bounds.y0 - WORLD_MARGIN_CELLS;
  const width = (bounds.x1 + WORLD_MARGIN_CELLS - x0) * CELL_PX;
  const height = (bounds.y1 + WORLD_MARGIN_CELLS - y0) * CELL_PX;
  const k = clampZoom(Math.min((size.w - SIDE_PX) / width, (size.h - HEADER_PX - FOOTER_PX) / height));
  const cx = ((bounds.x0 + bounds.x1) / 2) * CELL_PX;
  const cy = ((bounds.y0 + bounds.y1) / 2) * CELL_PX;
  return { k, x: size.w / 2 - cx * k, y: (size.h - HEADER_PX) / 2 - cy * k };
}

/** The first view: the focus zone centred and near life size, else the whole world. */
export function firstTransform(
  bounds: LayoutBox,
  focus: LayoutZone | undefined,
  size: ViewSize,
): ViewTransform {
  if (!focus) return wholeWorld(bounds, size);
  const k = Math.min(1.1, Math.max(0.5, Math.min(size.w, size.h) / 1200));
  return centredOn({ k, x: 0, y: 0 }, focus.x, focus.y, size);
}

/** Magnification times `factor` (kept within its limits) with the screen point (px, py) held still. */
export function zoomAbout(t: ViewTransform, factor: number, px: number, py: number): ViewTransform {
  const k = clampZoom(t.k * factor);
  const ratio = k / t.k;
  return { k, x: px - (px - t.x) * ratio, y: py - (py - t.y) * ratio };
}

/** The magnification a wheel turn asks for. */
export const wheelFactor = (deltaY: number) => Math.exp(-0.0015 * deltaY);

const fixed = (value: number) => (Math.round(value * 10) / 10).toString();

/**
 * A closed smooth curve through the middles of a polygon's sides, each corner its control point; flat
 * lists of outline units, drawn in pixels. Polygons of fewer than 3 corners give nothing.
 */
export function smoothOutline(polygon: readonly number[], unitPx: number): string {
  const n = Math.floor(polygon.length / 2);
  if (n < 3) return '';
  const px = (i: number) => (polygon[2 * (i % n)] as number) * unitPx;
  const py = (i: number) => (polygon[2 * (i % n) + 1] as number) * unitPx;
  const mid = (i: number) => `${fixed((px(i) + px(i + 1)) / 2)} ${fixed((py(i) + py(i + 1)) / 2)}`;
  let path = `M${mid(n - 1)}`;
  for (let i = 0; i < n; i++) path += `Q${fixed(px(i))} ${fixed(py(i))} ${mid(i)}`;
  return `${path}Z`;
}

/** A link from one room to another (pixels), bowed to the left of its direction. */
export function linkCurve(x0: number, y0: number, x1: number, y1: number): string {
  const dx = x1 - x0;
  const dy = y1 - y0;
  const length = Math.hypot(dx, dy);
  const bow = Math.min(26, 0.12 * length);
  // A quadratic curve passes half way to its control point, so the control lies twice the bow away.
  const nx = length === 0 ? 0 : (dy / length) * 2 * bow;
  const ny = length === 0 ? 0 : (-dx / length) * 2 * bow;
  const cx = (x0 + x1) / 2 + nx;
  const cy = (y0 + y1) / 2 + ny;
  return `M${fixed(x0)} ${fixed(y0)}Q${fixed(cx)} ${fixed(cy)} ${fixed(x1)} ${fixed(y1)}`;
}

/** The zone's outline box in pixels at magnification 1, at least 20 pixels each way. */
export function zoneBox(zone: LayoutZone, outlineScale: number): Rect {
  const unit = CELL_PX / outlineScale;
  let x0 = Infinity;
  let y0 = Infinity;
  let x1 = -Infinity;
  let y1 = -Infinity;
  for (const polygon of zone.outline)
    for (let i = 0; i + 1 < polygon.length; i += 2) {
      const x = (polygon[i] as number) * unit;
      const y = (polygon[i + 1] as number) * unit;
      x0 = Math.min(x0, x);
      x1 = Math.max(x1, x);
      y0 = Math.min(y0, y);
      y1 = Math.max(y1, y);
    }
  if (x0 > x1) {
    const half = DEFAULT_ART_PX / 2;
    return { x: zone.x * CELL_PX - half, y: zone.y * CELL_PX - half, w: DEFAULT_ART_PX, h: DEFAULT_ART_PX };
  }
  const w = Math.max(MIN_BOX_PX, x1 - x0);
  const h = Math.max(MIN_BOX_PX, y1 - y0);
  return { x: (x0 + x1) / 2 - w / 2, y: (y0 + y1) / 2 - h / 2, w, h };
}

/** Where the zone's picture is drawn, in pixels at magnification 1. */
export function artworkRect(zone: LayoutZone, outlineScale: number, layout: ArtworkLayout | undefined): Rect {
  if (!layout) {
    return {
      x: zone.x * CELL_PX - DEFAULT_ART_PX / 2,
      y: zone.y * CELL_PX - (DEFAULT_ART_PX * 3) / 4,
      w: DEFAULT_ART_PX,
      h: DEFAULT_ART_PX,
    };
  }
  const box = zoneBox(zone, outlineScale);
  const side = layout.mode === 'fit' ? Math.max(box.w, box.h) : layout.width;
  const cx = box.x + box.w / 2 + (layout.dx ?? 0);
  const cy = box.y + box.h / 2 + (layout.dy ?? 0);
  return { x: cx - side / 2, y: cy - side / 2, w: side, h: side };
}

/** The layout that puts a picture of `size` pixels with its corner at (x, y). */
export function artworkLayoutAt(
  zone: LayoutZone,
  outlineScale: number,
  x: number,
  y: number,
  size: number,
  fit: boolean,
): ArtworkLayout {
  const side = clamp(Math.round(size), ART_SIZE_MIN, ART_SIZE_MAX);
  const box = zoneBox(zone, outlineScale);
  const shift = (value: number) => clamp(Math.round(value), -ART_SHIFT_MAX, ART_SHIFT_MAX);
  const dx = shift(x + size / 2 - (box.x + box.w / 2));
  const dy = shift(y + size / 2 - (box.y + box.h / 2));
  const shifted = dx !== 0 || dy !== 0 ? { dx, dy } : {};
  return fit ? { mode: 'fit', ...shifted } : { mode: 'manual', width: side, height: side, ...shifted };
}

/** A zone label to place: its centre on screen and its two lines. */
export interface LabelRequest {
  readonly zone: number;
  readonly x: number;
  readonly y: number;
  readonly name: string;
  readonly detail: string;
}

export interface PlacedLabel extends LabelRequest {
  readonly box: Rect;
}

const overlaps = (a: Rect, b: Rect) =>
  a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;

/**
 * Places labels in the order given, leaving out each one whose box is not wholly on screen or overlaps a
 * label placed before it.
 */
export function placeLabels(requests: readonly LabelRequest[], size: ViewSize): PlacedLabel[] {
  const placed: PlacedLabel[] = [];
  for (const request of requests) {
    const w = Math.max(request.name.length * 7, request.detail.length * 6) + 16;
    const box = { x: request.x - w / 2, y: request.y - 12, w, h: 30 };
    if (box.x < 0 || box.y < 0 || box.x + box.w > size.w || box.y + box.h > size.h) continue;
    if (placed.some((label) => overlaps(label.box, box))) continue;
    placed.push({ ...request, box });
  }
  return placed;
}
