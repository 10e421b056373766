/** The values and texts derived from one item or mobile record. */
import type { LibraryItem, LibraryMob } from './codexIndex';
import { classRestrictions, diceItemTypes, levelValueTypes } from './libraryTables';

/** The level a player needs: the item's level, or its level requirement when that is higher. */
export function itemLevel(item: LibraryItem): number {
  const level = item.level ?? 0;
  if (!levelValueTypes.has(item.type ?? '')) return level;
  return Math.max(level, item.values?.[4] ?? 0);
}

/** The wear flag that names where it is worn; empty when it is not worn. */
export function itemSlot(item: LibraryItem): string {
  return item.wear?.find((flag) => flag !== 'TAKE') ?? '';
}

export function itemStatTotal(item: LibraryItem, stat: string): number {
  let total = 0;
  for (const apply of item.applies ?? []) if (apply.stat === stat) total += apply.by;
  return total;
}

/** The classes its restriction flags keep out, in the flags' order. */
export function itemClassLimits(item: LibraryItem): string[] {
  return (item.flags ?? []).flatMap((flag) => {
    const cls = classRestrictions.get(flag);
    return cls === undefined ? [] : [cls];
  });
}

export function diceText(count: number, sides: number): string {
  if (!(count > 0 && sides > 0)) return '';
  return `${count}d${sides} (avg ${((count * (sides + 1)) / 2).toFixed(1)})`;
}

/** A flag or stat name as words: "HIT_REGEN" reads "Hit regen". */
export function formatName(text: string): string {
  const words = text.toLowerCase().replace(/[_-]/g, ' ');
  return words.charAt(0).toUpperCase() + words.slice(1);
}

function applyText(stat: string, by: number): string {
  const name = stat.toLowerCase().replace(/_/g, ' ');
  return by > 0 ? `+${by} ${name}` : `${by} ${name}`;
}

/** One line of what the item does: its dice or armour, its applies and its spells. */
export function itemStatsText(item: LibraryItem): string {
  const parts: string[] = [];
  const values = item.values ?? [];
  if (item.forged) parts.push('forged: stats are rolled');
  else if (diceItemTypes.has(item.type ?? '') && diceText(values[1] ?? 0, values[2] ?? 0) !== '')
    parts.push(diceText(values[1] ?? 0, values[2] ?? 0));
  else if (item.type === 'ARMOR' && (values[0] ?? 0) !== 0) parts.push(`AC ${values[0]}`);
  for (const apply of item.applies ?? []) parts.push(applyText(apply.stat, apply.by));
  parts.push(...(item.spells ?? []));
  return parts.join(', ');
}

/** The game hints that this mobile guards treasure the export does not list. */
export function hasHiddenTreasure(mob: LibraryMob): boolean {
  return (
    mob.mythic_hint === true ||
    (mob.mythic !== undefined && mob.mythic !== null) ||
    (Array.isArray(mob.mythics) && mob.mythics.length > 0)
  );
}
