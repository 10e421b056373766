/**
 * What the reset-command editor shows of a zone's list: which lines a room filter and the find text keep,
 * which are drawn under the line that holds them, where a new command goes, and the texts around the list.
 */
import { resetHolders, resetRowOf, type PlacedReset, type ResetRow } from '../forms/resetPlacement';
import { shownZoneName, resetKind, type AddForm } from './resetOperations';
import { resetModeLabel } from './zoneSettingsOperations';
import type { ZoneRow } from './zoneRow';
import { chancePercent } from '../loot/dropChances';
import { DEFAULT_WEAR_POSITION } from './wearPositions';

/** A line as the editor lists it: indented when a mobile or container above holds it. */
export interface ShownLine {
  row: ResetRow;
  indented: boolean;
}

const found = (row: ResetRow, find: string) =>
  `${row.n} ${row.v} ${row.name ?? ''} ${row.to} ${row.toName ?? ''}`
    .toLowerCase()
    .includes(find.toLowerCase());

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
export const addAfterLine = (
  rows: readonly ResetRow[],
  shown: readonly ShownLine[],
  filtered: boolean,
): number => (filtered ? shown.at(-1)?.row : rows.at(-1))?.n ?? 0;

/** The kind the add form starts as after a line ("＋"): an equip after a mob line, else a mob load. */
export const addKindAfter = (row: ResetRow | undefined): AddForm['kind'] =>
  row && resetKind(row.c) === 'mob' ? 'equip' : 'mob';

export const addFormTitle = (after: number): string =>
  after === 0 ? 'Add at the top' : `Add after line ${after}`;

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

const isWhole = (value: unknown): value is number => Number.isSafeInteger(value);

/**
 * A row of the game's reset list with everything the editor shows and edits of it, or undefined for a row
 * that names no line, command, prototype or room. A number of the wrong kind is left out, so that its field
 * shows nothing rather than another value.
 */
export function editorRowOf(value: unknown): ResetRow | undefined {
  const row = resetRowOf(value);
  if (row === undefined) return undefined;
  const { toName, max, if: condition, slot, dir, state, a } = value as Record<string, unknown>;
  return {
    ...row,
    ...(typeof toName === 'string' && { toName }),
    ...(isWhole(max) && { max }),
    ...(isWhole(condition) && { if: condition }),
    ...(isWhole(slot) && { slot }),
    ...(isWhole(dir) && { dir }),
    ...(isWhole(state) && { state }),
    ...(Array.isArray(a) && a.every(isWhole) && { a: a as number[] }),
  };
}

/** The door states a door line sets, by index. */
export const doorStates = ['open', 'closed', 'closed and locked'] as const;

/** The door state the add form starts with. */
export const DEFAULT_DOOR_STATE = 1;

/** The kinds the add form offers, as its "What" choice reads them. */
export const addKindLabels: Readonly<Record<AddForm['kind'], string>> = {
  mob: 'Load a mob in a room',
  object: 'Load an object in a room',
  give: 'Give the mob above an object',
  equip: 'Equip the mob above with an object',
  put: 'Put an object inside a container',
  door: 'Set a door',
};

/** The note under the add form for the kinds whose condition the game needs fixed. */
export const addKindNote = (kind: AddForm['kind']): string | undefined =>
  kind === 'give' || kind === 'equip'
    ? "Runs only if the mob above it loaded, so add it right after that mob's line."
    : kind === 'put'
      ? "Runs only if the command above it succeeded, so add it right after the container's line."
      : undefined;

export const narrowButtonText = (typed: string): string =>
  /^\d+$/.test(typed) ? `Narrow to room #${typed}` : 'Narrow to room';

/** Where a new command starts: its kind, the line it goes after, and the room or container it is for. */
export interface AddStart {
  kind: AddForm['kind'];
  after: number;
  room?: number | null;
  container?: number;
}

/** The add form as it opens: max 1, chance 100 %, runs always, worn on the default position, door closed. */
export const newAddForm = ({ kind, after, room, container }: AddStart): AddForm => ({
  kind,
  after,
  vnum: '',
  room: room === undefined || room === null ? '' : String(room),
  container: container === undefined ? '' : String(container),
  max: '1',
  chance: '100',
  condition: '0',
  slot: String(DEFAULT_WEAR_POSITION),
  direction: '0',
  state: String(DEFAULT_DOOR_STATE),
});
