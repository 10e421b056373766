/**
 * A one-line text the game stores with line breaks after it, such as what a room shows of a mobile: the field
 * shows the line alone, and an edit keeps the breaks the record had, so typing never drops or adds them.
 */
const TRAILING_BREAKS = /[\r\n]+$/;

export const withoutTrailingBreaks = (text: string): string => text.replace(TRAILING_BREAKS, '');

/** The typed line with the trailing breaks of the text it replaces. */
export const keepTrailingBreaks = (typed: string, before: string): string =>
  withoutTrailingBreaks(typed) + (TRAILING_BREAKS.exec(before)?.[0] ?? '');
