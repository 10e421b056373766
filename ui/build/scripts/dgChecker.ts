/**
 * The local checker of game scripts (DG scripts). It reads the source line by line and reports, in the order
 * found, what the game would refuse or run wrongly: size limits, unbalanced blocks, malformed expressions and
 * expansions, wrong arguments of common commands, unknown commands and commands the script's host cannot use.
 * It is pure and fast enough to run on every edit.
 */
import { checkDgArguments } from './dgArguments';
import { DgBlockStack } from './dgBlocks';
import { checkDgExpansions, checkDgExpression } from './dgExpressions';
import { dgError, type DgIssue } from './dgIssue';
import { LINE_BREAKS, readDgLine, type DgLine } from './dgLines';
import {
  dgBlockOpeners,
  dgBuiltinCommands,
  dgCommandHosts,
  dgCoreWords,
  type DgHost,
  type HostCommandNames,
} from './dgWords';

/** The game stores at most this many bytes (UTF-8) of one script. */
export const DG_MAX_SCRIPT_BYTES = 65_536;
/** The game reads at most this many characters of one line. */
export const DG_MAX_LINE_LENGTH = 2_048;

/** The script's size in UTF-8 bytes; a lone surrogate counts as the replacement character it becomes. */
function utf8Length(text: string): number {
  let bytes = 0;
  for (let at = 0; at < text.length; at++) {
    const code = text.charCodeAt(at);
    if (code < 0x80) bytes += 1;
    else if (code < 0x800) bytes += 2;
    else if (code >= 0xd800 && code <= 0xdbff && (text.charCodeAt(at + 1) & 0xfc00) === 0xdc00) {
      bytes += 4;
      at++;
    } else bytes += 3;
  }
  return bytes;
}

/** Characters as the game counts them: code points. */
function codePointLength(text: string, atMost: number): number {
  if (text.length <= atMost) return text.length;
  let count = 0;
  for (const _point of text) count++;
  return count;
}

const expressionWords: ReadonlySet<string> = new Set(['if', 'while', 'switch', 'elseif', 'case']);
const argumentWords: ReadonlySet<string> = new Set(['wait', 'set', 'eval', 'persist', 'punset']);

/**
 * Checks a script. `commands` are the game's command names for the script's host (empty when the game sent
 * none: then the checker's own list stands in); `host` limits the host-only commands.
 */
export function checkDgScript(source: string, commands: HostCommandNames, host?: DgHost): DgIssue[] {
  const issues: DgIssue[] = [];
  if (source.length * 3 > DG_MAX_SCRIPT_BYTES && utf8Length(source) > DG_MAX_SCRIPT_BYTES)
    issues.push(dgError(1, 1, 'Script exceeds 65,536 bytes.'));
  const blocks = new DgBlockStack();
  const known = (word: string) => (commands.size === 0 ? dgBuiltinCommands.has(word) : commands.has(word));
  source.split(LINE_BREAKS).forEach((text, index) => {
    const line = readDgLine(text);
    if (line !== undefined) checkLine(text, line, index + 1);
  });

  function checkLine(text: string, line: DgLine, number: number) {
    const { word, written, argument, commandColumn, argumentColumn } = line;
    const at = (column: number) => (message: string) => issues.push(dgError(number, column, message));
    const atCommand = at(commandColumn);
    const atArgument = at(argumentColumn);
    if (codePointLength(line.trimmed, DG_MAX_LINE_LENGTH) > DG_MAX_LINE_LENGTH)
      atCommand('Line exceeds 2,048 characters.');
    issues.push(...checkDgExpansions(text.slice(line.afterWord), number, line.afterWord));
    const expression = expressionWords.has(word) ? checkDgExpression(argument, number, argumentColumn) : [];
    const opens = dgBlockOpeners.has(word);
    if (opens) issues.push(...expression);
    for (const complaint of blocks.apply(line, number))
      (complaint.atArgument ? atArgument : atCommand)(complaint.message);
    if (!opens) issues.push(...expression);
    if (argumentWords.has(word) && argument === '') at(line.afterWord + 1)(`${word} needs an argument.`);
    checkDgArguments(word, argument).forEach(atArgument);
    if (!dgCoreWords.has(word) && !known(word))
      atCommand(`Unknown or unsupported script command “${written}”.`);
    const commandHost = dgCommandHosts.get(word);
    if (host !== undefined && commandHost !== undefined && commandHost !== host)
      atCommand(`Command “${written}” is not available on this trigger host.`);
  }

  for (const block of blocks.open)
    issues.push(dgError(block.line, 1, `${block.kind} opened here is not closed.`));
  return issues;
}
