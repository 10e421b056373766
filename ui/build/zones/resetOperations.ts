/**
 * The changes a builder makes to a zone's reset commands, each one "Builder.Resets.Do" operation with the
 * sentence shown when the game accepts it. The game runs the list top to bottom at every reset; the editor
 * keeps nothing of its own and reads the list back after every change.
 */
import type { BuilderClient } from '../../session/builder/builderClient';
import type { Params } from '../../session/builder/builderReplies';
import { resetDo } from '../../session/builder/prototypeRequests';
import type { ResetRow } from '../forms/resetPlacement';

export const GAME_REFUSED_CHANGE = 'The game refused that change.';

/** One operation and the sentence for its success. */
export interface ResetOperation {
  readonly params: Params;
  readonly success: string;
}

export type ResetKind = 'mob' | 'object' | 'give' | 'equip' | 'put' | 'door' | 'other';

const kinds: Readonly<Record<string, ResetKind>> = {
  M: 'mob',
  W: 'mob',
  O: 'object',
  X: 'object',
  G: 'give',
  Y: 'give',
  E: 'equip',
  Z: 'equip',
  P: 'put',
  Q: 'put',
  D: 'door',
};

/** The kind of a command letter; the two letters of a pair are handled alike. */
export const resetKind = (letter: string): ResetKind =>
  Object.hasOwn(kinds, letter) ? kinds[letter] : 'other';

/** A line of a kind the editor cannot change, as it shows it. */
export const otherCommandText = (row: Pick<ResetRow, 'c' | 'a'>): string =>
  `Command ${row.c}${row.a && row.a.length > 0 ? ` ${row.a.join(' ')}` : ''}`;

export type ResetField =
  'prob' | 'max' | 'vnum' | 'room' | 'slot' | 'container' | 'direction' | 'state' | 'if';

const fieldLabels: Readonly<Record<ResetField, string>> = {
  prob: 'chance',
  max: 'maximum',
  vnum: 'number',
  room: 'room',
  slot: 'wear position',
  container: 'container',
  direction: 'direction',
  state: 'door state',
  if: 'condition',
};

/** The fields each kind of line edits in place. */
export const resetFields: Readonly<Record<ResetKind, readonly ResetField[]>> = {
  mob: ['vnum', 'room', 'max', 'prob', 'if'],
  object: ['vnum', 'room', 'max', 'prob', 'if'],
  give: ['vnum', 'max', 'prob', 'if'],
  equip: ['vnum', 'slot', 'max', 'prob', 'if'],
  put: ['vnum', 'container', 'max', 'prob', 'if'],
  door: ['room', 'direction', 'state', 'if'],
  other: [],
};

/** A chance field keeps its value within 0 to 100 percent. */
export const keptChance = (value: number): number => Math.min(100, Math.max(0, value));

export const setOperation = (line: number, field: ResetField, value: number): ResetOperation => ({
  params: { op: 'set', line, field, value: String(field === 'prob' ? keptChance(value) : value) },
  success: `Line ${line}: ${fieldLabels[field]} saved.`,
});

export const deleteOperation = (line: number): ResetOperation => ({
  params: { op: 'delete', line },
  success: `Line ${line} deleted.`,
});

export const moveOperation = (line: number, way: 'up' | 'down'): ResetOperation => ({
  params: { op: 'move', line, to: way === 'up' ? line - 1 : line + 1 },
  success: `Line ${line} moved ${way}.`,
});

export const insertOperation = (line: number, to: number): ResetOperation => ({
  params: { op: 'insert', line, to },
  success: `Line ${line} inserted at line ${to}.`,
});

export const RESET_ZONE_NOW: ResetOperation = { params: { op: 'reset' }, success: 'Zone reset completed.' };

/** Which moves a line offers: up except on line 1, down except on the last. */
export const lineMoves = (line: number, count: number) => ({ up: line > 1, down: line < count });

