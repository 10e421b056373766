/**
 * After a save, the record read back from the game becomes the draft again, except for the edits that did
 * not save: those stay as the builder drafted them, so nothing typed is lost.
 */
import { mergePendingProfile } from './mythicProfileEdits';
import type { FieldEdit, PrototypeRecord } from './prototypeRecord';

export const EDITOR_MISMATCH = 'The saved prototype does not match this editor.';

/** The new draft: the read-back record with the draft's values of the fields still pending. */
export function mergeReadBack(
  readBack: PrototypeRecord,
  draft: PrototypeRecord,
  pending: readonly FieldEdit[],
): PrototypeRecord {
  if (readBack.kind !== draft.kind || readBack.vnum !== draft.vnum) throw new Error(EDITOR_MISMATCH);
  const isPending = (field: string) => pending.some((edit) => edit.field === field);
  const merged = structuredClone(readBack);
  if (isPending('specs')) merged.specs = structuredClone(draft.specs);
  if (merged.kind === 'mob' && draft.kind === 'mob') {
    if (isPending('forge')) merged.forge = structuredClone(draft.forge);
    if (isPending('mythic')) {
      merged.mythic = structuredClone(draft.mythic);
      merged.mythics = structuredClone(draft.mythics);
    }
  }
  if (merged.kind === 'obj' && draft.kind === 'obj' && isPending('mythic'))
    merged.mythic_profile = mergePendingProfile(
      merged.mythic_profile,
      draft.mythic_profile,
      pending.filter((edit) => edit.field === 'mythic'),
    );
  return stripUndefined(merged);
}

/** Keeps a merged record's fields exactly those a read record could have. */
function stripUndefined<T extends object>(record: T): T {
  return Object.fromEntries(Object.entries(record).filter(([, value]) => value !== undefined)) as T;
}
