/**
 * Editing a prototype's ordered list of procedures. A mob's Forge controls stay where they are and out of
 * sight, yet count towards the limit; every other entry can be moved, changed and removed.
 */
import { clamp } from '../../common/jsonShape';
import type { PrototypeKind } from '../model/prototypeRecord';
import { isForgeControl, PROCEDURE_LIMIT } from './procedureCatalog';
import type { ProcedureEntry } from './procedures';

/** Whether the editor shows an entry: a mob's Forge controls belong to its loot settings. */
export const isShownProcedure = (kind: PrototypeKind, entry: ProcedureEntry): boolean =>
  !(kind === 'mob' && isForgeControl(entry[0]));

/**
 * The list with entry `index` swapped with the nearest shown entry above (-1) or below (+1), so hidden
 * entries keep their places; unchanged when there is none.
 */
export function moveProcedure(
  list: ProcedureEntry[],
  kind: PrototypeKind,
  index: number,
  direction: -1 | 1,
): ProcedureEntry[] {
  let other = index + direction;
  while (other >= 0 && other < list.length && !isShownProcedure(kind, list[other])) other += direction;
  if (other < 0 || other >= list.length) return list;
  const moved = [...list];
  [moved[index], moved[other]] = [moved[other], moved[index]];
  return moved;
}

/** Whether another procedure fits, hidden ones counted. */
export const canAddProcedure = (list: ProcedureEntry[]): boolean => list.length < PROCEDURE_LIMIT;

/** The list with `entry` appended; unchanged when it is full. */
export const addProcedure = (list: ProcedureEntry[], entry: ProcedureEntry): ProcedureEntry[] =>
  canAddProcedure(list) ? [...list, entry] : list;

/** The index of a value inside an entry: 1 chance, 2 skip-below flag, 3 to 7 arguments, 8 damage category. */
export type ProcedureValueIndex = 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8;

const INT32_MIN = -2147483648;
const INT32_MAX = 2147483647;

/**
 * The list with one value of entry `index` set, kept in its range: the chance 1 to 100, the flag 0 or 1,
 * arguments whole 32-bit numbers, the category within the game's categories. Text that is no number changes
 * nothing.
 */
export function setProcedureValue(
  list: ProcedureEntry[],
  index: number,
  at: ProcedureValueIndex,
  value: number,
  categoryCount: number,
): ProcedureEntry[] {
  if (!Number.isFinite(value)) return list;
  const whole = Math.round(value);
  const kept =
    at === 1
      ? clamp(whole, 1, 100)
      : at === 2
        ? clamp(whole, 0, 1)
        : at === 8
          ? clamp(whole, 0, Math.max(0, categoryCount - 1))
          : clamp(whole, INT32_MIN, INT32_MAX);
  const entry = [...list[index]] as ProcedureEntry;
  entry[at] = kept;
  return list.map((old, i) => (i === index ? entry : old));
}

export const removeProcedure = (list: ProcedureEntry[], index: number): ProcedureEntry[] =>
  list.filter((_, i) => i !== index);
