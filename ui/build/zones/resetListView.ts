/**
 * What the reset-command editor shows of a zone's list: which lines a room filter and the find text keep,
 * which are drawn under the line that holds them, where a new command goes, and the texts around the list.
 */
import { resetHolders, type PlacedReset, type ResetRow } from '../forms/resetPlacement';
import { shownZoneName, resetKind, type AddForm } from './resetOperations';
import { resetModeLabel } from './zoneSettingsOperations';
import type { ZoneRow } from './zoneRow';
import { chancePercent } from '../loot/dropChances';

/** A line as the editor lists it: indented when a mobile or container above holds it. */
export interface ShownLine {
  row: ResetRow;
  indented: boolean;
}

const found = (row: ResetRow, find: string) =>
  `${row.n} ${row.v} ${row.name ?? ''} ${row.to} ${row.toName ?? ''}`.toLowerCase().includes(find.toLowerCase());

/** The lines kept by a room filter (their own or their holder's room) and by the find text, in list order. */
export function shownLines(rows: readonly ResetRow[], room: number | null, find: string): ShownLine[] {
  return resetHolders(rows)
    .filter((placed: PlacedReset) => room === null || placed.room === room)
    .filter((placed) => found(placed.row, find))
    .map((placed) => ({ row: placed.row, indented: placed.holder !== null }));
}

export const commandsTitle = (room: number | null): string =>
  room === null ? 'Zone commands' : `Zone commands for room #${room}`;

export const lineTitle = (row: Pick<ResetRow, 'n' | 'c'>): string =>
  `Line ${row.n} (the game's letter for it is ${row.c})`;

export function listNote(shown: number, total: number, filtered: boolean): string {
  if (shown === 0) return filtered ? 'Nothing loads in this room yet.' : 'This zone has no commands yet.';
  return (
    `${shown} of ${total} commands${filtered ? ' touch this room' : ''}. They run top to bottom at each reset. ` +
    'Give and equip lines belong to the mob above them, and a put line to the container above it; move those ' +
    'together. Every change is saved at once.'
  );
}

/** The line "Add a command" and "+ Door state reset (D)" add after: the last line, or the last one shown. */
export const addAfterLine = (rows: readonly ResetRow[], shown: readonly ShownLine[], filtered: boolean): number =>
  ((filtered ? shown.at(-1)?.row : rows.at(-1))?.n ?? 0);

/** The kind the add form starts as after a line ("＋"): an equip after a mob line, else a mob load. */
export const addKindAfter = (row: ResetRow | undefined): AddForm['kind'] =>
  row && resetKind(row.c) === 'mob' ? 'equip' : 'mob';

export const addFormTitle = (after: number): string => (after === 0 ? 'Add at the top' : `Add after line ${after}`);

/** A number field keeps digits and "-" as the builder types. */
export const typedNumberText = (text: string): string => text.replace(/[^\d-]/g, '');

/** The zone's settings in one line each, as the editor heads a room's commands. */
export function zoneSummary(zone: number, head: ZoneRow): string[] {
  return [
    `Zone ${zone} · ${shownZoneName(head.name)} · rooms ${head.low}–${head.high}`,
    `Every ${head.lifespan} minutes`,
    resetModeLabel(head.mode),
    `Autoexits ${head.autoexits ? 'on' : 'off'}`,
    `Codex ${head.codexhidden ? 'hidden' : 'visible'}`,
    `Forge loot: ${head.forge ? `${head.forge.theme}, ${chancePercent(head.forge.chance)}%` : 'off'}`,
  ];
}
