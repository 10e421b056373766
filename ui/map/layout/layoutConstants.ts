/** The world layout's fixed numbers and its failure sentences. */

export const TOO_LARGE = 'The world map is too large to lay out.';
export const NO_ROOM = 'No room on the world map for a zone.';
export const NOT_LAID_OUT = 'The world map could not be laid out.';
export const NOTHING_TO_LAY_OUT = 'The world map has no rooms to lay out.';

export const layoutConstants = {
  /** Free margin in cells around every piece; also the length of a link. */
  haloRadius: 4,
  /** A linked room lies this many cells from its partner. */
  linkSpacing: 5,
  /** Its largest piece is placed first, at the origin. */
  rootZone: 30,
  /** Cells per side of the occupancy grid; coordinates run from −gridSize/2 to gridSize/2 − 1. */
  gridSize: 4096,
  maxRings: 500,
  extraRings: 6,
  refinementExtraRings: 30,
  /** A link points its exit's way when the cosine of the angle between them is above this. */
  directionCosine: 0.7,
  /** Up and down links pull more weakly: they say nothing about the plane. */
  verticalWeight: 0.35,
  refinementRounds: 20,
  relaxationSweeps: 400,
  /** Rows of unlinked pieces are this many cells apart. */
  rowSpacing: 6,
  /** Outline units per cell. */
  outlineScale: 4,
  /** Half the width of a room's square in the outline, as a share of a cell. */
  outlineDilation: 0.62,
  /** Ramer-Douglas-Peucker tolerance in outline units. */
  outlineTolerance: 1.1,
  /** The longest link, in cells, that can point its exit's way. */
  trueLinkLength: 40,
} as const;

/** The version in the layout cache's keys: a layout computed another way is never read back. */
export const LAYOUT_VERSION = 6;
