/**
 * The looks of game text and their sharing. Every run of every line in a 200,000-line scrollback points at a
 * style, so identical looks share one frozen record from a table that lives as long as the page.
 */

/** A palette index 0-15 (0-7 normal, 8-15 bright; the theme decides the colours), "rgb(r,g,b)", or null. */
export type Colour = number | string | null;

/** One look of text; shared and never changed. */
export interface TextStyle {
  readonly fg: Colour;
  readonly bg: Colour;
  readonly bold: boolean;
  readonly italic: boolean;
  readonly underline: boolean;
  readonly inverse: boolean;
}

/** How many looks the table shares; a hostile stream of true colours cannot grow it further. */
export const MAX_SHARED_STYLES = 4096;

const sharedStyles = new Map<string, TextStyle>();
/** The records of `sharedStyles`, to tell a shared look from an unshared copy without building its key. */
const sharedRecords = new WeakSet<TextStyle>();

function styleKey(style: TextStyle): string {
  return `${style.fg}|${style.bg}|${+style.bold}${+style.italic}${+style.underline}${+style.inverse}`;
}

function frozenCopy(style: TextStyle): TextStyle {
  const { fg, bg, bold, italic, underline, inverse } = style;
  return Object.freeze({ fg, bg, bold, italic, underline, inverse });
}

/**
 * The shared record of a look. Once the table holds `MAX_SHARED_STYLES` looks, a new look gets an unshared
 * frozen copy: it still shows correctly, it just costs a record per use.
 */
export function internStyle(style: TextStyle): TextStyle {
  const key = styleKey(style);
  const shared = sharedStyles.get(key);
  if (shared !== undefined) return shared;
  const copy = frozenCopy(style);
  if (sharedStyles.size < MAX_SHARED_STYLES) {
    sharedStyles.set(key, copy);
    sharedRecords.add(copy);
  }
  return copy;
}

/** True for a record the table shares, which lives as long as the page. */
export function isSharedStyle(style: TextStyle): boolean {
  return sharedRecords.has(style);
}

/** Both colours null, every flag false. */
export const DEFAULT_STYLE: TextStyle = internStyle({
  fg: null,
  bg: null,
  bold: false,
  italic: false,
  underline: false,
  inverse: false,
});

const CUBE_LEVELS = [0, 95, 135, 175, 215, 255] as const;

/**
 * The colour of a 256-colour index: 0-15 stay palette indexes, 16-231 are the 6 x 6 x 6 cube, 232-255 the
 * greys. Anything else is no colour at all (undefined), so the code that named it changes nothing.
 */
export function xtermColor(index: number): Colour | undefined {
  if (!Number.isInteger(index) || index < 0 || index > 255) return undefined;
  if (index < 16) return index;
  if (index < 232) {
    const k = index - 16;
    return `rgb(${CUBE_LEVELS[Math.floor(k / 36)]},${CUBE_LEVELS[Math.floor(k / 6) % 6]},${CUBE_LEVELS[k % 6]})`;
  }
  const grey = 8 + 10 * (index - 232);
  return `rgb(${grey},${grey},${grey})`;
}
