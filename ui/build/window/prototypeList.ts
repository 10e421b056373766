/**
 * The Build window's list of a zone's prototypes of one kind: the game's rows, the filter, the limit of
 * rows drawn and the texts of each row.
 */
import type { PrototypeKind } from '../model/prototypeRecord';

/** The most rows the list draws; a filter narrows the rest down. */
export const LIST_LIMIT = 250;

export interface ListRow {
  readonly vnum: number;
  /** Empty when the game gave none. */
  readonly name: string;
  /** The game scripts attached, by trigger number. */
  readonly triggers: readonly number[];
}

const isWhole = (value: unknown): value is number => typeof value === 'number' && Number.isSafeInteger(value);

/** The game's rows [vnum, name, trigger numbers]; a row without a number is dropped. */
export function parseListRows(rows: readonly unknown[]): ListRow[] {
  return rows.flatMap((row) => {
    if (!Array.isArray(row) || !isWhole(row[0])) return [];
    const [vnum, name, triggers] = row as [number, unknown, unknown];
    return [
      {
        vnum,
        name: typeof name === 'string' ? name : '',
        triggers: Array.isArray(triggers) ? triggers.filter(isWhole) : [],
      },
    ];
  });
}

/** The text a filter looks in: the number, the name and each trigger as "t<n>". */
const searchText = (row: ListRow): string =>
  [String(row.vnum), row.name, ...row.triggers.map((trigger) => `t${trigger}`)].join(' ').toLowerCase();

export interface ShownRows {
  readonly rows: readonly ListRow[];
  /** "<shown> of <total>", with the note when more rows match than the list draws. */
  readonly count: string;
}

/** The rows that match the filter, at most `LIST_LIMIT` of them, and the count line. */
export function shownRows(rows: readonly ListRow[], filter: string): ShownRows {
  const wanted = filter.trim().toLowerCase();
  const matching = wanted === '' ? rows : rows.filter((row) => searchText(row).includes(wanted));
  const shown = matching.slice(0, LIST_LIMIT);
  const more =
    matching.length > LIST_LIMIT ? `, showing first ${LIST_LIMIT} — filter to narrow the list` : '';
  return { rows: shown, count: `${shown.length} of ${rows.length}${more}` };
}

/** "<name or (unnamed)> #<vnum>", followed by " [T<n> T<m>]" when game scripts are attached. */
export function rowText(row: ListRow): string {
  const scripts =
    row.triggers.length > 0 ? ` [${row.triggers.map((trigger) => `T${trigger}`).join(' ')}]` : '';
  return `${row.name.trim() || '(unnamed)'} #${row.vnum}${scripts}`;
}

/** Rooms and mobiles are places a builder can step to. */
export const isTravelKind = (kind: PrototypeKind): kind is 'room' | 'mob' => kind !== 'obj';

/** The row's tooltip: its game scripts and, where a right click travels there, that it does; or nothing. */
export function rowTooltip(row: ListRow, kind: PrototypeKind, travel: boolean): string | undefined {
  const parts = [
    ...(row.triggers.length > 0
      ? [`Game scripts: ${row.triggers.map((trigger) => `#${trigger}`).join(', ')}`]
      : []),
    ...(travel && isTravelKind(kind) ? ['Right-click to travel there.'] : []),
  ];
  return parts.length > 0 ? parts.join(' · ') : undefined;
}
