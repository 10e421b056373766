/**
 * Aliases: a command whose first word names an alias is replaced by the alias's commands, with the
 * command's words put in for "%1" to "%9" and "%*", and its variables read. Expansion is recursive, so an
 * alias may use other aliases; loops and runaway expansions are stopped with a message, and any error
 * cancels the whole command, so that half of a typed command is never sent.
 */
import type { Alias } from './profileRecords';
import { substituteVariables, type VariableLookup } from './substitutions';
import { conditionsHold } from './variableConditions';

/** The most commands one expansion may go through. */
export const maxAliasExpansions = 512;
/** The longest chain of aliases expanding one another. */
export const maxAliasChain = 16;

export const aliasTexts = {
  tooManySteps: 'That alias expands into too many steps.',
  loop: (chain: readonly string[]) => `Alias loop: ${chain.join(' → ')}`,
  missingVariable: (word: string) => `An automation variable in "${word}" has no value.`,
} as const;

class ExpansionError extends Error {}

const blanks = /\s+/;
const aliasPieces = /[;\n]/;
const argumentReference = /%([0-9*])/g;
const lineBreak = /[\r\n]/g;

/** "%*" becomes the argument text, "%1" to "%9" the words after the first ("%0" and absent ones: empty). */
function withArguments(text: string, argumentText: string, words: readonly string[]): string {
  return text.replace(argumentReference, (_whole, slot: string) =>
    slot === '*' ? argumentText : slot === '0' ? '' : (words[Number(slot)] ?? ''),
  );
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
    const argumentsOf = (piece: string) => withArguments(piece, argumentText, words);
    const chosen = conditionsHold(alias.conditions, lookup, argumentsOf)
      ? alias.expansion
      : (alias.otherwise ?? '');
    const pieces = chosen
      .split(aliasPieces)
      .map((piece) => piece.trim())
      .filter((piece) => piece !== '');
    return pieces.flatMap((piece) => {
      const filled = substituteVariables(argumentsOf(piece), flatLookup);
      if (filled === undefined) throw new ExpansionError(aliasTexts.missingVariable(alias.word));
      return filled.trim() === '' ? [] : expand(filled, [...chain, alias]);
    });
  };

  try {
    return expand(text, []);
  } catch (error) {
    if (!(error instanceof ExpansionError)) throw error;
    onError(error.message);
    return [];
  }
}
