/** The characters the "Session link" group offers, and how ticking one changes the linked list. */

/** At most this many characters are linked. */
export const maxLinkedNames = 4;

const linkableName = /^[A-Za-z]{2,20}$/;

/**
 * The names offered: the open windows' names that look like character names, lower-cased, then the names
 * already linked, each once.
 */
export const linkChoices = (windowNames: readonly string[], linked: readonly string[]): readonly string[] => [
  ...new Set([
    ...windowNames.filter((name) => linkableName.test(name)).map((name) => name.toLowerCase()),
    ...linked,
  ]),
];

/** The linked list after ticking or unticking `name`; a fifth name is not added. */
export function toggledLinkedName(linked: readonly string[], name: string, on: boolean): readonly string[] {
  if (!on) return linked.filter((each) => each !== name);
  if (linked.includes(name) || linked.length >= maxLinkedNames) return linked;
  return [...linked, name];
}

export const capitalized = (name: string) => `${name.charAt(0).toUpperCase()}${name.slice(1)}`;
