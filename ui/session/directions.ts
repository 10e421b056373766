/**
 * The ten directions of the game, indexed as the world export, the map and the builder tools number them,
 * and the parser for a route written with "*" between its commands.
 */

/** Full direction names by index. */
export const directionNames: readonly string[] = [
  'north',
  'east',
  'south',
  'west',
  'up',
  'down',
  'northeast',
  'southeast',
  'southwest',
  'northwest',
];

/** The short command of each direction, by index. */
export const directionShort: readonly string[] = ['n', 'e', 's', 'w', 'u', 'd', 'ne', 'se', 'sw', 'nw'];

/** The index of the opposite direction, by index. */
export const reverseDir: readonly number[] = [2, 3, 0, 1, 5, 4, 8, 9, 6, 7];

/** One step on the map plane; up and down have none (the map draws them as stairs). */
export interface DirectionStep {
  readonly x: number;
  readonly y: number;
}

/** The step of each direction on the map plane, y growing southward, by index. */
export const directionSteps: readonly DirectionStep[] = [
  { x: 0, y: -1 },
  { x: 1, y: 0 },
  { x: 0, y: 1 },
  { x: -1, y: 0 },
  { x: 0, y: 0 },
  { x: 0, y: 0 },
  { x: 1, y: -1 },
  { x: 1, y: 1 },
  { x: -1, y: 1 },
  { x: -1, y: -1 },
];

const shortNames: ReadonlySet<string> = new Set(directionShort);
const doorCommands: ReadonlySet<string> = new Set(directionNames.map((name) => `open ${name}`));

/**
 * The commands of a route written as the game's alias form "n*e*open north*n", joined by ";", or null when
 * the text is not such a route. Case and blanks around the stars do not matter; every part must be a short
 * direction or "open" and a full direction name with exactly one blank, and a route has at least two parts,
 * so a lone direction or an empty part between two stars is not a route.
 */
export function parseStarRoute(text: string): string | null {
  const parts = text
    .toLowerCase()
    .split('*')
    .map((part) => part.trim());
  if (parts.length < 2) return null;
  const isStep = (part: string) => shortNames.has(part) || doorCommands.has(part);
  return parts.every(isStep) ? parts.join(';') : null;
}
