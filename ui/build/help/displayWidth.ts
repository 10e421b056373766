/**
 * The columns a line takes on a player's terminal, which is what the game's 78-column help style is about:
 * colour codes take none, a tab runs to the next stop, marks that combine with the character before take
 * none, and East Asian wide characters and emoji take two.
 */

const TAB_STOP = 8;
// ESC "[" digits and ";" "m": the colour codes a help body may carry.
const COLOUR_CODE = new RegExp(`${String.fromCharCode(0x1b)}\\[[0-9;]*m`, 'g');
const ZERO_WIDTH = /^[\p{M}\p{Cf}]$/u;

/** Code point ranges, first and last, of the characters a terminal draws two columns wide. */
const WIDE: readonly (readonly [number, number])[] = [
  [4352, 4447],
  [9001, 9002],
  [11904, 42191],
  [44032, 55203],
  [63744, 64255],
  [65040, 65135],
  [65281, 65376],
  [65504, 65510],
  [127744, 129791],
  [131072, 262141],
];

const isWide = (code: number): boolean => WIDE.some(([first, last]) => code >= first && code <= last);

export function displayWidth(text: string): number {
  let column = 0;
  for (const character of text.replace(COLOUR_CODE, '')) {
    if (character === '\t') column = (Math.floor(column / TAB_STOP) + 1) * TAB_STOP;
    else if (ZERO_WIDTH.test(character)) continue;
    else column += isWide(character.codePointAt(0) as number) ? 2 : 1;
  }
  return column;
}
