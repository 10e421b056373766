/**
 * The record of generated drops: one row for every forged or named Mythic item the game hands out, with the
 * stats it had when it dropped, read newest first a page at a time under a filter.
 */

export interface LootRecord {
  readonly id: number;
  readonly at: number;
  readonly recipient: string;
  readonly kind: 'forged' | 'mythic';
  readonly delivery: string;
  readonly item: {
    readonly name: string;
    readonly vnum: number;
    readonly quality: number;
    readonly minLevel: number;
    readonly type: number;
    readonly values: readonly number[];
    readonly affects: readonly { readonly location: number; readonly modifier: number }[];
  };
  readonly mob: number;
  readonly mobName: string;
  readonly zone: number;
  readonly zoneName: string;
  readonly room: number;
  readonly roomName: string;
}

/** Rows per page of the history. */
export const LOOT_ROWS_PER_PAGE = 10;
const SEARCH_LIMIT = 80;
const KINDS = ['forged', 'mythic', 'fortune'];

export interface LootFilter {
  readonly search: string;
  readonly kind: string;
  readonly quality?: number;
  readonly mob?: number;
  readonly item?: number;
  readonly before?: number;
}

const whole = (value: unknown): value is number => typeof value === 'number' && Number.isSafeInteger(value);

/** The filter of a request, or the sentence saying what is wrong with it. */
export function lootFilterOf(params: Readonly<Record<string, unknown>>): LootFilter | string {
  const { search = '', kind = '', quality, mob, item, before } = params;
  if (typeof search !== 'string' || search.length > SEARCH_LIMIT)
    return `The search is text of at most ${SEARCH_LIMIT} characters.`;
  if (typeof kind !== 'string' || (kind !== '' && !KINDS.includes(kind)))
    return `The kind is empty for all, or one of ${KINDS.join(', ')}.`;
  if (quality !== undefined && (!whole(quality) || quality < 1 || quality > 6))
    return 'The quality is a number from 1 to 6.';
  for (const [name, value] of [
    ['mobile', mob],
    ['item', item],
    ['cursor', before],
  ] as const) {
    if (value !== undefined && (!whole(value) || value < 0)) return `The ${name} is a number of 0 or more.`;
  }
  return {
    search: search.trim().toLowerCase(),
    kind,
    ...(quality !== undefined && { quality: quality as number }),
    ...(mob !== undefined && { mob: mob as number }),
    ...(item !== undefined && { item: item as number }),
    ...(before !== undefined && { before: before as number }),
  };
}

function matches(row: LootRecord, filter: LootFilter): boolean {
  const words = [row.item.name, row.mobName, row.recipient, row.zoneName].join(' ').toLowerCase();
  return (
    (filter.before === undefined || row.id < filter.before) &&
    (filter.kind === '' || row.kind === filter.kind) &&
    (filter.quality === undefined || row.item.quality === filter.quality) &&
    (filter.mob === undefined || row.mob === filter.mob) &&
    (filter.item === undefined || row.item.vnum === filter.item) &&
    (filter.search === '' || words.includes(filter.search))
  );
}

/** One page, newest first, older than the cursor; the cursor of the next older page when there is one. */
export function lootPage(history: readonly LootRecord[], filter: LootFilter) {
  const found = history.filter((row) => matches(row, filter)).reverse();
  const rows = found.slice(0, LOOT_ROWS_PER_PAGE);
  const more = found.length > rows.length;
  const last = rows.at(-1);
  return { rows, legacy: [], more, ...(more && last && { nextBefore: last.id }) };
}