/** The line typed into "Move to line": digits, 1 to the number of lines, and not the line itself. */
export function moveTarget(typed: string, line: number, count: number): number | undefined {
  if (!/^\d+$/.test(typed.trim())) return undefined;
  const to = Number(typed.trim());
  return to >= 1 && to <= count && to !== line ? to : undefined;
}

/** What the add form holds; number fields are the builder's text. */
export interface AddForm {
  kind: Exclude<ResetKind, 'other'>;
  /** The line the command goes after; 0 is the top. */
  after: number;
  vnum?: string;
  room?: string;
  max?: string;
  chance?: string;
  condition?: string;
  slot?: string;
  container?: string;
  direction?: string;
  state?: string;
}

/** Conditions the game needs on held lines: a given or equipped item only when its mob loaded. */
const IF_MOB_LOADED = 3;
const IF_ABOVE_SUCCEEDED = 1;

const typedNumber = (text: string | undefined): number | undefined =>
  text !== undefined && /^-?\d+$/.test(text.trim()) ? Number(text.trim()) : undefined;

/**
 * The argument text of an "add": numbers joined by single blanks, the line after which the command goes
 * first. Max is at least 1 (1 when empty or not a number), the chance within 1 to 100 (100 when empty or not
 * a number); any other empty number is 0.
 */
export function addArguments(form: AddForm): string {
  const number = (text: string | undefined) => typedNumber(text) ?? 0;
  const max = Math.max(1, typedNumber(form.max) ?? 1);
  const chance = Math.min(100, Math.max(1, typedNumber(form.chance) ?? 100));
  const condition = number(form.condition);
  const vnum = number(form.vnum);
  const numbers: Record<AddForm['kind'], number[]> = {
    mob: [vnum, max, number(form.room), chance, condition],
    object: [vnum, max, number(form.room), chance, condition],
    give: [vnum, max, 0, chance, IF_MOB_LOADED],
    equip: [vnum, max, number(form.slot), chance, IF_MOB_LOADED],
    put: [vnum, max, number(form.container), chance, IF_ABOVE_SUCCEEDED],
    door: [number(form.room), number(form.direction), number(form.state), condition],
  };
  return [form.after, ...numbers[form.kind]].join(' ');
}

export const addOperation = (form: AddForm): ResetOperation => ({
  params: { op: 'add', field: form.kind, value: addArguments(form) },
  success: `Command added after line ${form.after}.`,
});

/** A zone name without the "~" the game's files end it with. */
export const shownZoneName = (name: string): string => name.replace(/~$/, '');

export const resetZoneQuestion = (zone: number, name: string): string =>
  `Reset zone ${zone} (${shownZoneName(name) || 'this zone'}) now? This immediately runs its live mob, object, and door resets.`;

/**
 * The question before deleting a mob line that give or equip lines follow (before the next mob line), or none
 * when nothing would be left without its mob.
 */
export function deleteMobQuestion(rows: readonly ResetRow[], line: number): string | undefined {
  const at = rows.findIndex((row) => row.n === line);
  if (at < 0 || resetKind(rows[at].c) !== 'mob') return undefined;
  const held: number[] = [];
  for (const row of rows.slice(at + 1)) {
    const kind = resetKind(row.c);
    if (kind === 'mob') break;
    if (kind === 'give' || kind === 'equip') held.push(row.n);
  }
  if (held.length === 0) return undefined;
  return (
    `Delete mob load on line ${line}? Give/equip lines ${held.join(', ')} will remain. They may attach to an ` +
    'earlier mob or have no mob to receive them. Delete this mob line anyway?'
  );
}

/** What the editor shows after a change: the success text, the game's refusal, or the request's error. */
export async function runResetOperation(
  client: BuilderClient,
  zone: number,
  operation: ResetOperation,
): Promise<{ ok: boolean; text: string }> {
  try {
    const outcome = await resetDo(client, zone, operation.params);
    return outcome.ok
      ? { ok: true, text: operation.success }
      : { ok: false, text: outcome.message || GAME_REFUSED_CHANGE };
  } catch (error) {
    return { ok: false, text: error instanceof Error ? error.message : String(error) };
  }
}
