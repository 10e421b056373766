/**
 * Select Graphic Rendition: the colour and emphasis codes of ESC "[" … "m".
 */
import { internStyle, isSharedStyle, xtermColor, type Colour, type TextStyle } from './styleTable';

/** More parameters than a control sequence of bounded length can hold; any beyond are ignored. */
const MAX_PARAMETERS = 64;
const NOT_A_NUMBER = -1;
const parameters = new Float64Array(MAX_PARAMETERS);

/**
 * Reads the parameter text into `parameters`: split at ";", an empty parameter counts as 0, anything but
 * digits is `NOT_A_NUMBER` (it matches no code). Returns the count.
 */
function readParameters(text: string): number {
  let count = 0;
  let value = 0;
  let number = true;
  for (let i = 0; i <= text.length; i += 1) {
    const unit = i < text.length ? text.charCodeAt(i) : 59;
    if (unit === 59) {
      if (count === MAX_PARAMETERS) break;
      parameters[count++] = number ? value : NOT_A_NUMBER;
      value = 0;
      number = true;
    } else if (unit >= 48 && unit <= 57) {
      value = value * 10 + (unit - 48);
    } else {
      number = false;
    }
  }
  return count;
}

function rgbPresent(first: number): boolean {
  return (
    parameters[first] !== NOT_A_NUMBER &&
    parameters[first + 1] !== NOT_A_NUMBER &&
    parameters[first + 2] !== NOT_A_NUMBER
  );
}

/** The palette index of a basic colour code in `first`..`first + 7`, offset by `base`; else undefined. */
function basicColour(code: number, first: number, base: number): number | undefined {
  return code >= first && code <= first + 7 ? code - first + base : undefined;
}

/** How many different sequences are remembered per shared look; a game uses a handful of each. */
const REMEMBERED_PER_STYLE = 32;
/**
 * What a sequence makes of a shared look, per look and parameter text. Game text repeats the same few
 * sequences on the same few looks, so most sequences are looked up here rather than read again.
 */
const remembered = new WeakMap<TextStyle, Map<string, TextStyle>>();

/**
 * The style after one SGR sequence with the given parameter text (the empty text means 0), applied left
 * to right to `style`. Returns the shared record of the new look, or `style` itself when nothing changed.
 */
export function applySgr(style: TextStyle, parameterText: string): TextStyle {
  const known = remembered.get(style);
  const seen = known?.get(parameterText);
  if (seen !== undefined) return seen;
  const result = readSgr(style, parameterText);
  // Only shared looks, which live for the page: an unshared copy is a one-off.
  if (isSharedStyle(style) && isSharedStyle(result)) {
    if (known === undefined) remembered.set(style, new Map([[parameterText, result]]));
    else if (known.size < REMEMBERED_PER_STYLE) known.set(parameterText, result);
  }
  return result;
}

function readSgr(style: TextStyle, parameterText: string): TextStyle {
  let { fg, bg, bold, italic, underline, inverse } = style;
  const count = readParameters(parameterText);
  for (let i = 0; i < count; i += 1) {
    const code = parameters[i];
    switch (code) {
      case 0:
        fg = bg = null;
        bold = italic = underline = inverse = false;
        break;
      case 1:
      case 22:
        bold = code === 1;
        break;
      case 3:
      case 23:
        italic = code === 3;
        break;
      case 4:
      case 24:
        underline = code === 4;
        break;
      case 7:
      case 27:
        inverse = code === 7;
        break;
      case 39:
        fg = null;
        break;
      case 49:
        bg = null;
        break;
      case 38:
      case 48: {
        // An extended colour needs all its numbers; without them the 38 or 48 alone is ignored and the
        // numbers after it are read as codes of their own.
        let colour: Colour | undefined;
        const mode = i + 1 < count ? parameters[i + 1] : NOT_A_NUMBER;
        if (mode === 5 && i + 2 < count && parameters[i + 2] !== NOT_A_NUMBER) {
          colour = xtermColor(parameters[i + 2]);
          i += 2;
        } else if (mode === 2 && i + 4 < count && rgbPresent(i + 2)) {
          colour = `rgb(${parameters[i + 2]},${parameters[i + 3]},${parameters[i + 4]})`;
          i += 4;
        } else {
          break;
        }
        if (colour === undefined) break;
        if (code === 38) fg = colour;
        else bg = colour;
        break;
      }
      default: {
        const foreground = basicColour(code, 30, 0) ?? basicColour(code, 90, 8);
        if (foreground !== undefined) fg = foreground;
        const background = basicColour(code, 40, 0) ?? basicColour(code, 100, 8);
        if (background !== undefined) bg = background;
      }
    }
  }
  if (
    fg === style.fg &&
    bg === style.bg &&
    bold === style.bold &&
    italic === style.italic &&
    underline === style.underline &&
    inverse === style.inverse
  ) {
    return style;
  }
  return internStyle({ fg, bg, bold, italic, underline, inverse });
}
