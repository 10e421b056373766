/**
 * Aliases: a command whose first word names an alias is replaced by the alias's commands, with the
 * command's words put in for "%1" to "%9" and "%*", and its variables read. Expansion is recursive, so an
 * alias may use other aliases; loops and runaway expansions are stopped with a message, and any error
 * cancels the whole command, so that half of a typed command is never sent.
 *
 * Aliases come from profiles other players share, so an expansion is bounded in every direction: in steps,
 * in the length of a chain, and in the text it writes (aliases that each repeat "%*" would otherwise grow a
 * command tenfold per link, to millions of characters).
 */
import type { Alias } from './profileRecords';
import { substituteVariables, type VariableLookup } from './substitutions';
import { conditionsHold } from './variableConditions';

/** The most commands one expansion may go through. */
const maxAliasExpansions = 512;
/** The longest chain of aliases expanding one another. */
export const maxAliasChain = 16;
/** The most characters one expansion may write, counted over every command it makes on the way. */
export const maxExpansionText = 64 * 1024;

export const aliasTexts = {
  tooManySteps: 'That alias expands into too many steps.',
  tooMuchText: 'That alias expands into too much text.',
  loop: (chain: readonly string[]) => `Alias loop: ${chain.join(' → ')}`,
  missingVariable: (word: string) => `An automation variable in "${word}" has no value.`,
} as const;

class ExpansionError extends Error {}

const blanks = /\s+/;
const aliasPieces = /[;\n]/;
const argumentReference = /%([0-9*])/g;
const lineBreak = /[\r\n]/g;

/**
 * "%*" becomes the argument text, "%1" to "%9" the words after the first ("%0" and absent ones: empty).
 * `write` is told the length of each part before the text is put together, so it can stop a text too long.
 */
function withArguments(
  text: string,
  argumentText: string,
  words: readonly string[],
  write: (length: number) => void,
): string {
  write(text.length);
  return text.replace(argumentReference, (_whole, slot: string) => {
    const value = slot === '*' ? argumentText : slot === '0' ? '' : (words[Number(slot)] ?? '');
    write(value.length);
    return value;
  });
}

/**
 * The commands that `text` stands for after alias expansion: itself when its first word names no alias.
 * `aliases` are searched in order, the first alias whose word equals the command's first word without case
 * winning. An error goes to `onError` and gives no commands at all.
 */
export function expandAliases(
  aliases: readonly Alias[],
  text: string,
  lookup: VariableLookup,
  onError: (message: string) => void,
): string[] {
  let expansions = 0;
  let written = 0;
  const write = (length: number) => {
    written += length;
    if (written > maxExpansionText) throw new ExpansionError(aliasTexts.tooMuchText);
  };
  const byWord = (word: string) => {
    const lower = word.toLowerCase();
    return aliases.find((alias) => alias.word.trim() !== '' && alias.word.toLowerCase() === lower);
  };
  // Values of variables may not break an alias's command apart.
  const flatLookup: VariableLookup = (key) => lookup(key)?.replace(lineBreak, ' ');

  const expand = (command: string, chain: readonly Alias[]): string[] => {
    expansions += 1;
    if (expansions > maxAliasExpansions || chain.length > maxAliasChain) {
      throw new ExpansionError(aliasTexts.tooManySteps);
    }
    const words = command.trim().split(blanks);
    const alias = byWord(words[0]);
    if (alias === undefined) return [command];
    if (chain.includes(alias)) {
      throw new ExpansionError(aliasTexts.loop([...chain, alias].map((each) => each.word)));
    }
    const argumentText = command.trim().slice(words[0].length).trim();
    const argumentsOf = (piece: string) => withArguments(piece, argumentText, words, write);
    const chosen = conditionsHold(alias.conditions, lookup, argumentsOf)
      ? alias.expansion
      : (alias.otherwise ?? '');
    const pieces = chosen
      .split(aliasPieces)
      .map((piece) => piece.trim())
      .filter((piece) => piece !== '');
    return pieces.flatMap((piece) => {
      const withWords = argumentsOf(piece);
      const filled = substituteVariables(withWords, flatLookup);
      if (filled === undefined) throw new ExpansionError(aliasTexts.missingVariable(alias.word));
      write(Math.max(0, filled.length - withWords.length));
      return filled.trim() === '' ? [] : expand(filled, [...chain, alias]);
    });
  };

  try {
    return expand(text, []);
  } catch (error) {
    // Nothing but the bounds above should stop an expansion; should the engine still run out of room for a
    // text, that is what the player is told, and the command is not sent.
    onError(error instanceof ExpansionError ? error.message : aliasTexts.tooMuchText);
    return [];
  }
}
