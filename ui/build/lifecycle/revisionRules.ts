/**
 * Which saved revision a builder may restore, and how the history panel words each entry. Restoring writes
 * an entry's `before` snapshot back: an entry that created the prototype has none, and while the prototype
 * is deleted only the deletion's own snapshot can bring it back.
 */
import type { PrototypeKind, RevisionEntry } from '../model/prototypeRecord';

/** The prototype whose history is shown; `deleted` while looking at one that was just deleted. */
export interface HistoryView {
  readonly kind: PrototypeKind;
  readonly vnum: number;
  readonly deleted: boolean;
}

/** A prototype by kind and number. */
export interface PrototypeRef {
  readonly kind: PrototypeKind;
  readonly vnum: number;
}

export const DRAFT_BLOCKS_RESTORE = 'Save or undo draft changes before restoring a saved revision.';
export const DELETED_NEEDS_DELETION_ENTRY = 'Only the deletion snapshot can restore a missing prototype.';
export const CREATION_HAS_NO_SNAPSHOT = 'This revision created the prototype and has no previous snapshot.';
export const DELETED_HISTORY_NOTE =
  'Restoring this entry recovers only the prototype snapshot. Reset commands and room exits removed by deletion are separate changes and will stay removed.';

/** The history to show: the one asked for, else the open prototype's, else the last deleted one's. */
export function historyTarget(
  asked: HistoryView | undefined,
  open: PrototypeRef | undefined,
  lastDeleted: PrototypeRef | undefined,
): HistoryView | undefined {
  if (asked) return asked;
  if (open) return { kind: open.kind, vnum: open.vnum, deleted: false };
  return lastDeleted && { kind: lastDeleted.kind, vnum: lastDeleted.vnum, deleted: true };
}

const isSnapshot = (value: unknown) => typeof value === 'object' && value !== null && !Array.isArray(value);

export const isRestorable = (entry: RevisionEntry, deleted: boolean): boolean =>
  isSnapshot(entry.before) && (!deleted || entry.after === null);

export const restoreLabel = (entry: RevisionEntry): string =>
  entry.after === null ? 'Restore prototype snapshot' : 'Restore prior state';

export function restoreTooltip(entry: RevisionEntry, deleted: boolean, draftHasEdits: boolean): string {
  if (draftHasEdits) return DRAFT_BLOCKS_RESTORE;
  if (isRestorable(entry, deleted))
    return entry.after === null
      ? 'Restore only this prototype snapshot; separate reset and exit cleanup remains unchanged.'
      : 'Restore the state from before this revision; the restore is saved as a new revision.';
  return deleted ? DELETED_NEEDS_DELETION_ENTRY : CREATION_HAS_NO_SNAPSHOT;
}

/** "#<id> · <summary> · <actor> · <when>", the time in the builder's own locale. */
export function revisionLine(entry: RevisionEntry): string {
  const when =
    typeof entry.created === 'number' && Number.isFinite(entry.created)
      ? new Date(entry.created).toLocaleString()
      : 'time unavailable';
  return [`#${entry.id}`, entry.summary, entry.actor, when].join(' · ');
}

/** The status after restoring `entry` of `view`. */
export const restoredStatus = (view: HistoryView, entry: RevisionEntry): string =>
  view.deleted || entry.after === null
    ? `Restored the prototype snapshot from revision ${entry.id}. Separate reset and exit cleanup made by deletion remains unchanged.`
    : `Restored the state before revision ${entry.id} as a new revision.`;

const text = (value: unknown) => (value === undefined || value === null ? '' : String(value));

/** The game's history entries as revision entries; one without a whole id cannot be restored and is dropped. */
export function revisionEntries(entries: readonly Record<string, unknown>[]): RevisionEntry[] {
  return entries.flatMap((entry) =>
    Number.isSafeInteger(entry.id)
      ? [
          {
            id: entry.id as number,
            summary: text(entry.summary),
            actor: text(entry.actor),
            created: entry.created as number,
            before: entry.before,
            after: entry.after,
          },
        ]
      : [],
  );
}
