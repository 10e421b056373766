/**
 * An item's extra flags as the reviews read them: the game sends them as a decimal bit set or as letters,
 * and some bits forbid a class or keep the item for immortals.
 */

const BIT_LIMIT = 32;
export const IMMORTALS_ONLY_BIT = 14;

/**
 * The bits of the game's extra-flag text: a decimal number is a 32-bit set; otherwise A to Z set bits 0 to
 * 25 and a to z bits 26 and up, where bits from 32 on do not exist. Null when the text is neither.
 */
export function extraFlagBits(text: string): Set<number> | null {
  const trimmed = text.trim();
  const bits = new Set<number>();
  if (/^\d+$/.test(trimmed)) {
    const value = BigInt(trimmed) & 0xffffffffn;
    for (let bit = 0; bit < BIT_LIMIT; bit++) if ((value >> BigInt(bit)) & 1n) bits.add(bit);
    return bits;
  }
  if (!/^[A-Za-z]*$/.test(trimmed)) return null;
  for (const letter of trimmed) {
    const code = letter.charCodeAt(0);
    const bit = letter >= 'a' ? code - 97 + 26 : code - 65;
    if (bit < BIT_LIMIT) bits.add(bit);
  }
  return bits;
}

/** The playable classes, each with its letters, the bit that forbids it and its flag in the game's list. */
export const itemClasses = [
  { name: 'Mage', letter: 'M', bit: 15, flag: 'NOMAGE' },
  { name: 'Cleric', letter: 'C', bit: 16, flag: 'NOCLER' },
  { name: 'Thief', letter: 'T', bit: 17, flag: 'NOTHF' },
  { name: 'Warrior', letter: 'W', bit: 18, flag: 'NOWAR' },
  { name: 'Paladin', letter: 'P', bit: 19, flag: 'NOPAL' },
  { name: 'Antipaladin', letter: 'A', bit: 20, flag: 'NOAPAL' },
  { name: 'Ninja', letter: 'N', bit: 21, flag: 'NONINJA' },
  { name: 'Monk', letter: 'Mk', bit: 22, flag: 'NOMONK' },
  { name: 'Druid', letter: 'D', bit: 29, flag: 'NODRUID' },
  { name: 'Bard', letter: 'B', bit: 30, flag: 'NOBARD' },
] as const;

const classAliases: Readonly<Record<string, string>> = { 'magic user': 'Mage', antipaladin: 'Antipaladin' };

/** A class letter or name as the class's name; undefined for anything else. */
export function className(entry: string): string | undefined {
  const word = entry.trim();
  const byLetter = itemClasses.find((each) => each.letter === word);
  if (byLetter) return byLetter.name;
  const lower = word.toLowerCase();
  return classAliases[lower] ?? itemClasses.find((each) => each.name.toLowerCase() === lower)?.name;
}

/** Class letters or names as sorted, distinct class names; unknown entries are left out. */
export const classNames = (entries: readonly string[]): string[] =>
  [...new Set(entries.map(className).filter((name): name is string => name !== undefined))].sort();

/** Who may use an item with the flag text `flags`. */
export function classRestrictionText(flags: string): string {
  const bits = extraFlagBits(flags);
  if (!bits) return 'Class restrictions unavailable';
  if (bits.has(IMMORTALS_ONLY_BIT)) return 'Immortals only';
  if (!itemClasses.some((each) => bits.has(each.bit))) return 'All classes';
  const allowed = itemClasses.filter((each) => !bits.has(each.bit)).map((each) => each.name);
  return allowed.length > 0 ? allowed.join(', ') : 'No mortal classes';
}

/** The named flag bits a comparison shows; the class bits have none. */
export const flagNames: ReadonlyMap<number, string> = new Map([
  [0, 'Glowing'],
  [1, 'Humming'],
  [2, 'Darkened'],
  [3, 'Lock marker'],
  [4, 'Evil item'],
  [5, 'Invisible item'],
  [6, 'Magical item'],
  [7, 'Cannot drop'],
  [8, 'Blessed'],
  [9, 'Good alignment blocked'],
  [10, 'Evil alignment blocked'],
  [11, 'Neutral alignment blocked'],
  [12, 'Legacy neutral flag'],
  [13, 'Good item'],
  [14, 'Immortals only'],
  [23, 'Reserved marker'],
  [24, 'Limited item'],
  [25, 'Purge protection'],
  [26, 'Cannot rent'],
  [27, 'Special behavior'],
  [28, 'Cannot donate'],
  [31, 'Hidden item'],
]);

/** A bit set as the decimal text the game reads back. */
export const flagText = (bits: ReadonlySet<number>): string =>
  String([...bits].reduce((sum, bit) => sum + 2 ** bit, 0));
