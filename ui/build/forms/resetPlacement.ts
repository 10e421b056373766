/**
 * Where each command of a zone's reset list puts its prototype. Only mobile, object and door commands name a
 * room; the items a mobile is given or equipped with land where that mobile did, and an item put into a
 * container lands where the container did, so the list is walked in order to place them.
 */
export interface ResetRow {
  /** Line number, from 1. */
  n: number;
  /** The command letter. */
  c: string;
  /** The prototype's number. */
  v: number;
  /** The room, or for a put the container's number. */
  to: number;
  name?: string;
  /** Chance in percent. */
  p?: number;
  /** The target room's name, or the container's. */
  toName?: string;
  /** The most copies that can exist in the game. */
  max?: number;
  /** The condition on the commands above (`resetConditionLabel`). */
  if?: number;
  /** Equip lines: the wear position. */
  slot?: number;
  /** Door lines: the direction index and the door state. */
  dir?: number;
  state?: number;
  /** The command's raw arguments. */
  a?: number[];
}

export interface PlacedReset<Row extends ResetRow = ResetRow> {
  row: Row;
  /** The line of the command whose mobile or container holds this one. */
  holder: number | null;
  room: number | null;
}

type Loader = 'mob' | 'object' | 'held' | 'put' | 'door' | 'other';

const loaders: Readonly<Record<string, Loader>> = {
  M: 'mob',
  W: 'mob',
  O: 'object',
  X: 'object',
  G: 'held',
  Y: 'held',
  E: 'held',
  Z: 'held',
  P: 'put',
  Q: 'put',
  D: 'door',
};

interface Place {
  line: number;
  room: number | null;
}

export function resetHolders<Row extends ResetRow>(rows: readonly Row[]): PlacedReset<Row>[] {
  let mobile: Place | null = null;
  const objects = new Map<number, Place>();
  return rows.map((row) => {
    const loader = Object.hasOwn(loaders, row.c) ? loaders[row.c] : 'other';
    const ownRoom = row.to >= 0 ? row.to : null;
    let placed: PlacedReset<Row> = { row, holder: null, room: null };
    if (loader === 'mob') {
      mobile = { line: row.n, room: ownRoom };
      placed = { row, holder: null, room: ownRoom };
    } else if (loader === 'object' || loader === 'door') placed = { row, holder: null, room: ownRoom };
    else if (loader === 'held') placed = { row, holder: mobile?.line ?? null, room: mobile?.room ?? null };
    else if (loader === 'put') {
      const container = row.to === row.v ? undefined : objects.get(row.to);
      placed = { row, holder: container?.line ?? null, room: container?.room ?? null };
    }
    if (loader === 'object' || loader === 'held' || loader === 'put') {
      objects.set(row.v, { line: row.n, room: placed.room });
    }
    return placed;
  });
}

const isWhole = (value: unknown): value is number => Number.isSafeInteger(value);

/**
 * A row of the game's reset list, or undefined for one that names no line, command, prototype or room: such a
 * row cannot be placed or opened.
 */
export function resetRowOf(value: unknown): ResetRow | undefined {
  if (typeof value !== 'object' || value === null) return undefined;
  const { n, c, v, to, name, p } = value as Record<string, unknown>;
  if (!isWhole(n) || n < 1 || typeof c !== 'string' || !isWhole(v) || !isWhole(to)) return undefined;
  return {
    n,
    c,
    v,
    to,
    ...(typeof name === 'string' && { name }),
    ...(typeof p === 'number' && Number.isFinite(p) && { p }),
  };
}

/** The commands of a zone's reset list that place something in `room`, in list order. */
export function roomResets(rows: readonly unknown[], room: number): ResetRow[] {
  const readable = rows.map(resetRowOf).filter((row): row is ResetRow => row !== undefined);
  return resetHolders(readable)
    .filter((placed) => placed.room === room)
    .map((placed) => placed.row);
}

/** The line "Edit this room's reset commands" opens: the room's first command, or the top of the list. */
export const roomResetsLine = (placed: readonly ResetRow[]): number => placed[0]?.n ?? 1;

/** The button of a reset command in the room it places things in. */
export function roomLoadText(row: ResetRow): string {
  const what = row.name || (row.v > 0 ? String(row.v) : 'Door');
  return `Line ${row.n} · ${row.c} · ${what} · ${row.p ?? 0}%`;
}
