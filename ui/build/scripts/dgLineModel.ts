/**
 * The Visual steps view of a script: each line a step with a kind and an argument, and the edits that rewrite
 * one line while every other line, and every line's own ending, stays exactly as written.
 */
import { directionNames } from '../../session/directions';
import { dgActionWords, dgMobileActions, type HostCommandNames } from './dgWords';

/** The words a step can start with; any other line is kept as raw text. */
export const dgLineKinds: readonly string[] = [
  'comment',
  ...['if', 'elseif', 'else', 'end', 'while', 'switch', 'case', 'default', 'break', 'done'],
  ...dgMobileActions,
  ...directionNames,
  'echo',
  'send',
  ...dgActionWords,
  ...[
    'wait',
    'set',
    'eval',
    'unset',
    'global',
    'context',
    'remote',
    'rdelete',
    'makeuid',
    'attach',
    'detach',
  ],
  'extract',
  'return',
];

const lineKinds: ReadonlySet<string> = new Set(dgLineKinds);

/**
 * The commands a script may write as a variable ("%echo%"), which the game turns into the host's own command.
 * Any other word written so expands to nothing in the game.
 */
const hostCommandVariables: ReadonlySet<string> = new Set([
  'echo',
  'echoaround',
  'send',
  'zoneecho',
  'asound',
  'door',
  'force',
  'load',
  'purge',
  'teleport',
  'damage',
  'at',
  'transform',
]);

export interface DgStep {
  /** The line's index, from 0. */
  readonly line: number;
  readonly indent: string;
  /** A line kind, or "raw". */
  readonly kind: string;
  readonly argument: string;
}

/** The kinds the step menu offers: every line kind, or, once the game sent its commands, those the host has. */
export function dgStepKinds(commands?: HostCommandNames): string[] {
  if (!commands || commands.size === 0) return [...dgLineKinds, 'raw'];
  return ['raw', 'comment', ...dgLineKinds.filter((kind) => commands.has(kind))];
}

interface SourceLine {
  readonly text: string;
  readonly ending: string;
}

function sourceLines(source: string): SourceLine[] {
  const lines: SourceLine[] = [];
  const breaks = /\r\n|\n|\r/g;
  let start = 0;
  for (let found = breaks.exec(source); found; found = breaks.exec(source)) {
    lines.push({ text: source.slice(start, found.index), ending: found[0] });
    start = found.index + found[0].length;
  }
  lines.push({ text: source.slice(start), ending: '' });
  return lines;
}

/** The lines joined again: every line but the last ends, with its own ending or the source's first one. */
function joinLines(lines: readonly SourceLine[], ending: string): string {
  return lines
    .map((line, index) => line.text + (index === lines.length - 1 ? '' : line.ending || ending))
    .join('');
}

const firstEnding = (source: string): string => /\r\n|\n|\r/.exec(source)?.[0] ?? '\n';

const VARIABLE_WORD = /^%[A-Za-z_][A-Za-z0-9_]*%$/;

function readStep(text: string, line: number): DgStep {
  const indent = /^[ \t]*/.exec(text)?.[0] ?? '';
  const rest = text.slice(indent.length);
  if (rest.startsWith('*')) return { line, indent, kind: 'comment', argument: rest.slice(1).trimStart() };
  const written = /^\S*/.exec(rest)?.[0] ?? '';
  const word = (VARIABLE_WORD.test(written) ? written.slice(1, -1) : written).toLowerCase();
  if (word === 'comment' || !lineKinds.has(word)) return { line, indent, kind: 'raw', argument: rest };
  return { line, indent, kind: word, argument: rest.slice(written.length).trimStart() };
}

/** The steps of a script, one per line. */
export const dgLineModel = (source: string): DgStep[] =>
  sourceLines(source).map((line, index) => readStep(line.text, index));

/** Whether a step can be edited here; a raw line with text is kept as written and edited in Source. */
export const isEditableStep = (step: DgStep): boolean => step.kind !== 'raw' || step.argument === '';

function stepText(previous: string, indent: string, kind: string, argument: string): string {
  if (kind === 'raw') return indent + argument;
  if (kind === 'comment') return `${indent}* ${argument}`;
  const asVariable = VARIABLE_WORD.test(/^\S*/.exec(previous.slice(indent.length))?.[0] ?? '');
  const word = asVariable && hostCommandVariables.has(kind) ? `%${kind}%` : kind;
  return indent + (argument === '' ? word : `${word} ${argument}`);
}

function edit(source: string, change: (lines: SourceLine[]) => SourceLine[]): string {
  return joinLines(change(sourceLines(source)), firstEnding(source));
}

/** The source with line `index` rewritten as `kind` and `argument`, its indentation kept. */
export function replaceDgLine(source: string, index: number, kind: string, argument: string): string {
  return edit(source, (lines) => {
    const line = lines[index];
    if (!line) return lines;
    const indent = /^[ \t]*/.exec(line.text)?.[0] ?? '';
    lines[index] = { ...line, text: stepText(line.text, indent, kind, argument) };
    return lines;
  });
}

/** The source with a new step after line `index`: a "say" on mobiles, an "echo" elsewhere. */
export function insertDgLine(source: string, index: number, host: number): string {
  const text = host === 0 ? 'say ' : 'echo ';
  if (source === '') return text;
  return edit(source, (lines) => {
    lines.splice(Math.min(index + 1, lines.length), 0, { text, ending: '' });
    return lines;
  });
}

/** The source with line `index` swapped with its neighbour above (-1) or below (+1). */
export function moveDgLine(source: string, index: number, direction: -1 | 1): string {
  return edit(source, (lines) => {
    const other = index + direction;
    if (!lines[index] || !lines[other]) return lines;
    [lines[index], lines[other]] = [lines[other], lines[index]];
    return lines;
  });
}

/** The source without line `index`; removing the only line leaves it empty. */
export function removeDgLine(source: string, index: number): string {
  return edit(source, (lines) => {
    if (lines.length === 1) return [{ text: '', ending: '' }];
    lines.splice(index, 1);
    return lines;
  });
}
