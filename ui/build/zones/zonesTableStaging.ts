/**
 * How the zones table stages edits: a row's own fields, and the bulk panel's settings on every selected zone.
 * Only the staged copy changes; the saved copy follows the game (`zonesTableSave`).
 */
import { clause, defaultForgeRule } from './zonesTableSave';
import type { ZoneForgeRule, ZoneRow } from './zoneRow';

type Meta = Readonly<Record<string, unknown>>;

/** A percent as the table stores it: tenths, rounded. */
export const chanceTenths = (percent: number): number => Math.round(percent * 10);

/** One row's edit from its cells. */
export type RowEdit =
  | { field: 'lifespan' | 'mode'; value: number }
  | { field: 'autoexits' | 'codexhidden'; value: 0 | 1 }
  | { field: 'forge'; on: boolean }
  | { field: 'theme'; value: string }
  | { field: 'chance'; percent: number };

/** A row with one cell changed. A look or chance given to a zone without a rule starts from the default rule. */
export function editRow(row: ZoneRow, edit: RowEdit, meta: Meta): ZoneRow {
  const rule = (): ZoneForgeRule => row.forge ?? defaultForgeRule(meta);
  switch (edit.field) {
    case 'lifespan':
    case 'mode':
    case 'autoexits':
    case 'codexhidden':
      return { ...row, [edit.field]: edit.value };
    case 'forge':
      return { ...row, forge: edit.on ? rule() : null };
    case 'theme':
      return { ...row, forge: { ...rule(), theme: edit.value } };
    case 'chance':
      return { ...row, forge: { ...rule(), chance: chanceTenths(edit.percent) } };
  }
}

/** The bulk panel: each field empty to keep what every zone has. */
export interface BulkSettings {
  lifespan: string;
  mode: string;
  autoexits: '' | 'On' | 'Off';
  forge: '' | 'On' | 'Off';
  theme: string;
  chance: string;
}

export const KEEP_ALL: BulkSettings = {
  lifespan: '',
  mode: '',
  autoexits: '',
  forge: '',
  theme: '',
  chance: '',
};

function bulkRule(row: ZoneRow, bulk: BulkSettings, meta: Meta): ZoneForgeRule | null {
  if (bulk.forge === 'Off') return null;
  const touched = bulk.forge === 'On' || (row.forge !== null && (bulk.theme !== '' || bulk.chance !== ''));
  if (!touched) return row.forge;
  const base = row.forge ?? defaultForgeRule(meta);
  return {
    ...base,
    ...(bulk.theme !== '' && { theme: bulk.theme }),
    ...(bulk.chance !== '' && { chance: chanceTenths(Number(bulk.chance)) }),
  };
}

/** "Stage on selected": the staged rows with the panel's non-empty settings on every selected zone. */
export function stageBulk(
  staged: readonly ZoneRow[],
  selected: ReadonlySet<number>,
  bulk: BulkSettings,
  meta: Meta,
): { staged: ZoneRow[]; note: string } {
  const rows = staged.map((row) => {
    if (row.vnum === undefined || !selected.has(row.vnum)) return row;
    return {
      ...row,
      ...(bulk.lifespan !== '' && { lifespan: Number(bulk.lifespan) }),
      ...(bulk.mode !== '' && { mode: Number(bulk.mode) }),
      ...(bulk.autoexits !== '' && { autoexits: bulk.autoexits === 'On' ? 1 : 0 }),
      forge: bulkRule(row, bulk, meta),
    };
  });
  const zones = staged.filter((row) => row.vnum !== undefined && selected.has(row.vnum)).length;
  return {
    staged: rows,
    note: `Staged bulk settings for ${zones} zones. Review the highlighted rows, then Save or Discard.`,
  };
}

/** The rows "Find zone by name or number" keeps: "<vnum> <name> <low> <high>" contains the text, ignoring case. */
export const zoneFound = (row: ZoneRow, find: string): boolean =>
  `${row.vnum ?? ''} ${row.name} ${row.low} ${row.high}`.toLowerCase().includes(find.trim().toLowerCase());

export const zoneCountText = (zones: number, selected: number): string =>
  `${zones} zones · ${selected} selected`;

export const ZONE_CHANGES_DISCARDED = 'Unsaved zone changes discarded.';
export const ZONE_SETTINGS_REFRESHED = 'Zone settings refreshed.';
export const refreshFailedText = (error: string): string => `Could not refresh zone settings: ${error}`;
export const overviewFailedText = (error: string): string =>
  `Zone settings unavailable: ${clause(error)}. The game may need its server update.`;
