/**
 * The DG script syntax mode: a line-oriented stream mode without state, so any line can be highlighted on
 * its own and a paste of any size never needs the lines above it re-read.
 */
import { StreamLanguage, type StringStream } from '@codemirror/language';
import { dgControlWords, dgDefinitionWords } from './dgWords';

const COMMAND_VARIABLE = /^%[A-Za-z_][A-Za-z0-9_]*%(?=\s|$)/;
const WORD = /^[A-Za-z_][A-Za-z0-9_]*/;
const NUMBER = /^[0-9]+(?![A-Za-z0-9_])/;

/** The style of the token at the stream's position, after moving past it; null for unstyled text. */
export function dgToken(stream: StringStream): string | null {
  if (stream.sol() && stream.eatSpace()) return null;
  const lineStart = stream.string.slice(0, stream.pos).trim() === '';
  if (lineStart && stream.peek() === '*') {
    stream.skipToEnd();
    return 'comment';
  }
  if (lineStart && stream.match(COMMAND_VARIABLE)) return 'keyword';
  if (stream.peek() === '%') {
    stream.next();
    if (stream.skipTo('%')) stream.next();
    else stream.skipToEnd();
    return 'variableName';
  }
  const word = stream.match(WORD) as RegExpMatchArray | null;
  if (word) {
    const lower = word[0].toLowerCase();
    if (dgControlWords.has(lower)) return 'keyword';
    return dgDefinitionWords.has(lower) ? 'definitionKeyword' : null;
  }
  if (stream.peek() === '"') {
    stream.next();
    let escaped = false;
    for (let next = stream.next(); next !== undefined; next = stream.next()) {
      if (next === '"' && !escaped) break;
      escaped = !escaped && next === '\\';
    }
    return 'string';
  }
  if (stream.match(NUMBER)) return 'number';
  stream.next();
  return null;
}

/** The syntax mode, named "DG script" in the editor's diagnostics. */
export const dgLanguage = StreamLanguage.define<null>({
  name: 'DG script',
  startState: () => null,
  token: (stream) => dgToken(stream),
});
