/**
 * Placement of tool windows: movable, resizable panels inside the page, positioned in page (CSS) pixels.
 * A window always keeps a margin free on every side of the page and never gets smaller than the minimum,
 * unless the page itself is smaller; then the page wins.
 */
import { finiteNumber, isJsonRecord } from '../common/jsonShape';

/** Position and size of a tool window; without a height the window takes its natural height. */
export interface ToolGeometry {
  readonly x: number;
  readonly y: number;
  readonly width: number;
  readonly height?: number;
}

export interface PageSize {
  readonly width: number;
  readonly height: number;
}

export const toolWindowMinimum = { width: 280, height: 160 } as const;

/** Kept free on every side of the page. */
export const toolWindowMargin = 8;

/** A new window: this wide, centred, this far from the top, with its natural height. */
const newWindow = { width: 800, y: 48 } as const;

/** The height of a stored geometry whose height is not a number. */
const fallbackHeight = 500;

/** The page taken when its size cannot be read. */
const fallbackPage: PageSize = { width: 1100, height: 800 };

const positive = (value: number) => (Number.isFinite(value) && value > 0 ? value : undefined);

/** The size of the page now. */
export function pageSize(): PageSize {
  return {
    width: positive(window.innerWidth) ?? fallbackPage.width,
    height: positive(window.innerHeight) ?? fallbackPage.height,
  };
}

/**
 * A geometry that fits the page, from any stored value (none, or of any shape): missing or unusable values
 * take the new-window defaults, then the size is kept between the minimum and the page less its margins,
 * and the position keeps the window inside the margins.
 */
export function fitToolGeometry(stored: unknown, page: PageSize): ToolGeometry {
  const given = isJsonRecord(stored) ? stored : {};
  const room = (extent: number) => Math.max(1, extent - 2 * toolWindowMargin);

  const width = Math.min(
    Math.max(finiteNumber(given.width) ?? newWindow.width, toolWindowMinimum.width),
    room(page.width),
  );
  const height =
    given.height === undefined || given.height === null
      ? undefined
      : Math.min(
          Math.max(finiteNumber(given.height) ?? fallbackHeight, toolWindowMinimum.height),
          room(page.height),
        );
  const x = Math.max(
    toolWindowMargin,
    Math.min(finiteNumber(given.x) ?? (page.width - width) / 2, page.width - width - toolWindowMargin),
  );
  const y = Math.max(
    toolWindowMargin,
    Math.min(
      finiteNumber(given.y) ?? newWindow.y,
      page.height - (height ?? toolWindowMinimum.height) - toolWindowMargin,
    ),
  );
  return height === undefined ? { x, y, width } : { x, y, width, height };
}

/**
 * The size a resize drag gives: the start size plus the pointer's offset, at least the dialog's own minimum
 * and at most what is left of the page right of and below the window's corner, less the margin.
 */
export function resizedToolGeometry(
  start: Required<ToolGeometry>,
  offset: { readonly x: number; readonly y: number },
  minimum: PageSize,
  page: PageSize,
): ToolGeometry {
  return {
    x: start.x,
    y: start.y,
    width: Math.min(Math.max(start.width + offset.x, minimum.width), page.width - start.x - toolWindowMargin),
    height: Math.min(
      Math.max(start.height + offset.y, minimum.height),
      page.height - start.y - toolWindowMargin,
    ),
  };
}

let lastStackOrder = 1100;

/**
 * The next stacking order for a tool window, one counter for the whole page: the window that took the
 * latest value lies on top of the others (modal layers lie above all of them).
 */
export function nextToolStackOrder(): number {
  lastStackOrder += 1;
  return lastStackOrder;
}
