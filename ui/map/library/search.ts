/** Searching the Library: which items and mobiles pass a filter, and in what order they are listed. */
import type { IndexedCodex, LibraryItem, LibraryMob } from './codexIndex';
import { classRestrictions } from './libraryTables';
import { itemLevel, itemStatTotal } from './itemValues';

export interface ItemFilter {
  readonly text?: string;
  /** A wear flag. */
  readonly slot?: string;
  readonly type?: string;
  readonly maxLevel?: number;
  /** A class name: the item must not keep that class out. */
  readonly cls?: string;
  /** An apply name: only items that raise it, highest first. */
  readonly stat?: string;
  readonly zone?: number;
}

export interface MobFilter {
  readonly text?: string;
  readonly minLevel?: number;
  readonly maxLevel?: number;
  readonly zone?: number;
}

const collator = new Intl.Collator();

/** Every blank-separated word of the text, found anywhere in the name or keywords. */
function textMatcher(text: string | undefined): ((record: LibraryItem | LibraryMob) => boolean) | null {
  const words = (text ?? '')
    .toLowerCase()
    .split(/\s+/)
    .filter((word) => word !== '');
  if (words.length === 0) return null;
  return (record) => {
    const haystack = `${record.name} ${record.keywords ?? ''}`.toLowerCase();
    return words.every((word) => haystack.includes(word));
  };
}

/** Snapshot lists in their listing order, sorted once per snapshot so that a keystroke only filters. */
const itemOrder = new WeakMap<IndexedCodex, readonly LibraryItem[]>();
const mobOrder = new WeakMap<IndexedCodex, readonly LibraryMob[]>();

function byLevel(codex: IndexedCodex): readonly LibraryItem[] {
  let order = itemOrder.get(codex);
  if (!order) {
    const levels = new Map(codex.items.map((item) => [item, itemLevel(item)]));
    order = [...codex.items].sort(
      (a, b) => (levels.get(b) ?? 0) - (levels.get(a) ?? 0) || collator.compare(a.name, b.name),
    );
    itemOrder.set(codex, order);
  }
  return order;
}

function mobsByLevel(codex: IndexedCodex): readonly LibraryMob[] {
  let order = mobOrder.get(codex);
  if (!order) {
    order = [...codex.mobs].sort(
      (a, b) => (a.level ?? 0) - (b.level ?? 0) || collator.compare(a.name, b.name),
    );
    mobOrder.set(codex, order);
  }
  return order;
}

function restrictionOf(cls: string): string | undefined {
  for (const [flag, name] of classRestrictions) if (name === cls) return flag;
  return undefined;
}

export function searchItems(codex: IndexedCodex, filter: ItemFilter): LibraryItem[] {
  const { slot, type, maxLevel, cls, stat, zone } = filter;
  const text = textMatcher(filter.text);
  const restriction = cls ? restrictionOf(cls) : undefined;
  const passes = (item: LibraryItem) =>
    (zone === undefined || (codex.itemZones.get(item.vnum)?.has(zone) ?? false)) &&
    (!slot || (item.wear?.includes(slot) ?? false)) &&
    (!type || item.type === type) &&
    (maxLevel === undefined || itemLevel(item) <= maxLevel) &&
    (restriction === undefined || !(item.flags?.includes(restriction) ?? false)) &&
    (!stat || itemStatTotal(item, stat) > 0) &&
    (text === null || text(item));
  // The level order holds for any subset; only a stat order needs a sort of the matches.
  const found = byLevel(codex).filter(passes);
  if (!stat) return found;
  const totals = new Map(found.map((item) => [item, itemStatTotal(item, stat)]));
  return found.sort((a, b) => (totals.get(b) ?? 0) - (totals.get(a) ?? 0));
}

export function searchMobs(codex: IndexedCodex, filter: MobFilter): LibraryMob[] {
  const { minLevel, maxLevel, zone } = filter;
  const text = textMatcher(filter.text);
  return mobsByLevel(codex).filter(
    (mob) =>
      (minLevel === undefined || (mob.level ?? 0) >= minLevel) &&
      (maxLevel === undefined || (mob.level ?? 0) <= maxLevel) &&
      (zone === undefined || (codex.mobZones.get(mob.vnum)?.has(zone) ?? false)) &&
      (text === null || text(mob)),
  );
}
