/**
 * A builder's edits of one zone's reset list: a field of one line, a new line after another, deleting,
 * moving and inserting lines. Each edit checks its values against the world and the zone, and answers with
 * the new list or a sentence saying why it was refused; the list given is never changed.
 */
import { wearPositions } from './builder-catalogue';
import { ALWAYS, IF_MOB_NOT_LOADED, type ResetCommand, type ResetLetter } from './zone-resets';
import { directions, type Direction, type ZoneDef } from './world-types';

/** What an edit checks numbers against. */
export interface ZoneEditWorld {
  readonly zone: ZoneDef;
  hasMob(vnum: number): boolean;
  hasItem(vnum: number): boolean;
  hasRoom(vnum: number): boolean;
}

export type ZoneEditResult =
  | { ok: true; list: ResetCommand[]; message: string; changed?: [ResetCommand, ResetCommand] }
  | { ok: false; message: string };

/** The most copies a line may keep. */
export const MAX_COPIES = 999;

const refused = (message: string): ZoneEditResult => ({ ok: false, message });

/** A whole number from the wire, which may send it as a number or as its digits. */
function whole(value: unknown): number | undefined {
  if (typeof value === 'number') return Number.isSafeInteger(value) ? value : undefined;
  if (typeof value !== 'string' || !/^-?\d+$/.test(value.trim())) return undefined;
  const number = Number(value.trim());
  return Number.isSafeInteger(number) ? number : undefined;
}

/** Checks one number against a rule; gives the sentence for a bad one. */
type Check = (n: number) => string | undefined;

const within =
  (what: string, low: number, high: number): Check =>
  (n) =>
    n < low || n > high ? `The ${what} must be from ${low} to ${high}.` : undefined;

function checks(world: ZoneEditWorld): Record<string, Check> {
  const { zone } = world;
  return {
    mob: (n) => (world.hasMob(n) ? undefined : `There is no mobile ${n}.`),
    object: (n) => (world.hasItem(n) ? undefined : `There is no object ${n}.`),
    room: (n) =>
      n < zone.low || n > zone.high || !world.hasRoom(n)
        ? `Room ${n} is not a room of zone ${zone.vnum}.`
        : undefined,
    max: within('maximum', 1, MAX_COPIES),
    prob: within('chance', 1, 100),
    if: (n) =>
      n < ALWAYS || n > IF_MOB_NOT_LOADED ? `Condition ${n} is not one the game knows.` : undefined,
    slot: within('wear position', 0, wearPositions.length - 1),
    direction: within('direction', 0, directions.length - 1),
    state: within('door state', 0, 2),
  };
}

/** The letters each kind of line may carry, and the fields a "set" may change on them. */
const fieldsOf: Readonly<Record<ResetLetter, readonly string[]>> = {
  M: ['vnum', 'room', 'max', 'prob', 'if'],
  O: ['vnum', 'room', 'max', 'prob', 'if'],
  G: ['vnum', 'max', 'prob', 'if'],
  E: ['vnum', 'slot', 'max', 'prob', 'if'],
  P: ['vnum', 'container', 'max', 'prob', 'if'],
  D: ['room', 'direction', 'state', 'if'],
};

const lineOf = (list: readonly ResetCommand[], value: unknown): number | undefined => {
  const n = whole(value);
  return n !== undefined && n >= 1 && n <= list.length ? n : undefined;
};

const noLine = (value: unknown) => `There is no line ${String(value)} in this zone's commands.`;

/** Changes one field of one line. */
export function setField(
  world: ZoneEditWorld,
  list: readonly ResetCommand[],
  line: unknown,
  field: unknown,
  value: unknown,
): ZoneEditResult {
  const n = lineOf(list, line);
  if (n === undefined) return refused(noLine(line));
  const row = list[n - 1];
  if (typeof field !== 'string' || !fieldsOf[row.c].includes(field))
    return refused(`Line ${n} has no field ${String(field)}.`);
  const number = whole(value);
  if (number === undefined) return refused(`The ${field} must be a whole number.`);
  const rule = checks(world);
  const check =
    field === 'vnum'
      ? row.c === 'M'
        ? rule.mob
        : rule.object
      : field === 'container'
        ? rule.object
        : rule[field];
  const problem = check(number);
  if (problem) return refused(problem);
  const patch: Partial<ResetCommand> =
    field === 'vnum'
      ? { v: number }
      : field === 'room'
        ? row.c === 'D'
          ? { v: number, to: number }
          : { to: number }
        : field === 'container'
          ? { to: number }
          : field === 'prob'
            ? { p: number }
            : field === 'direction'
              ? { dir: number as Direction }
              : field === 'state'
                ? { state: number as 0 | 1 | 2 }
                : { [field]: number };
  const changed = { ...row, ...patch };
  const next = list.with(n - 1, changed);
  return { ok: true, list: next, message: `Line ${n} changed.`, changed: [row, changed] };
}

