/**
 * The resize bars of the main window as numbers: what a drag of d pixels makes of the grid split, the side
 * panel's width and the docked chat's height, and where the grid's bars sit. The bars keep tighter bounds
 * than a stored layout may hold, so that no panel can be dragged out of reach.
 */
import { clamp } from '../../common/jsonShape';

/** Percent of the grid either column or row may take while dragging. */
export const gridDragRange = { min: 20, max: 80 } as const;
/** Side panel width in pixels while dragging. */
export const dockDragRange = { min: 170, max: 620 } as const;
/** Docked chat height in pixels while dragging. */
export const chatDragRange = { min: 80, max: 640 } as const;

/** Half a bar's thickness: a bar is centred on the line it moves. */
const barHalf = 3;

/**
 * The grid split after dragging a grid bar by `distance` pixels along a grid `extent` pixels long: the start
 * plus the distance as percent of the extent, rounded, kept within 20 to 80. A grid without extent keeps
 * the start.
 */
export function gridSplitAfterDrag(start: number, distance: number, extent: number): number {
  if (!(extent > 0)) return clamp(Math.round(start), gridDragRange.min, gridDragRange.max);
  return clamp(Math.round(start + (100 * distance) / extent), gridDragRange.min, gridDragRange.max);
}

/** The side panel sits right of its bar, so dragging the bar left (negative) widens it. */
export function dockWidthAfterDrag(start: number, distance: number): number {
  return clamp(start - distance, dockDragRange.min, dockDragRange.max);
}

/** The chat sits under its bar, so dragging the bar down (positive) shrinks it. */
export function chatHeightAfterDrag(start: number, distance: number): number {
  return clamp(start - distance, chatDragRange.min, chatDragRange.max);
}

export interface GridBars {
  /** Left edge of the bar between the columns, as a CSS length; none with fewer than two panes. */
  readonly column?: string;
  /** Top edge and left start of the bar between the rows; none with fewer than three panes. */
  readonly row?: { readonly top: string; readonly left: string };
}

/**
 * Where the grid's bars go for `count` panes: the column bar on the column split, the row bar on the row
 * split. With three panes the master spans both rows of the first column, so the row bar starts at the
 * column split instead of the left edge.
 */
export function gridBars(count: number, gridCol: number, gridRow: number): GridBars {
  if (count < 2) return {};
  const column = `calc(${gridCol}% - ${barHalf}px)`;
  if (count < 3) return { column };
  return {
    column,
    row: { top: `calc(${gridRow}% - ${barHalf}px)`, left: count === 3 ? `${gridCol}%` : '0px' },
  };
}
