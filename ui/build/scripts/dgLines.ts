/** How the checker reads a script: its lines, and each line's command word and argument. */

/** Blanks separate words; line breaks never reach here. */
const isBlank = (code: number) => code === 32 || code === 9 || code === 11 || code === 12;

/** The tokens of an argument: runs of non-blank characters. */
export function tokensOf(text: string): string[] {
  const tokens: string[] = [];
  let start = -1;
  for (let at = 0; at <= text.length; at++) {
    const blank = at === text.length || isBlank(text.charCodeAt(at));
    if (blank && start >= 0) {
      tokens.push(text.slice(start, at));
      start = -1;
    } else if (!blank && start < 0) start = at;
  }
  return tokens;
}

/** The line breaks a script may use: CR LF, LF or CR. */
export const LINE_BREAKS = /\r\n|\n|\r/;

/** A script line as the checker reads it; columns are 1-based. */
export interface DgLine {
  /** The command word as written (the first token). */
  readonly written: string;
  /** The command word lower-cased, "%name%" read as the name. */
  readonly word: string;
  /** The rest of the line after the word, without blanks at either end. */
  readonly argument: string;
  readonly commandColumn: number;
  /** The 0-based offset just past the word, where the rest of the line begins. */
  readonly afterWord: number;
  /** Where the argument begins; without one, where it would begin after one blank. */
  readonly argumentColumn: number;
  /** The line without blanks at either end. */
  readonly trimmed: string;
}

const VARIABLE_WORD = /^%[A-Za-z_][A-Za-z0-9_]*%$/;

/** Reads one line, or gives undefined for a blank line or a comment ("*" first). */
export function readDgLine(text: string): DgLine | undefined {
  let start = 0;
  while (start < text.length && isBlank(text.charCodeAt(start))) start++;
  let stop = text.length;
  while (stop > start && isBlank(text.charCodeAt(stop - 1))) stop--;
  if (start === stop || text.charCodeAt(start) === 42) return undefined;
  let wordEnd = start;
  while (wordEnd < stop && !isBlank(text.charCodeAt(wordEnd))) wordEnd++;
  let argumentStart = wordEnd;
  while (argumentStart < stop && isBlank(text.charCodeAt(argumentStart))) argumentStart++;
  const written = text.slice(start, wordEnd);
  const word = (VARIABLE_WORD.test(written) ? written.slice(1, -1) : written).toLowerCase();
  return {
    written,
    word,
    argument: text.slice(argumentStart, stop),
    commandColumn: start + 1,
    afterWord: wordEnd,
    argumentColumn: argumentStart < stop ? argumentStart + 1 : wordEnd + 2,
    trimmed: text.slice(start, stop),
  };
}
