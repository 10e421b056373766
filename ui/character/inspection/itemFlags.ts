/** How an item's flags read on its card. */

/** Flags that say nothing to a player, and the class restrictions that the class list already shows. */
const HIDDEN = new Set([
  'RESERVED',
  'SPEC',
  'NOMAGE',
  'NOCLER',
  'NOTHF',
  'NOWAR',
  'NOPAL',
  'NOAPAL',
  'NONINJA',
  'NOMONK',
  'NODRUID',
  'NOBARD',
]);

const NAMED: Readonly<Record<string, string>> = {
  MAG: 'Magical',
  HUM: 'Humming',
  GLOW: 'Glowing',
  INVIS: 'Invisible',
  NODROP: 'Cannot drop',
  NORENT: 'Cannot rent',
  NODONATE: 'Cannot donate',
  NOMORT: 'Immortal only',
};

/** A game word as a player reads it: lower case, underscores as spaces. */
export const plainWord = (word: string): string => word.toLowerCase().replaceAll('_', ' ');

/** The label of one flag. */
const flagLabel = (flag: string): string => NAMED[flag] ?? plainWord(flag);

/** The labels of both flag lists, each flag once, without the hidden ones. */
export function itemFlagLabels(flags: readonly string[], flags2: readonly string[]): string[] {
  const shown = [...new Set([...flags, ...flags2])].filter((flag) => !HIDDEN.has(flag));
  return shown.map(flagLabel);
}

/** A label that limits who may use or keep the item rather than adding to it. */
export function isRestrictiveLabel(label: string): boolean {
  return /^(not for |cannot |immortal only|no[a-z]|anti-)/i.test(label);
}
