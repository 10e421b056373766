/**
 * The player editor's rules: a character's stored values field by field, how each reads and is edited, the
 * rename check, and the two-column layout of its sections.
 */
import type { BuilderClient } from '../../session/builder/builderClient';
import { playerGet, playerSet } from '../../session/builder/directRequests';
import { finiteNumber, isJsonRecord } from '../../common/jsonShape';

export const INVALID_CHARACTER_NAME = 'Choose a character name of 1 to 16 letters.';
export const NO_PLAYER_RECORD = 'The game returned no player record.';

export interface PlayerField {
  readonly section: string;
  readonly field: string;
  readonly label: string;
  /** "toggle", "choice", "number", "condition" or another kind edited as text. */
  readonly kind: string;
  /** Null when the value is unavailable. */
  readonly value: string | number | boolean | null;
  readonly options: readonly string[];
  readonly min?: number;
  readonly max?: number;
}

export interface PlayerRecord {
  readonly name: string;
  readonly fields: readonly PlayerField[];
}

function readField(value: unknown): PlayerField[] {
  if (!isJsonRecord(value) || typeof value.field !== 'string' || value.field === '') return [];
  const raw = value.value;
  const kept =
    typeof raw === 'string' || typeof raw === 'boolean' || finiteNumber(raw) !== undefined ? raw : null;
  const min = finiteNumber(value.min);
  const max = finiteNumber(value.max);
  return [
    {
      section: typeof value.section === 'string' ? value.section : '',
      field: value.field,
      label: typeof value.label === 'string' && value.label !== '' ? value.label : value.field,
      kind: typeof value.kind === 'string' ? value.kind : '',
      value: kept as PlayerField['value'],
      options: Array.isArray(value.options)
        ? value.options.filter((o): o is string => typeof o === 'string')
        : [],
      ...(min !== undefined ? { min } : {}),
      ...(max !== undefined ? { max } : {}),
    },
  ];
}

/** A "Builder.Player" record; fields without a name are left out. */
export function readPlayerRecord(data: unknown): PlayerRecord {
  if (!isJsonRecord(data) || typeof data.name !== 'string' || data.name === '' || !Array.isArray(data.fields))
    throw new Error(NO_PLAYER_RECORD);
  return { name: data.name, fields: (data.fields as unknown[]).flatMap(readField) };
}

/** A field as text: a "condition" of -1 reads "off", an unavailable value reads empty. */
export function fieldDisplayText(field: Pick<PlayerField, 'kind' | 'value'>): string {
  if (field.kind === 'condition' && field.value === -1) return 'off';
  return field.value === null ? '' : String(field.value);
}

/** The choices of a "choice" field, without the "unused" slots. */
export const choiceOptions = (field: PlayerField): string[] =>
  field.options.filter((option) => option !== 'unused');

/** A text field's pending edit differs from what it shows; a blank number is no edit. */
export function isDirty(field: PlayerField, edit: string | undefined): boolean {
  if (edit === undefined) return false;
  if (field.kind === 'number' && edit.trim() === '') return false;
  return edit !== fieldDisplayText(field);
}

/** The commit button of a dirty field. */
export const commitLabel = (field: Pick<PlayerField, 'field'>): string =>
  field.field === 'name' ? 'Rename' : 'Set';

/** The placeholder of an unavailable value. */
export const fieldPlaceholder = (field: Pick<PlayerField, 'field'>): string =>
  field.field === 'shards' ? 'no account' : 'unavailable';

/** A row's tooltip: "set <name> <field>", with " (<min> to <max>)" when limits are given. */
export function fieldTooltip(name: string, field: PlayerField): string {
  const limits = field.min !== undefined && field.max !== undefined ? ` (${field.min} to ${field.max})` : '';
  return `set ${name} ${field.field}${limits}`;
}

/** The fields whose "<label> <field>" contains `query`, in any case. */
export function filterFields(fields: readonly PlayerField[], query: string): PlayerField[] {
  const wanted = query.trim().toLowerCase();
  return fields.filter((field) => `${field.label} ${field.field}`.toLowerCase().includes(wanted));
}

/** What committing a rename does: refuse, send nothing, or ask before renaming. */
export type RenameCheck =
  | { readonly kind: 'invalid'; readonly error: string }
  | { readonly kind: 'same' }
  | { readonly kind: 'rename'; readonly name: string; readonly question: string };

/** The check before a rename: 1 to 16 letters, and a different name is confirmed first. */
export function checkRename(current: string, typed: string): RenameCheck {
  const name = typed.trim();
  if (!/^[A-Za-z]{1,16}$/.test(name)) return { kind: 'invalid', error: INVALID_CHARACTER_NAME };
  if (name.toLowerCase() === current.toLowerCase()) return { kind: 'same' };
  return { kind: 'rename', name, question: `Change ${current} to ${name}?` };
}

/** The outcome of one change: the record to show, the message, and whether the pending edit stays. */
export interface FieldChange {
  readonly record: PlayerRecord | undefined;
  readonly message: string;
  readonly keepEdit: boolean;
}

/** Reads a character's record. */
export async function loadPlayer(client: BuilderClient, name: string): Promise<PlayerRecord> {
  return readPlayerRecord(await playerGet(client, name));
}

/** Sets one field; the message reads "<label>: <game's message>". A failed rename keeps its edit. */
export async function setPlayerField(
  client: BuilderClient,
  name: string,
  field: PlayerField,
  value: unknown,
): Promise<FieldChange> {
  const { ok, message, data } = await playerSet(client, name, field.field, value);
  let record: PlayerRecord | undefined;
  try {
    record = data === undefined ? undefined : readPlayerRecord(data);
  } catch {
    record = undefined;
  }
  return { record, message: `${field.label}: ${message}`, keepEdit: !ok && field.field === 'name' };
}

/** A run of fields of one section. */
export interface FieldGroup {
  readonly section: string;
  readonly fields: readonly PlayerField[];
}

/** The section whose groups span the full width after the columns. */
const FULL_WIDTH_SECTION = 'Flags';

/** Fields grouped into runs of the same section, in their order. */
export function groupFields(fields: readonly PlayerField[]): FieldGroup[] {
  const groups: { section: string; fields: PlayerField[] }[] = [];
  for (const field of fields) {
    const last = groups.at(-1);
    if (last && last.section === field.section) last.fields.push(field);
    else groups.push({ section: field.section, fields: [field] });
  }
  return groups;
}

/**
 * The editor's layout: every group but "Flags" in two columns, the first taking groups while its size
 * (rows plus one per group) stays within half the total plus one, at least one group; "Flags" groups follow
 * at full width.
 */
export function playerLayout(fields: readonly PlayerField[]): {
  readonly columns: readonly [readonly FieldGroup[], readonly FieldGroup[]];
  readonly fullWidth: readonly FieldGroup[];
} {
  const groups = groupFields(fields);
  const columned = groups.filter((group) => group.section !== FULL_WIDTH_SECTION);
  const sizeOf = (group: FieldGroup) => group.fields.length + 1;
  const total = columned.reduce((sum, group) => sum + sizeOf(group), 0);
  let taken = 0;
  let size = 0;
  while (taken < columned.length) {
    const next = size + sizeOf(columned[taken] as FieldGroup);
    if (taken > 0 && next > total / 2 + 1) break;
    size = next;
    taken += 1;
  }
  return {
    columns: [columned.slice(0, taken), columned.slice(taken)],
    fullWidth: groups.filter((group) => group.section === FULL_WIDTH_SECTION),
  };
}
