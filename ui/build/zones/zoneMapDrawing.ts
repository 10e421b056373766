/**
 * How the builders' zone map draws one floor of its diagram: the sizes of boxes and grid steps, the canvas
 * around them, the magnification steps, and the texts of boxes, arrows and badges.
 */
import type { DiagramEdge, DiagramPoint } from './zoneMapLayout';
import type { ZoneMapRoom } from './zoneMapLoad';

export const ZONE_MAP_DRAWING = {
  box: { width: 132, height: 80, radius: 14 },
  /** Pixels between two grid places, across and down. */
  step: { x: 165, y: 125 },
  /** Centre of the box at the smallest x and y of a floor. */
  origin: { x: 90, y: 110 },
  canvas: { minWidth: 420, minHeight: 330, right: 150, below: 90 },
  zoom: { min: 0.15, max: 2, step: 0.2 },
  /** Names longer than this are cut. */
  nameLength: 19,
  /** How far an arrow may reach into the boxes at its ends. */
  arrowReach: { x: 70, y: 44, share: 0.45 },
} as const;

const { step, origin, canvas, zoom, nameLength, arrowReach } = ZONE_MAP_DRAWING;

/** A name as a box shows it: cut to one character less than the limit and "…" when longer. */
export const boxName = (name: string): string =>
  [...name].length > nameLength ? `${[...name].slice(0, nameLength - 1).join('')}…` : name;

/** The floors of the diagram, lowest first. */
export const diagramLayers = (points: readonly DiagramPoint[]): number[] =>
  [...new Set(points.map((point) => point.layer))].sort((a, b) => a - b);

export interface PlacedBox {
  point: DiagramPoint;
  cx: number;
  cy: number;
}

/** The boxes of one floor at their pixel centres, and the canvas that holds them. */
export function drawLayer(
  points: readonly DiagramPoint[],
  layer: number,
): { boxes: PlacedBox[]; width: number; height: number } {
  const here = points.filter((point) => point.layer === layer);
  const minX = Math.min(...here.map((point) => point.x));
  const minY = Math.min(...here.map((point) => point.y));
  const boxes = here.map((point) => ({
    point,
    cx: origin.x + (point.x - minX) * step.x,
    cy: origin.y + (point.y - minY) * step.y,
  }));
  const width = Math.max(canvas.minWidth, ...boxes.map((b) => b.cx + canvas.right));
  const height = Math.max(canvas.minHeight, ...boxes.map((b) => b.cy + canvas.below));
  return { boxes, width, height };
}

/**
 * The share of an arrow's length cut off at each end so that it starts and stops at the boxes' edges; a
 * difference of zero along an axis sets no limit.
 */
export function arrowCut(dx: number, dy: number): number {
  const limits: number[] = [arrowReach.share];
  if (dx !== 0) limits.push(arrowReach.x / Math.abs(dx));
  if (dy !== 0) limits.push(arrowReach.y / Math.abs(dy));
  return Math.min(...limits);
}

const clampZoom = (value: number) => Math.min(zoom.max, Math.max(zoom.min, value));
const rounded = (value: number) => Math.round(value * 100) / 100;

export const zoomIn = (value: number): number => rounded(clampZoom(value + zoom.step));
export const zoomOut = (value: number): number => rounded(clampZoom(value - zoom.step));

/** The magnification that fits the canvas into the visible area, less 4 pixels of margin. */
export const fitZoom = (width: number, height: number, visibleWidth: number, visibleHeight: number): number =>
  clampZoom(Math.min((visibleWidth - 4) / width, (visibleHeight - 4) / height));

const doorNote = (door: readonly string[]) => (door.length > 0 ? ` (${door.join(', ')})` : '');

export const edgeTitle = (edge: DiagramEdge): string =>
  `${edge.from} → ${edge.to}: ${edge.direction}${doorNote(edge.door)}`;

/**
 * The exits of a room that lead off the floor shown: its badge "+<n>" and the badge's hover list, or none when
 * every exit's target is on this floor.
 */
export function offLayerBadge(
  vnum: number,
  edges: readonly DiagramEdge[],
  onLayer: ReadonlySet<number>,
): { text: string; title: string } | undefined {
  const away = edges.filter((edge) => edge.from === vnum && !onLayer.has(edge.to));
  if (away.length === 0) return undefined;
  const where = (edge: DiagramEdge) => (edge.external ? ' (outside this map)' : ' (another floor)');
  return {
    text: `+${away.length}`,
    title: away.map((edge) => `${edge.direction} → ${edge.to}${where(edge)}`).join('; '),
  };
}

export function boxTitle(entry: ZoneMapRoom, point: DiagramPoint): string {
  return [
    entry.name,
    entry.error !== undefined && ` · ${entry.error}`,
    entry.sourceRows > 1 && ` · ${entry.sourceRows} indexed rows; opens the active prototype`,
    point.displaced && ' · diagram position adjusted to avoid overlap',
  ]
    .filter((part) => typeof part === 'string')
    .join('');
}

/** Rooms the find text leaves bright: "<name> <vnum>" contains it, ignoring case. */
export const roomFound = (entry: Pick<ZoneMapRoom, 'name' | 'vnum'>, find: string): boolean =>
  `${entry.name} ${entry.vnum}`.toLowerCase().includes(find.toLowerCase());

export const loadingText = (progress: { done: number; total: number } | null): string =>
  `Loading permitted rooms${progress ? ` · ${progress.done} of ${progress.total}` : '…'}`;

export const roomCountText = (rooms: number, sourceRows: number): string =>
  `${rooms} rooms${sourceRows !== rooms ? ` · ${sourceRows} source rows` : ''}`;

export const ZONE_MAP_CAPTION_FAILED =
  'Some room details could not be loaded. Marked rooms retain their error; missing exits are not treated as an empty room.';

export const zoneMapCaption = (travel: boolean): string =>
  `Select a room to edit it. ${travel ? 'Right-click a room or reset mob to travel there. ' : ''}` +
  'Arrows show exit direction; dashed links have door flags. Badges mark exits to other floors or outside this ' +
  'map; select a room for its destinations. Scroll to pan. Diagram positions never change exits.';

/** The line under a reset plan's button: its number, world cap, chance below 100 and condition. */
export function resetPlanText(row: { v: number; max?: number; p?: number; if?: number }): string {
  const chance = row.p !== undefined && row.p < 100 ? ` · ${row.p}% chance` : '';
  const condition = row.if ? ` · condition ${row.if}` : '';
  return `#${row.v} · world cap ${row.max ?? 'unknown'}${chance}${condition}`;
}
