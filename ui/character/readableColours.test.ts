// @vitest-environment node
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { contrastRatio, parseRgb, readableOn, TEXT_CONTRAST, type Rgb } from './readableColours';
import { xtermColor } from '../session/styleTable';

// The colours are the page's own stylesheet's, so the test judges the values the page draws with.
const stylesheet = readFileSync(fileURLToPath(import.meta.resolve('../styles/index.css')), 'utf8');

/** The variables one block of the stylesheet declares, as written. */
function declared(selector: string): Map<string, string> {
  const start = stylesheet.indexOf(`${selector} {`);
  const block = stylesheet.slice(start, stylesheet.indexOf('}', start));
  return new Map([...block.matchAll(/(--[\w-]+):\s*([^;]+);/g)].map((found) => [found[1], found[2].trim()]));
}

/**
 * A theme's colour of a variable: the light or dark half of the page's own light-dark() pair, or the value
 * a decorated theme sets.
 */
function themeColour(theme: 'light' | 'dark' | 'forgebound' | 'gilded-parchment', name: string): Rgb {
  const own = theme === 'light' || theme === 'dark' ? undefined : declared(`:root[data-theme='${theme}']`);
  const value = own?.get(name) ?? declared(':root').get(name) ?? '';
  const pair = /^light-dark\((#[0-9a-f]{6}),\s*(#[0-9a-f]{6})\)$/i.exec(value);
  const colour = parseRgb(pair ? pair[theme === 'dark' ? 2 : 1] : value);
  if (!colour) throw new Error(`The stylesheet gives ${theme} no colour ${name}: "${value}".`);
  return colour;
}

/** Hue in degrees (HSL) of a colour, and its chroma 0-1: how far it is from a grey of its lightness. */
function hueOf([r, g, b]: Rgb): { hue: number; chroma: number } {
  const max = Math.max(r, g, b);
  const chroma = max - Math.min(r, g, b);
  if (chroma === 0) return { hue: 0, chroma: 0 };
  const sector = max === r ? (g - b) / chroma + 6 : max === g ? (b - r) / chroma + 2 : (r - g) / chroma + 4;
  return { hue: (sector * 60) % 360, chroma: chroma / 255 };
}

/** Below this chroma a colour reads as a grey (black, white and the two greys of the palette). */
const GREY_CHROMA = 0.15;

const hueDistance = (a: number, b: number) => Math.min(Math.abs(a - b), 360 - Math.abs(a - b));

const lightThemes = ['light', 'gilded-parchment'] as const;
const palette = Array.from({ length: 16 }, (_, index) => `--a${index}`);
/** Every colour of the 256-colour set beyond the palette: the 6 x 6 x 6 cube and the greys. */
const trueColours = Array.from(
  { length: 240 },
  (_, index) => parseRgb(String(xtermColor(index + 16))) as Rgb,
);

describe('the game text palette of a light theme', () => {
  it.each(lightThemes)('reads at text contrast or better on the text background of %s', (theme) => {
    const background = themeColour(theme, '--term-bg');
    const weak = palette
      .map((name) => [name, contrastRatio(themeColour(theme, name), background).toFixed(2)] as const)
      .filter(([, ratio]) => Number(ratio) < TEXT_CONTRAST);
    expect(weak).toEqual([]);
  });

  it.each(lightThemes)("keeps on %s each colour's hue family from the dark palette", (theme) => {
    const strayed = palette.filter((name) => {
      const light = hueOf(themeColour(theme, name));
      const dark = hueOf(themeColour('dark', name));
      // Greys have no hue to keep; they stay grey. A hue family spans an eighth of the colour wheel.
      if (dark.chroma < GREY_CHROMA) return light.chroma >= GREY_CHROMA;
      return hueDistance(light.hue, dark.hue) > 45;
    });
    expect(strayed).toEqual([]);
  });
});

describe('true colours drawn on a light text background', () => {
  it.each(lightThemes)('every one reaches text contrast on %s, with its own hue', (theme) => {
    const background = themeColour(theme, '--term-bg');
    const faults = trueColours.flatMap((asked) => {
      const drawn = readableOn(asked, background);
      const before = hueOf(asked);
      const after = hueOf(drawn);
      const ratio = contrastRatio(drawn, background);
      const hueLost = before.chroma > 0 && (hueDistance(before.hue, after.hue) > 4 || after.chroma === 0);
      return ratio < TEXT_CONTRAST || hueLost
        ? [`${asked.join()} drawn ${drawn.join()} (${ratio.toFixed(2)})`]
        : [];
    });
    expect(faults).toEqual([]);
  });

  it('darkens a colour only as far as it must and leaves a readable one as it is', () => {
    const background = themeColour('light', '--term-bg');
    const exits: Rgb = [135, 175, 135];
    const drawn = readableOn(exits, background);
    expect(contrastRatio(drawn, background)).toBeLessThan(TEXT_CONTRAST + 0.1);
    expect(drawn.every((channel, index) => channel < exits[index])).toBe(true);
    const readable: Rgb = [0, 0, 135];
    expect(readableOn(readable, background)).toBe(readable);
  });

  it.each(['dark', 'forgebound'] as const)('draws every colour as asked on %s', (theme) => {
    const background = themeColour(theme, '--term-bg');
    expect(trueColours.filter((asked) => readableOn(asked, background) !== asked)).toEqual([]);
  });
});

describe('colour texts', () => {
  it.each([
    ['#87af87', [135, 175, 135]],
    ['rgb(135,175,135)', [135, 175, 135]],
    ['rgb(251, 251, 253)', [251, 251, 253]],
    ['rgba(0, 0, 0, 0)', [0, 0, 0]],
    ['rgb(256,0,0)', undefined],
    ['#87af8', undefined],
    ['light-dark(#fff, #000)', undefined],
    ['', undefined],
  ])('reads %j', (text, colour) => {
    expect(parseRgb(text)).toEqual(colour);
  });
});
