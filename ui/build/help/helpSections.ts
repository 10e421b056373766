/**
 * The labelled sections of a help body in the house style: "Usage:", "Details:" and "See also:" each start a
 * line, and their continuation lines are indented to sit under the first line's text. The editor shows each
 * section as one line of text and writes it back in that layout; a bard's harmony prompt is the body's first
 * line.
 */
import { wrapWords } from './wrapWords';

export type HelpSectionLabel = 'Usage' | 'Details' | 'See also';

/** The sections in the order a body holds them. */
const SECTION_ORDER: readonly HelpSectionLabel[] = ['Usage', 'Details', 'See also'];

/** The blanks a continuation line of each section begins with: the width of its label, colon and blank. */
export const SECTION_INDENT: Readonly<Record<HelpSectionLabel, string>> = {
  Usage: ' '.repeat(7),
  Details: ' '.repeat(9),
  'See also': ' '.repeat(10),
};

const PROMPT = /^prompt:/i;
const PROMPT_LEAD = 'Prompt:     ';

export const normaliseLineEnds = (text: string): string => text.replace(/\r\n|\n\r|\r/g, '\n');

/** The body's lines; an empty body has none. */
export const helpLines = (body: string): string[] => (body === '' ? [] : normaliseLineEnds(body).split('\n'));

export const startsWithLabel = (line: string, label: string): boolean =>
  line.toLowerCase().startsWith(`${label.toLowerCase()}:`);

/** The first line and the line after the last of a section, or undefined when the body has none. */
export function sectionRange(
  lines: readonly string[],
  label: HelpSectionLabel,
): [number, number] | undefined {
  const start = lines.findIndex((line) => startsWithLabel(line, label));
  if (start < 0) return undefined;
  const continuation = new RegExp(`^ {${SECTION_INDENT[label].length}}\\S`);
  let end = start + 1;
  while (end < lines.length && continuation.test(lines[end])) end++;
  return [start, end];
}

/** The section's lines as pieces of text: the first without its label, then the continuation lines. */
export function sectionPieces(
  lines: readonly string[],
  range: readonly [number, number],
  label: string,
): string[] {
  const [start, end] = range;
  return [
    lines[start].slice(label.length + 1).trim(),
    ...lines.slice(start + 1, end).map((line) => line.trim()),
  ];
}

export function helpSection(body: string, label: HelpSectionLabel): string {
  const lines = helpLines(body);
  const range = sectionRange(lines, label);
  return range ? sectionPieces(lines, range, label).join(label === 'Usage' ? ' / ' : ' ') : '';
}

/** The items of a "See also" text: split at commas, blanks and outer quotes gone, in capitals. */
const seeAlsoItems = (value: string): string[] =>
  value
    .split(',')
    .map((item) => item.trim().replace(/^"/, '').replace(/"$/, '').trim().toUpperCase())
    .filter((item) => item !== '');

function sectionLines(label: HelpSectionLabel, value: string): string[] {
  if (value === '') return [];
  switch (label) {
    case 'Usage':
      return value
        .split(/[/;\n]/)
        .map((part) => part.trim())
        .filter((part) => part !== '')
        .map((part, index) => (index === 0 ? `Usage: ${part}` : SECTION_INDENT.Usage + part));
    case 'Details':
      return wrapWords(value, 'Details: ', SECTION_INDENT.Details).split('\n');
    case 'See also': {
      const items = seeAlsoItems(value).map((item) => (/\s/.test(item) ? `"${item}"` : item));
      return items.length === 0 ? [] : [`See also: ${items.join(', ')}`];
    }
  }
}

/**
 * The body with the section set to `value` (removed when it is blank). A section the body lacks goes before
 * the first later section, with an empty line between, or else at the end after one empty line.
 */
export function setHelpSection(body: string, label: HelpSectionLabel, value: string): string {
  const lines = helpLines(body);
  const formatted = sectionLines(label, normaliseLineEnds(value).trim());
  const range = sectionRange(lines, label);
  if (range) {
    lines.splice(range[0], range[1] - range[0], ...formatted);
    return lines.join('\n');
  }
  if (formatted.length === 0) return lines.join('\n');
  const later = SECTION_ORDER.slice(SECTION_ORDER.indexOf(label) + 1)
    .map((other) => sectionRange(lines, other)?.[0])
    .filter((start) => start !== undefined);
  if (later.length > 0) {
    lines.splice(Math.min(...later), 0, ...formatted, '');
    return lines.join('\n');
  }
  while (lines.length > 0 && lines.at(-1)?.trim() === '') lines.pop();
  if (lines.length > 0) lines.push('');
  return [...lines, ...formatted].join('\n');
}

export function helpPrompt(body: string): string {
  const first = helpLines(body)[0] ?? '';
  return PROMPT.test(first) ? first.slice('Prompt:'.length).replace(/^[ \t]+/, '') : '';
}

export function setHelpPrompt(body: string, prompt: string): string {
  const lines = helpLines(body);
  if (PROMPT.test(lines[0] ?? '')) lines.shift();
  const line = prompt.trim();
  return (line === '' ? lines : [PROMPT_LEAD + line, ...lines]).join('\n');
}

/** The prompt wrapped in harmony signs, or undefined when nothing but signs and blanks is typed. */
export function harmonyPrompt(text: string): string | undefined {
  const inner = text.replace(/♫/g, '').trim();
  return inner === '' ? undefined : `♫ ${inner} ♫`;
}
