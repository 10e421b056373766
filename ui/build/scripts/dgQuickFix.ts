/** The quick fixes the checker offers: a wrong block closer, and a block left open at the end. */
import { dgCloser, dgOpenBlocks, type DgBlock, type DgBlockKind } from './dgBlocks';
import type { DgIssue } from './dgIssue';
import { readDgLine } from './dgLines';
import { dgBlockClosers } from './dgWords';

/** A text change by character positions (UTF-16 offsets into the source), and the label that offers it. */
export interface DgFix {
  readonly label: string;
  readonly from: number;
  readonly to: number;
  readonly insert: string;
}

const wrongCloser: ReadonlyMap<string, string> = new Map([
  ['Use end to close if, not done.', 'end'],
  ['Use done to close while or switch, not end.', 'done'],
]);
const unclosed: ReadonlyMap<string, DgBlockKind> = new Map(
  (['if', 'while', 'switch'] as const).map((kind) => [`${kind} opened here is not closed.`, kind]),
);

const LINE = /[^\r\n]*(\r\n|\n|\r|$)/y;

/** The 0-based offsets where each line of `source` begins. */
function lineStarts(source: string): number[] {
  const starts: number[] = [];
  LINE.lastIndex = 0;
  for (;;) {
    const start = LINE.lastIndex;
    starts.push(start);
    const found = LINE.exec(source);
    if (found === null || found[1] === '') return starts;
  }
}

/**
 * The editor asks for the fix of issue after issue of one text; its line starts and its open blocks are read
 * once per text, so marking a long script stays linear.
 */
let lastRead: { source: string; starts: number[]; open?: readonly DgBlock[] } | undefined;

function readSource(source: string) {
  if (lastRead?.source !== source) lastRead = { source, starts: lineStarts(source) };
  return lastRead;
}

function openBlocks(source: string): readonly DgBlock[] {
  const read = readSource(source);
  read.open ??= dgOpenBlocks(source);
  return read.open;
}

const firstBreak = (source: string) => /\r\n|\n|\r/.exec(source)?.[0] ?? '\n';

/**
 * Closers for the block an unclosed-block issue names and for every block opened inside it that is still
 * open, innermost first: appending only the outer block's closer would close an inner block instead.
 */
function closeBlock(source: string, kind: DgBlockKind, line: number): DgFix | undefined {
  const open = openBlocks(source);
  const index = open.findIndex((block) => block.line === line && block.kind === kind);
  if (index < 0) return undefined;
  const lineBreak = firstBreak(source);
  const closers = open
    .slice(index)
    .reverse()
    .map((block) => dgCloser(block.kind) + lineBreak)
    .join('');
  const needsBreak = source !== '' && !source.endsWith('\n') && !source.endsWith('\r');
  return {
    label: `Add ${dgCloser(kind)} at end`,
    from: source.length,
    to: source.length,
    insert: (needsBreak ? lineBreak : '') + closers,
  };
}

/** The fix for `issue` in `source`, or undefined when the issue has none or its line is gone. */
export function dgQuickFix(source: string, issue: DgIssue): DgFix | undefined {
  const kind = unclosed.get(issue.message);
  const closer = wrongCloser.get(issue.message);
  if (kind === undefined && closer === undefined) return undefined;
  const { starts } = readSource(source);
  if (!Number.isInteger(issue.line) || issue.line < 1 || issue.line > starts.length) return undefined;
  if (kind !== undefined) return closeBlock(source, kind, issue.line);
  const start = starts[issue.line - 1];
  const line = readDgLine(source.slice(start, starts[issue.line] ?? source.length).replace(/[\r\n]+$/, ''));
  if (line === undefined || !dgBlockClosers.has(line.written.toLowerCase()) || closer === undefined)
    return undefined;
  const from = start + line.commandColumn - 1;
  return { label: `Change to ${closer}`, from, to: from + line.written.length, insert: closer };
}
