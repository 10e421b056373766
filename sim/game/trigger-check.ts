/**
 * The game's own check of a script before it is saved: blocks that open and close in pairs, and commands the
 * script's host can run. It reads the text the way the runner does, one line at a time.
 */
import {
  capitalised,
  hostBit,
  hostWithArticle,
  triggerCommands,
  type TriggerHost,
} from './trigger-catalogue';

export interface TriggerIssue {
  /** 1-based line and column. */
  readonly line: number;
  readonly column: number;
  readonly message: string;
}

/** The game keeps at most this many bytes of one script. */
export const MAX_SOURCE_BYTES = 65_536;

/** The lines of a source whatever its line ends. */
export const sourceLines = (source: string): string[] => source.split(/\r\n|\r|\n/);

/**
 * A line's first word, lower-cased, a word between percent signs read as the word inside, and its column.
 * `variable` tells that it stood between percent signs, so the game reads it only when it runs.
 */
export function firstWord(text: string): { word: string; column: number; variable: boolean } {
  const column = text.length - text.trimStart().length + 1;
  const token = text.trimStart().split(/\s+/, 1)[0] ?? '';
  const bare = /^%([^%]+)%$/.exec(token)?.[1];
  return { word: (bare ?? token).toLowerCase(), column, variable: bare !== undefined };
}

const closes: Readonly<Record<string, string>> = { end: 'if', done: 'while or switch' };

export function checkTriggerSource(source: string, host: TriggerHost): TriggerIssue[] {
  const issues: TriggerIssue[] = [];
  if (new TextEncoder().encode(source).length > MAX_SOURCE_BYTES)
    return [{ line: 1, column: 1, message: `The script is longer than ${MAX_SOURCE_BYTES} bytes.` }];
  const known = new Set(triggerCommands.filter((c) => (c.hosts & hostBit(host)) !== 0).map((c) => c.name));
  const everywhere = new Set(triggerCommands.map((c) => c.name));
  const open: { word: string; line: number; column: number }[] = [];
  const inner = () => open.at(-1)?.word;
  sourceLines(source).forEach((text, index) => {
    const line = index + 1;
    const { word, column, variable } = firstWord(text);
    const issue = (message: string) => issues.push({ line, column, message });
    if (word === '' || word.startsWith('*')) return;
    if (word === 'if' || word === 'while' || word === 'switch') open.push({ word, line, column });
    else if (word === 'end') {
      if (inner() === 'if') open.pop();
      else issue('end without an open if.');
    } else if (word === 'done') {
      if (inner() === 'while' || inner() === 'switch') open.pop();
      else issue(`done without an open ${closes['done']}.`);
    } else if ((word === 'elseif' || word === 'else') && inner() !== 'if')
      issue(`${word} without an open if.`);
    else if ((word === 'case' || word === 'default') && inner() !== 'switch')
      issue(`${word} outside a switch.`);
    else if (!known.has(word) && !variable && !word.includes('%')) {
      issue(
        everywhere.has(word)
          ? `${capitalised(hostWithArticle(host))} script cannot use ${word}.`
          : `Unknown command ${word}.`,
      );
    }
  });
  for (const block of open.reverse())
    issues.push({
      line: block.line,
      column: block.column,
      message: `${block.word} opened here is never closed by ${block.word === 'if' ? 'end' : 'done'}.`,
    });
  return issues;
}
