/**
 * Text shaping for the builders' long-text fields and catalogue names: the game wraps nothing itself, so a
 * description is filled to the width of a classic terminal before it is saved.
 */

/** Fills each paragraph's words into lines of at most `width` characters; paragraphs stay apart. */
export function formatProse(text: string, indent = false, width = 78): string {
  const paragraphs = text
    .replaceAll('\r', '')
    .trim()
    .split(/\n[ \t]*\n/)
    .map((paragraph) => paragraph.trim())
    .filter((paragraph) => paragraph !== '');
  return paragraphs.map((paragraph) => fillWords(paragraph, indent ? '   ' : '', width)).join('\n\n');
}

function fillWords(paragraph: string, start: string, width: number): string {
  const lines: string[] = [];
  let line = start;
  for (const word of paragraph.split(/\s+/)) {
    if (line.trim() === '') line += word;
    else if (line.length + 1 + word.length > width) {
      lines.push(line);
      line = word;
    } else line += ` ${word}`;
  }
  lines.push(line);
  return lines.join('\n');
}

/** A catalogue name as a builder reads it: "SOUTH_GATE" and "south-gate" both read "South gate". */
export { formatName as titleCase } from '../../map/library/itemValues';
