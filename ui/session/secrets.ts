/**
 * Keeps passwords out of echoed commands. Two game commands carry one after their third word: creating or
 * joining a game account ("account create <name> <email> <password>…") and setting a password
 * ("set <name> passwd <new password>").
 */

import { splitOnSeparator, typedLines } from './commandSplitting';

// Optional leading white space, three words, and a rest that is not blank.
const THREE_WORDS_AND_MORE = /^(\s*)(\S+)\s+(\S+)\s+(\S+)\s+\S/;

const isPrefixOf = (word: string, full: string) => full.startsWith(word);

function carriesSecret(first: string, second: string, third: string): boolean {
  const [a, b, c] = [first.toLowerCase(), second.toLowerCase(), third.toLowerCase()];
  if (isPrefixOf(a, 'account') && (isPrefixOf(b, 'create') || isPrefixOf(b, 'join'))) return true;
  return (a === 'se' || a === 'set') && (isPrefixOf(c, 'passwd') || c === 'password');
}

/**
 * The command with what follows its third word replaced by " [hidden]" when it carries a password; the
 * text itself otherwise. The leading white space and the three words are kept as typed.
 */
export function maskSecrets(text: string): string {
  const match = THREE_WORDS_AND_MORE.exec(text);
  if (match === null) return text;
  const [, leading, first, second, third] = match;
  if (!carriesSecret(first, second, third)) return text;
  return `${leading}${first} ${second} ${third} [hidden]`;
}

/**
 * True when any command of the text would be masked: the text split at line breaks and each line at the
 * command separator, as typed text is sent. The command line keeps such text out of its history.
 */
export function hasHiddenSecret(text: string, separator = ';'): boolean {
  return typedLines(text).some((line) =>
    splitOnSeparator(line, separator).some((part) => maskSecrets(part) !== part),
  );
}
