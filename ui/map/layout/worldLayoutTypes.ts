/**
 * The world laid out on one plane (`WorldLayout`): where every drawn room lies, each zone's centre and
 * outline, and the links between zones. Room positions and zone centres are in cells of the export grid
 * (x grows east, y south); outlines are in `outlineScale` parts of a cell.
 */

export interface LayoutZone {
  readonly vnum: number;
  /** Centre in cells. */
  readonly x: number;
  readonly y: number;
  /** Closed polygons, each a flat list x0, y0, x1, y1, … in outline units. */
  readonly outline: readonly (readonly number[])[];
  /** False when the zone's main piece cannot be reached on foot and was set apart. */
  readonly linked: boolean;
}

export interface LayoutLink {
  readonly from: number;
  readonly to: number;
  readonly fromZone: number;
  readonly toZone: number;
  /** The link is short and points the way its exit says. */
  readonly true: boolean;
}

export interface LayoutBox {
  readonly x0: number;
  readonly y0: number;
  readonly x1: number;
  readonly y1: number;
}

export interface WorldLayout {
  /** Room vnum → [x, y] in cells, in insertion order. */
  readonly rooms: ReadonlyMap<number, readonly [number, number]>;
  /** Zone vnum → its place, in insertion order. */
  readonly zones: ReadonlyMap<number, LayoutZone>;
  readonly links: readonly LayoutLink[];
  /** Bounding box of the rooms of pieces set apart; null when there are none. */
  readonly shelf: LayoutBox | null;
  /** Bounding box of every placed room. */
  readonly bounds: LayoutBox;
  readonly outlineScale: number;
}

/** A zone moved so that its centre lies at (x, y), in cells. */
export interface ZonePosition {
  readonly zone: number;
  readonly x: number;
  readonly y: number;
}
