/**
 * Game colours made readable on a light text background. The game picks its colours for the black screen
 * of a terminal; on a light theme a pale green or sky blue would all but vanish. As light terminal themes
 * do, such a colour is drawn darker, as far as the contrast a reader needs and no further, keeping its
 * hue: the colour the game asked for stays in the line, only its drawing changes.
 */

/** Red, green and blue, 0-255 each. */
export type Rgb = readonly [number, number, number];

/** The contrast normal text needs (WCAG level AA). */
export const TEXT_CONTRAST = 4.5;

/** A background this bright or brighter is a light one; on a dark one every colour is drawn as asked. */
const LIGHT_BACKGROUND_LUMINANCE = 0.4;

/** "#rrggbb", "rgb(r,g,b)" or "rgba(r, g, b, a)"; undefined for anything else. */
export function parseRgb(text: string): Rgb | undefined {
  const hex = /^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(text.trim());
  if (hex) return [parseInt(hex[1], 16), parseInt(hex[2], 16), parseInt(hex[3], 16)];
  const rgb = /^rgba?\(\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*(?:,\s*[\d.]+\s*)?\)$/.exec(text.trim());
  if (!rgb) return undefined;
  const channels = [Number(rgb[1]), Number(rgb[2]), Number(rgb[3])] as const;
  return channels.every((channel) => channel <= 255) ? channels : undefined;
}

function linear(channel: number): number {
  const c = channel / 255;
  return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
}

/** The relative luminance of a colour, 0 (black) to 1 (white). */
export function luminance([r, g, b]: Rgb): number {
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

/** The contrast ratio of two colours, 1 to 21. */
export function contrastRatio(a: Rgb, b: Rgb): number {
  const [lighter, darker] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (lighter + 0.05) / (darker + 0.05);
}

const scaled = ([r, g, b]: Rgb, factor: number): Rgb => [
  Math.floor(r * factor),
  Math.floor(g * factor),
  Math.floor(b * factor),
];

/**
 * The colour to draw `colour` in on `background`: itself when the background is dark or the contrast is
 * already `minimum`, else the same colour with its channels scaled down together (so its hue and
 * saturation stay) just far enough to reach `minimum`.
 */
export function readableOn(colour: Rgb, background: Rgb, minimum = TEXT_CONTRAST): Rgb {
  if (luminance(background) < LIGHT_BACKGROUND_LUMINANCE) return colour;
  if (contrastRatio(colour, background) >= minimum) return colour;
  // Darker is always more contrast here, so the largest factor that reaches it is found by halving.
  let reaches = 0;
  let fails = 1;
  for (let step = 0; step < 16; step += 1) {
    const middle = (reaches + fails) / 2;
    if (contrastRatio(scaled(colour, middle), background) >= minimum) reaches = middle;
    else fails = middle;
  }
  return scaled(colour, reaches);
}

/** "rgb(r,g,b)", as the game text writes a true colour. */
export function rgbText([r, g, b]: Rgb): string {
  return `rgb(${r},${g},${b})`;
}
