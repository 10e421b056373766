/** The checks of a condition's expression and of the variable expansions in a line. */
import { dgError, type DgIssue } from './dgIssue';

/** Expansions nested deeper than this are refused, as the game refuses them. */
export const DG_MAX_EXPANSION_DEPTH = 8;

const QUOTE = 34; // "
const BACKSLASH = 92; // \
const OPEN = 40; // (
const CLOSE = 41; // )
const PERCENT = 37; // %

/**
 * Checks the expression of an if, elseif, while, switch or case: it must not be blank, its parentheses must
 * balance outside double-quoted strings, and its strings must close. `column` is that of its first character.
 */
export function checkDgExpression(expression: string, line: number, column: number): DgIssue[] {
  if (expression.trim() === '') return [dgError(line, column, 'An expression is required.')];
  const issues: DgIssue[] = [];
  let inString = false;
  let depth = 0;
  for (let at = 0; at < expression.length; at++) {
    const code = expression.charCodeAt(at);
    if (inString) {
      if (code === BACKSLASH) at++;
      else if (code === QUOTE) inString = false;
    } else if (code === QUOTE) inString = true;
    else if (code === OPEN) depth++;
    else if (code === CLOSE) {
      if (depth === 0)
        issues.push(dgError(line, column + at, 'Closing parenthesis has no opening parenthesis.'));
      else depth--;
    }
  }
  const past = column + expression.length;
  if (inString) issues.push(dgError(line, past, 'Unclosed quote.'));
  if (depth > 0) issues.push(dgError(line, past, 'Missing closing parenthesis.'));
  return issues;
}

interface OpenExpansion {
  readonly start: number;
  depth: number;
  inString: boolean;
}

/**
 * Checks the "%...%" expansions in `text`, which stands at `offset` (0-based) in its line: every expansion
 * closes, none is empty, and they nest at most eight deep. A "%" inside an expansion's parentheses opens a
 * nested one; outside every expansion "%%" is a literal percent sign.
 */
export function checkDgExpansions(text: string, line: number, offset: number): DgIssue[] {
  let issues: DgIssue[] | undefined;
  const report = (at: number, message: string) =>
    (issues ??= []).push(dgError(line, offset + at + 1, message));
  const open: OpenExpansion[] = [];
  for (let at = text.indexOf('%'); at >= 0 && at < text.length; at++) {
    const code = text.charCodeAt(at);
    const top = open[open.length - 1];
    if (top === undefined) {
      // Outside every expansion only "%" matters: jump to the next one.
      if (code !== PERCENT) {
        const next = text.indexOf('%', at);
        if (next < 0) break;
        at = next;
      }
      if (text.charCodeAt(at + 1) === PERCENT) at++;
      else open.push({ start: at, depth: 0, inString: false });
    } else if (top.inString) {
      if (code === BACKSLASH) at++;
      else if (code === QUOTE) top.inString = false;
    } else if (code === QUOTE) top.inString = true;
    else if (code === OPEN) top.depth++;
    else if (code === CLOSE) top.depth = Math.max(0, top.depth - 1);
    else if (code === PERCENT) {
      if (top.depth === 0) {
        if (at === top.start + 1) report(at, 'Empty variable expansion.');
        open.pop();
      } else if (open.length >= DG_MAX_EXPANSION_DEPTH)
        report(at, `Variable nesting exceeds ${DG_MAX_EXPANSION_DEPTH} expansions.`);
      else open.push({ start: at, depth: 0, inString: false });
    }
  }
  for (const expansion of open) report(expansion.start, 'Variable expansion is missing its closing %.');
  return issues ?? [];
}
