/** The names of a builder catalogue as the forms offer them. */

/** The names of a catalogue list the game sent; anything that is no name is dropped. */
export const catalogueNames = (value: unknown): string[] =>
  Array.isArray(value) ? value.filter((name): name is string => typeof name === 'string') : [];

/**
 * The choices of a catalogue with the record's current value kept among them: a value the catalogue does not
 * know is shown as it is, so opening a record never changes it.
 */
export const choicesWith = (names: readonly string[], current: string): string[] =>
  names.includes(current) ? [...names] : [...names, current];
