/** The script list of the scripts tab: free numbers, the filters and the words above and in the list. */
import { eventNamesOf } from './scriptEvents';
import { scriptHostOf, type ScriptEventInfo, type ScriptListRow } from './triggerRecord';

/** A builder zone as the Build window lists it. */
export interface ScriptZone {
  readonly vnum: number;
  readonly name: string;
  readonly low: number;
  readonly high: number;
}

/** The lowest number of the zone that neither a listed script nor `taken` uses. */
export function nextFreeNumber(
  zone: ScriptZone | undefined,
  rows: readonly ScriptListRow[] | undefined,
  taken?: number,
): number | undefined {
  if (!zone || !rows) return undefined;
  const used = new Set(rows.map((row) => row.vnum));
  if (taken !== undefined) used.add(taken);
  for (let vnum = zone.low; vnum <= zone.high; vnum++) if (!used.has(vnum)) return vnum;
  return undefined;
}

export const zoneOf = (zones: readonly ScriptZone[], vnum: number): ScriptZone | undefined =>
  zones.find((zone) => vnum >= zone.low && vnum <= zone.high);

/** The number a new script for a prototype takes, or the sentence saying there is none. */
export function numberForTarget(
  zones: readonly ScriptZone[],
  rows: readonly ScriptListRow[],
  target: number,
): number | string {
  const free = nextFreeNumber(zoneOf(zones, target), rows);
  return free ?? 'Every trigger number in that zone is in use.';
}

/** The number "Open or create" / "New script" opens, or the sentence saying why it cannot. */
export function numberToOpen(
  typed: string,
  zone: ScriptZone | undefined,
  free: number | undefined,
): number | string {
  if (typed.trim() !== '') return Number(typed);
  if (free !== undefined) return free;
  return zone
    ? `Every trigger number in ${zone.name} is in use.`
    : 'Choose a zone at the top of Build, or type a trigger number.';
}

/** Why a number cannot be opened, or nothing. */
export const openProblem = (zones: readonly ScriptZone[], vnum: number): string | undefined =>
  zoneOf(zones, vnum) ? undefined : 'Choose a number inside one of your builder zones.';

export type HostFilter = 'all' | 0 | 1 | 2;
export type StatusFilter = 'all' | 'active' | 'off';

export interface ScriptFilters {
  readonly host: HostFilter;
  readonly status: StatusFilter;
  readonly text: string;
}

export const noScriptFilters: ScriptFilters = { host: 'all', status: 'all', text: '' };

/** What the find box matches a row against. */
export const rowSearchText = (row: ScriptListRow, catalog: readonly ScriptEventInfo[]): string =>
  [row.vnum, row.name, scriptHostOf(row.host).label, ...eventNamesOf(catalog, row.host, row.events)].join(
    ' ',
  );

/** The rows of the zone (all rows without one) that pass the filters. */
export function filterScripts(
  rows: readonly ScriptListRow[],
  zone: ScriptZone | undefined,
  filters: ScriptFilters,
  catalog: readonly ScriptEventInfo[],
): ScriptListRow[] {
  const needle = filters.text.trim().toLowerCase();
  return rows.filter(
    (row) =>
      (!zone || (row.vnum >= zone.low && row.vnum <= zone.high)) &&
      (filters.host === 'all' || row.host === filters.host) &&
      (filters.status === 'all' || row.active === (filters.status === 'active')) &&
      (needle === '' || rowSearchText(row, catalog).toLowerCase().includes(needle)),
  );
}

/** The count above the list. */
export function scriptCountText(
  rows: readonly ScriptListRow[] | undefined,
  shown: number,
  zone: ScriptZone | undefined,
): string {
  if (!rows) return 'Loading game scripts…';
  if (!zone) return `${shown} of ${rows.length} game scripts`;
  const inZone = rows.filter((row) => row.vnum >= zone.low && row.vnum <= zone.high).length;
  return `${shown} of ${inZone} game scripts in ${zone.name}`;
}