/** The numbers of an "add" in order after the line number, and how they make a line. */
const addForms: Readonly<Record<string, { fields: readonly string[]; make: (a: number[]) => ResetCommand }>> =
  {
    mob: {
      fields: ['mob', 'max', 'room', 'prob', 'if'],
      make: ([v, max, to, p, cond]) => ({ c: 'M', v, max, to, p, if: cond }),
    },
    object: {
      fields: ['object', 'max', 'room', 'prob', 'if'],
      make: ([v, max, to, p, cond]) => ({ c: 'O', v, max, to, p, if: cond }),
    },
    give: {
      fields: ['object', 'max', 'unused', 'prob', 'if'],
      make: ([v, max, , p, cond]) => ({ c: 'G', v, max, to: -1, p, if: cond }),
    },
    equip: {
      fields: ['object', 'max', 'slot', 'prob', 'if'],
      make: ([v, max, slot, p, cond]) => ({ c: 'E', v, max, to: -1, p, if: cond, slot }),
    },
    put: {
      fields: ['object', 'max', 'object', 'prob', 'if'],
      make: ([v, max, to, p, cond]) => ({ c: 'P', v, max, to, p, if: cond }),
    },
    door: {
      fields: ['room', 'direction', 'state', 'if'],
      make: ([room, dir, state, cond]) => ({
        c: 'D',
        v: room,
        to: room,
        max: 1,
        p: 100,
        if: cond,
        dir: dir as Direction,
        state: state as 0 | 1 | 2,
      }),
    },
  };

/** Adds a line of a kind after another line (0 puts it at the top), from the numbers of its argument text. */
export function addLine(
  world: ZoneEditWorld,
  list: readonly ResetCommand[],
  kind: unknown,
  args: unknown,
): ZoneEditResult {
  const form = typeof kind === 'string' && Object.hasOwn(addForms, kind) ? addForms[kind] : undefined;
  if (!form) return refused(`The game cannot add a command of kind ${String(kind)}.`);
  const words = typeof args === 'string' ? args.trim().split(/\s+/) : [];
  const numbers = words.map(whole);
  if (numbers.length !== form.fields.length + 1 || numbers.some((n) => n === undefined))
    return refused(`Give the line to add after and ${form.fields.length} numbers for a ${kind} command.`);
  const [after, ...values] = numbers as number[];
  if (after < 0 || after > list.length)
    return refused(`Line ${after} is not in this zone's commands (0 to ${list.length}).`);
  const rule = checks(world);
  for (const [i, field] of form.fields.entries()) {
    const problem = field === 'unused' ? undefined : rule[field](values[i]);
    if (problem) return refused(problem);
  }
  return {
    ok: true,
    list: list.toSpliced(after, 0, form.make(values)),
    message: `Command added after line ${after}.`,
  };
}

export function deleteLine(list: readonly ResetCommand[], line: unknown): ZoneEditResult {
  const n = lineOf(list, line);
  if (n === undefined) return refused(noLine(line));
  return { ok: true, list: list.toSpliced(n - 1, 1), message: `Line ${n} deleted.` };
}

/** Takes a line out and puts it back at another place; the lines between keep their order. */
export function insertLine(list: readonly ResetCommand[], line: unknown, to: unknown): ZoneEditResult {
  const n = lineOf(list, line);
  if (n === undefined) return refused(noLine(line));
  const target = lineOf(list, to);
  if (target === undefined)
    return refused(`Line ${String(to)} is not in this zone's commands (1 to ${list.length}).`);
  if (target === n) return refused(`Line ${n} is already there.`);
  const without = list.toSpliced(n - 1, 1);
  return {
    ok: true,
    list: without.toSpliced(target - 1, 0, list[n - 1]),
    message: `Line ${n} inserted at line ${target}.`,
  };
}

/** Swaps a line with its neighbour above or below. */
export function moveLine(list: readonly ResetCommand[], line: unknown, to: unknown): ZoneEditResult {
  const n = lineOf(list, line);
  if (n === undefined) return refused(noLine(line));
  const target = whole(to);
  if (target !== n - 1 && target !== n + 1) return refused(`Line ${n} moves one line up or down at a time.`);
  if (target < 1) return refused(`Line ${n} is already the first line.`);
  if (target > list.length) return refused(`Line ${n} is already the last line.`);
  const moved = insertLine(list, n, target);
  return moved.ok ? { ...moved, message: `Line ${n} moved ${target < n ? 'up' : 'down'}.` } : moved;
}
