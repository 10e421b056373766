/**
 * Filling the texts of trigger steps, alias expansions and conditions: "%1" to "%9" and "%name"-style values
 * of the run, and "${name}" / "${var.name}" variable references.
 *
 * Texts that become commands must not be split by what is put into them. A captured slot, a talker's name,
 * a variable's value all may come from other players ("hi;drop all" in a tell), so such values go through
 * `variableText` (in the session's command splitting): line breaks become blanks and the command separator
 * is doubled, which the session reads as one literal separator. Then "hi;drop all" stays one command.
 */

/** Values a run offers to "%word": name, hp, maxhp, mana, maxmana, and buff, percent or talker by event. */
export type RunValues = Readonly<Record<string, string | number>>;

/** Reads a variable by its lower-cased key ("var.target", "hp"); undefined when it has no value. */
export type VariableLookup = (key: string) => string | undefined;

/** What a value becomes before it is written into a text; the identity unless the text becomes commands. */
export type ValueEscape = (value: string) => string;

const asIs: ValueEscape = (value) => value;

const matchReference = /%(?:([0-9])|([a-z]+))/g;

/**
 * The text with "%" and a digit replaced by that captured value (empty when absent; "%10" is "%1" then "0"),
 * and "%" and a run of lower-case letters by the value of that name when the whole run names one. Anything
 * else stays as written ("%Name", "%foo", "%names"). Every inserted value passes `escape`.
 */
export function substituteMatches(
  text: string,
  captured: readonly string[],
  values: RunValues,
  escape: ValueEscape = asIs,
): string {
  if (!text.includes('%')) return text;
  return text.replace(matchReference, (whole, digit: string | undefined, word: string | undefined) => {
    if (digit !== undefined) return escape(captured[Number(digit)] ?? '');
    if (word !== undefined && Object.hasOwn(values, word)) return escape(String(values[word]));
    return whole;
  });
}

const variableReference = /\$\{((?:var\.)?[A-Za-z][A-Za-z0-9_]*)\}/gi;

/**
 * The text with every "${name}" and "${var.name}" replaced by the value `lookup` gives for the lower-cased
 * key, passed through `escape`; undefined as a whole when any referenced value is missing.
 */
export function substituteVariables(
  text: string,
  lookup: VariableLookup,
  escape: ValueEscape = asIs,
): string | undefined {
  if (!text.includes('${')) return text;
  let missing = false;
  const result = text.replace(variableReference, (_whole, key: string) => {
    const value = lookup(key.toLowerCase());
    if (value === undefined) {
      missing = true;
      return '';
    }
    return escape(value);
  });
  return missing ? undefined : result;
}
