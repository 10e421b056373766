/**
 * Which rows of a long list of equal-height rows to lay out: those in the scrolled view and a few to spare
 * on either side, so tabbing from the last row on screen finds the next one already there.
 */

/** The rows [first, end) of the list. */
export interface RowWindow {
  readonly first: number;
  readonly end: number;
}

/** Where the list stands in its scrolled view, in pixels. */
export interface ListView {
  /** From the list's top edge down to the view's top edge; negative while the list starts lower. */
  readonly top: number;
  readonly height: number;
}

/** Rows laid out beyond each edge of the view. */
export const spareRows = 6;

/**
 * The rows of a list of `count` rows, each `rowHeight` pixels from the last, that meet the view. A view
 * below the list's end (the list has just become shorter and the scroll position not yet followed) shows
 * the list's last rows, as the scroll position will once the browser has clamped it.
 */
export function rowWindow(view: ListView, rowHeight: number, count: number): RowWindow {
  const total = count * rowHeight;
  const top = Math.min(view.top, Math.max(0, total - view.height));
  const first = Math.max(0, Math.floor(top / rowHeight) - spareRows);
  const end = Math.min(count, Math.ceil((top + view.height) / rowHeight) + spareRows);
  return end > first ? { first, end } : { first: 0, end: 0 };
}
