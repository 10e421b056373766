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

/** A record in listing order with the lower-cased text that searches match, made once per snapshot. */
interface Listed<T> {
  readonly record: T;
  readonly haystack: string;
}

/** Every blank-separated word of the text, found anywhere in the name or keywords. */
function textMatcher(text: string | undefined): ((haystack: string) => boolean) | null {
  const words = (text ?? '')
    .toLowerCase()
    .split(/\s+/)
    .filter((word) => word !== '');
  if (words.length === 0) return null;
  return (haystack) => words.every((word) => haystack.includes(word));
}

/** Snapshot lists sorted once per snapshot, so that a keystroke only filters. */
const itemListings = new WeakMap<IndexedCodex, readonly Listed<LibraryItem>[]>();
const mobListings = new WeakMap<IndexedCodex, readonly Listed<LibraryMob>[]>();

function listing<T extends LibraryItem | LibraryMob>(
  records: readonly T[],
  compare: (a: T, b: T) => number,
): Listed<T>[] {
  return [...records]
    .sort(compare)
    .map((record) => ({ record, haystack: `${record.name} ${record.keywords ?? ''}`.toLowerCase() }));
}

function itemListing(codex: IndexedCodex): readonly Listed<LibraryItem>[] {
  let listed = itemListings.get(codex);
  if (!listed) {
    const levels = new Map(codex.items.map((item) => [item, itemLevel(item)]));
    listed = listing(
      codex.items,
      (a, b) => (levels.get(b) ?? 0) - (levels.get(a) ?? 0) || collator.compare(a.name, b.name),
    );
    itemListings.set(codex, listed);
  }
  return listed;
}

function mobListing(codex: IndexedCodex): readonly Listed<LibraryMob>[] {
  let listed = mobListings.get(codex);
  if (!listed) {
    listed = listing(
      codex.mobs,
      (a, b) => (a.level ?? 0) - (b.level ?? 0) || collator.compare(a.name, b.name),
    );
    mobListings.set(codex, listed);
  }
  return listed;
}

function restrictionOf(cls: string): string | undefined {
  for (const [flag, name] of classRestrictions) if (name === cls) return flag;
  return undefined;
}

export function searchItems(codex: IndexedCodex, filter: ItemFilter): LibraryItem[] {
  const { slot, type, maxLevel, cls, stat, zone } = filter;
  const text = textMatcher(filter.text);
  const restriction = cls ? restrictionOf(cls) : undefined;
  const passes = ({ record: item, haystack }: Listed<LibraryItem>) =>
    (zone === undefined || (codex.itemZones.get(item.vnum)?.has(zone) ?? false)) &&
    (!slot || (item.wear?.includes(slot) ?? false)) &&
    (!type || item.type === type) &&
    (maxLevel === undefined || itemLevel(item) <= maxLevel) &&
    (restriction === undefined || !(item.flags?.includes(restriction) ?? false)) &&
    (!stat || itemStatTotal(item, stat) > 0) &&
    (text === null || text(haystack));
  // The level order holds for any subset; only a stat order needs a sort of the matches.
  const found: LibraryItem[] = [];
  for (const listed of itemListing(codex)) if (passes(listed)) found.push(listed.record);
  if (!stat) return found;
  const totals = new Map(found.map((item) => [item, itemStatTotal(item, stat)]));
  return found.sort((a, b) => (totals.get(b) ?? 0) - (totals.get(a) ?? 0));
}

export function searchMobs(codex: IndexedCodex, filter: MobFilter): LibraryMob[] {
  const { minLevel, maxLevel, zone } = filter;
  const text = textMatcher(filter.text);
  const found: LibraryMob[] = [];
  for (const { record: mob, haystack } of mobListing(codex))
    if (
      (minLevel === undefined || (mob.level ?? 0) >= minLevel) &&
      (maxLevel === undefined || (mob.level ?? 0) <= maxLevel) &&
      (zone === undefined || (codex.mobZones.get(mob.vnum)?.has(zone) ?? false)) &&
      (text === null || text(haystack))
    )
      found.push(mob);
  return found;
}
