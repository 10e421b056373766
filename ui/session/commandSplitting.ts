/**
 * How a typed line becomes commands: players stack several commands on one line with a separator
 * character (";" unless they chose another), write a literal separator by doubling it, and insert pauses
 * with "#wait". Stored command lists (automation actions, key bindings) use a fixed, simpler form.
 */

const CARRIAGE_RETURNS = /\r/g;

/**
 * The lines of a typed text, the one rule for line breaks in what the player types: carriage returns are
 * removed, so a line break is CR LF or LF and a lone CR is no break at all.
 */
export function typedLines(text: string): string[] {
  return text.replace(CARRIAGE_RETURNS, '').split('\n');
}

/** The longest pause a "#wait" can ask for, in milliseconds. */
const MAX_WAIT_MS = 60_000;

/**
 * The parts of one typed line. With an empty separator, or one that does not occur, the line comes back
 * untouched (not even trimmed). Otherwise a doubled separator stands for one literal separator, a single
 * one ends a part, and the parts are trimmed with empty ones dropped; a line of nothing but separators
 * gives one empty part, so that pressing Enter still sends something.
 */
export function splitOnSeparator(line: string, separator: string): string[] {
  if (separator === '' || !line.includes(separator)) return [line];
  const width = separator.length;
  const parts: string[] = [];
  let current = '';
  let from = 0;
  for (let at = line.indexOf(separator); at >= 0; at = line.indexOf(separator, from)) {
    current += line.slice(from, at);
    if (line.startsWith(separator, at + width)) {
      current += separator;
      from = at + 2 * width;
    } else {
      parts.push(current);
      current = '';
      from = at + width;
    }
  }
  parts.push(current + line.slice(from));
  const kept = parts.map((part) => part.trim()).filter((part) => part !== '');
  return kept.length > 0 ? kept : [''];
}

// The unit may be written in any case; the command word itself is lower case.
const PAUSE = /^#wait\s+(\d+(?:\.\d+)?)\s*([mM][sS]|[sS])?$/;

/**
 * The length in milliseconds of a pause command ("#wait 2", "#wait 1.5s", "#wait 300 ms"), capped at
 * `MAX_WAIT_MS`; undefined when the text is not a pause, so that it is sent to the game as it is.
 */
export function parseWait(text: string): number | undefined {
  const match = PAUSE.exec(text.trim());
  if (match === null) return undefined;
  const scale = match[2]?.toLowerCase() === 's' ? 1000 : 1;
  return Math.min(MAX_WAIT_MS, Math.round(Number(match[1]) * scale));
}

/**
 * The commands of a stored command list: split at ";" or a line break whatever the user's separator is,
 * trimmed, empty ones dropped. There is no doubled-separator rule here.
 */
export function splitCommandList(text: string): string[] {
  return text
    .split(/[;\n]/)
    .map((command) => command.trim())
    .filter((command) => command !== '');
}

const lineBreak = /[\r\n]/g;

/**
 * A value made safe inside one command of a typed line (a captured word, a variable, a target's name): CR
 * and LF become blanks and each `separator` is doubled, so `splitOnSeparator` keeps it whole.
 */
export function variableText(value: string, separator = ';'): string {
  const flat = value.replace(lineBreak, ' ');
  return separator === '' ? flat : flat.split(separator).join(separator + separator);
}
