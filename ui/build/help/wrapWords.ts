/** Filling words into lines of a help body by the columns they take on a terminal. */
import { displayWidth } from './displayWidth';

export const HELP_WIDTH = 78;

/**
 * The words of `text` filled into lines at most `width` columns wide, the first line starting with `first`
 * and the others with `rest`. A word wider than a line gets a line of its own rather than being broken.
 */
export function wrapWords(text: string, first = '', rest = '', width = HELP_WIDTH): string {
  const words = text.split(/\s+/).filter((word) => word !== '');
  if (words.length === 0) return '';
  const lines: string[] = [];
  let line = first;
  for (const word of words) {
    const started = line.length > first.length && line.trim() !== '';
    if (started && displayWidth(`${line} ${word}`) > width) {
      lines.push(line);
      line = rest;
    }
    line += line === first || line.trim() === '' ? word : ` ${word}`;
  }
  lines.push(line);
  return lines.join('\n');
}
