/**
 * The Boss Builder's rows: the mob's procedures, checked, and the shared defaults it lacks, unchecked.
 * Builders check what to keep, change and reorder it; applying the rows gives the mob's new list, the Forge
 * controls kept with it.
 */
import {
  isDefenderProc,
  isForgeControl,
  procedureHostBits,
  procedureLabel,
  PROCEDURE_LIMIT,
  specRowFromCatalog,
  type ProcedureCatalog,
} from '../loot/procedureCatalog';
import type { ProcedureEntry, ProcedureList } from '../loot/procedures';

export interface BossBuilderRow {
  /** "source-<index>" for an entry of the list, "default-<name>" for a default, "copy-<n>" for a copy. */
  readonly id: string;
  readonly entry: ProcedureEntry;
  readonly checked: boolean;
  /** Whether the same procedure came earlier in the list. */
  readonly duplicate: boolean;
  /** Where the row came from, e.g. "On this mob (#3001)"; defaults carry none. */
  readonly badge?: string;
  /** Whether it came from a generated fight or an archetype. */
  readonly generated?: boolean;
}

/**
 * The rows for `list`: each entry but the Forge controls becomes a checked row, badged unless it is one of
 * the defaults; then each default the list lacks that mobs may carry becomes an unchecked row. Forge controls
 * are loot settings and never become rows.
 */
export function bossBuilderRows(
  defaults: readonly string[],
  list: readonly ProcedureEntry[],
  catalog: ProcedureCatalog,
  badge: string,
): BossBuilderRow[] {
  const seen = new Set<string>();
  const rows: BossBuilderRow[] = [];
  list.forEach((entry, index) => {
    const name = entry[0];
    if (isForgeControl(name)) return;
    rows.push({
      id: `source-${index}`,
      entry: [...entry],
      checked: true,
      duplicate: seen.has(name),
      ...(!defaults.includes(name) && { badge }),
    });
    seen.add(name);
  });
  for (const name of new Set(defaults)) {
    const offered = catalog.byName.get(name);
    if (
      seen.has(name) ||
      isForgeControl(name) ||
      isDefenderProc(name) ||
      !offered ||
      (offered.on & procedureHostBits.mob) === 0
    )
      continue;
    rows.push({
      id: `default-${name}`,
      entry: specRowFromCatalog(offered),
      checked: false,
      duplicate: false,
    });
  }
  return rows;
}

/** The entries of the checked rows, in row order. */
export const checkedEntries = (rows: readonly BossBuilderRow[]): ProcedureEntry[] =>
  rows.filter((row) => row.checked).map((row) => [...row.entry]);

/** The mob's Forge controls, which the rows never show and applying never drops. */
export const forgeControls = (specs: ProcedureList | undefined): ProcedureEntry[] =>
  (specs?.list ?? []).filter((entry) => isForgeControl(entry[0]));

/**
 * The mob's procedure list once the rows are applied: the checked entries and the Forge controls, which come
 * first unless a row came from a generated fight or an archetype, whose layouts end with them.
 */
export function applyBossBuilderRows(
  specs: ProcedureList | undefined,
  rows: readonly BossBuilderRow[],
): ProcedureList {
  const controls = forgeControls(specs);
  const chosen = checkedEntries(rows);
  const list = rows.some((row) => row.generated === true)
    ? [...chosen, ...controls]
    : [...controls, ...chosen];
  return { ...specs, list };
}

export const TOO_MANY_PROCEDURES = 'A mob can have at most 64 procedures, including its Forge controls.';

const isInt32 = (value: unknown): boolean =>
  typeof value === 'number' && Number.isInteger(value) && value >= -2147483648 && value <= 2147483647;

/** A sentence naming what keeps the rows from being applied, or "" when they can be. */
export function checkProcedureList(
  specs: ProcedureList | undefined,
  rows: readonly BossBuilderRow[],
  categoryCount: number,
): string {
  if (applyBossBuilderRows(specs, rows).list.length > PROCEDURE_LIMIT) return TOO_MANY_PROCEDURES;
  const faulty = rows.find(({ checked, entry }) => {
    if (!checked) return false;
    const chance = entry[1];
    const category = entry[8];
    return (
      !entry.slice(1).every(isInt32) ||
      chance < 1 ||
      chance > 100 ||
      category < 0 ||
      category >= categoryCount
    );
  });
  return faulty
    ? `${procedureLabel(faulty.entry[0])}: check the chance (1–100), damage type and whole-number settings.`
    : '';
}

/** Whether "+ Duplicate" may add a checked row: the checked rows and Forge controls stay below the limit. */
export const canDuplicateRow = (specs: ProcedureList | undefined, rows: readonly BossBuilderRow[]): boolean =>
  checkedEntries(rows).length + forgeControls(specs).length < PROCEDURE_LIMIT;

/** The rows with a checked copy of row `index` right after it, named by the first free "copy-<n>". */
export function duplicateRow(rows: readonly BossBuilderRow[], index: number): BossBuilderRow[] {
  const source = rows[index];
  if (!source) return [...rows];
  let n = 1;
  while (rows.some((row) => row.id === `copy-${n}`)) n += 1;
  const copy: BossBuilderRow = {
    ...source,
    id: `copy-${n}`,
    entry: [...source.entry],
    checked: true,
    duplicate: true,
  };
  return [...rows.slice(0, index + 1), copy, ...rows.slice(index + 1)];
}

/** Whether a row can be taken out: copies and rows that came from elsewhere; defaults are only unchecked. */
export const isRemovableRow = (row: BossBuilderRow): boolean =>
  row.id.startsWith('copy-') || row.badge !== undefined;

/** The rows with row `index` swapped with its neighbour above (-1) or below (+1); unchanged at either end. */
export function moveRow(rows: readonly BossBuilderRow[], index: number, direction: -1 | 1): BossBuilderRow[] {
  const other = index + direction;
  if (index < 0 || index >= rows.length || other < 0 || other >= rows.length) return [...rows];
  const moved = [...rows];
  [moved[index], moved[other]] = [moved[other], moved[index]];
  return moved;
}

/** The rows with every checked one marked as coming from a generated fight or an archetype. */
export const generatedRows = (rows: readonly BossBuilderRow[]): BossBuilderRow[] =>
  rows.map((row) => (row.checked ? { ...row, generated: true } : row));
