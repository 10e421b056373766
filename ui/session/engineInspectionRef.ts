/**
 * What an inspectable thing points at, as the engine marks it on text lines and as the client's own
 * anchors carry it. Only these forms are accepted; anything else is no reference.
 */
import type { InspectionRef } from './gameLine';
import { isJsonRecord, isWholeIn } from '../common/jsonShape';

const MAX_ID = 511;
const MAX_STACK = 10_000;
const MAX_SLOT = 31;

const isItemId = (value: unknown): value is string =>
  typeof value === 'string' && value.length >= 1 && value.length <= MAX_ID;

function isStack(value: unknown): value is string[] {
  return Array.isArray(value) && value.length >= 1 && value.length <= MAX_STACK && value.every(isItemId);
}

/**
 * A checked reference, or undefined. When a record has both `id` and `ids`, the single `id` form is taken.
 */
export function parseInspectionRef(value: unknown): InspectionRef | undefined {
  if (!isJsonRecord(value)) return undefined;
  const { source, id, ids, slot, vnum, name } = value;
  switch (source) {
    case 'equipment':
      return isWholeIn(slot, 0, MAX_SLOT) && isItemId(id) ? { source, slot, id } : undefined;
    case 'vault':
      return isItemId(id) ? { source, id } : undefined;
    case 'inventory':
    case 'room':
      if (isItemId(id)) return { source, id };
      return isStack(ids) ? { source, ids: [...ids] } : undefined;
    case 'library':
      return isWholeIn(vnum, 0) ? { source, vnum } : undefined;
    case 'ability':
      return typeof name === 'string' && name.trim() !== '' ? { source, name } : undefined;
    default:
      return undefined;
  }
}
