/**
 * Special procedures: named behaviours the game runs for a mobile, object or room, each with a chance and
 * five numeric arguments. Order matters, since they run top to bottom.
 */

/** [name, chance, skip-below flag, a1, a2, a3, a4, a5, damage category index]. */
export type ProcedureEntry = [
  name: string,
  chance: number,
  skipBelow: number,
  a1: number,
  a2: number,
  a3: number,
  a4: number,
  a5: number,
  category: number,
];

/** A list entry read from the game: a name and eight finite numbers, else undefined. */
export function procedureEntryOf(value: unknown): ProcedureEntry | undefined {
  const ok =
    Array.isArray(value) &&
    value.length === 9 &&
    typeof value[0] === 'string' &&
    value.slice(1).every((n) => typeof n === 'number' && Number.isFinite(n));
  return ok ? (value.slice() as ProcedureEntry) : undefined;
}

/** A prototype's procedure list; the game's two flags are passed back unchanged. */
export interface ProcedureList {
  saved?: unknown;
  unnamed?: unknown;
  list: ProcedureEntry[];
}

/** The wire text of a procedure list: each entry's nine values joined by one blank, entries by ";". */
export const procedureListText = (list: readonly ProcedureEntry[]): string =>
  list.map((entry) => entry.join(' ')).join(';');
