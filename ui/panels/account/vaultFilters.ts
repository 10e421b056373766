/** Which vault items the window lists, and which bank amounts it accepts. */
import type { VaultItem } from './accountRecords';

/** The classes an item's class mask speaks of; a class's place here is its bit. */
export const vaultClasses = [
  'Mage',
  'Cleric',
  'Thief',
  'Warrior',
  'Paladin',
  'Antipaladin',
  'Ninja',
  'Monk',
  'Druid',
  'Bard',
] as const;

/** "wearable" limits to what the character can wear; a number to items at most that level. */
export type LevelFilter = 'all' | 'wearable' | number;

export interface VaultFilter {
  /** Empty for every kind. */
  readonly kind: string;
  readonly level: LevelFilter;
  /** Empty for every class. */
  readonly className: string;
  readonly find: string;
}

export interface Wearer {
  readonly level: number;
  readonly className: string;
}

/** The bit of a class in `vaultClasses`, ignoring case; undefined for a class not in the list. */
export function classBit(className: string): number | undefined {
  const index = vaultClasses.findIndex((name) => name.toLowerCase() === className.toLowerCase());
  return index < 0 ? undefined : index;
}

function allows(item: VaultItem, bit: number): boolean {
  return item.classMask === undefined || (item.classMask & (1 << bit)) !== 0;
}

export function passesFilter(item: VaultItem, filter: VaultFilter, wearer: Wearer | undefined): boolean {
  if (filter.kind !== '' && item.slot !== filter.kind) return false;
  if (filter.level === 'wearable') {
    const bit = wearer ? classBit(wearer.className) : undefined;
    if (!wearer || bit === undefined || item.level > wearer.level || !allows(item, bit)) return false;
  } else if (filter.level !== 'all' && item.level > filter.level) return false;
  if (filter.className !== '') {
    const bit = classBit(filter.className);
    if (bit !== undefined && !allows(item, bit)) return false;
  }
  return item.item.toLowerCase().includes(filter.find.toLowerCase());
}

/** A bank amount the game takes: digits only, above 0, a safe whole number. */
export function bankAmount(text: string): number | undefined {
  if (!/^\d+$/.test(text)) return undefined;
  const amount = Number(text);
  return Number.isSafeInteger(amount) && amount > 0 ? amount : undefined;
}
