import { useId } from 'react';
import type { RevisionEntry } from '../model/prototypeRecord';
import type { HistoryState } from './revisionHistory';
import {
  DELETED_HISTORY_NOTE,
  isRestorable,
  restoreLabel,
  restoreTooltip,
  revisionLine,
  type HistoryView,
  type PrototypeRef,
} from './revisionRules';
import './lifecycle.css';

export interface HistoryButtonsProps {
  /** The prototype open in the form, if any. */
  readonly open?: PrototypeRef;
  /** The prototype deleted last in this window, if any. */
  readonly lastDeleted?: PrototypeRef;
  readonly disabled: boolean;
  readonly onShow: (view: HistoryView) => void;
}

/**
 * The buttons that show the open prototype's saved revisions, or the last deleted one's. Only the engine
 * interface keeps revisions, so a window over telnet shows none of them.
 */
export function HistoryButtons({ open, lastDeleted, disabled, onShow }: HistoryButtonsProps) {
  return (
    <>
      {open && (
        <button type="button" disabled={disabled} onClick={() => onShow({ ...open, deleted: false })}>
          Revision history
        </button>
      )}
      {lastDeleted && (
        <button type="button" disabled={disabled} onClick={() => onShow({ ...lastDeleted, deleted: true })}>
          {open ? `Review deleted #${lastDeleted.vnum}` : `Review deletion history for #${lastDeleted.vnum}`}
        </button>
      )}
    </>
  );
}

export interface HistoryPanelProps {
  readonly state: HistoryState;
  /** An action is running. */
  readonly busy: boolean;
  /** The open draft has edits, which a restore would overwrite. */
  readonly draftHasEdits: boolean;
  readonly onRestore: (entry: RevisionEntry) => void;
  readonly onClose: () => void;
}

/** A prototype's saved revisions, each restorable where the rules allow. */
export function HistoryPanel({ state, busy, draftHasEdits, onRestore, onClose }: HistoryPanelProps) {
  const { view, rows, revision, loading, error } = state;
  const headingId = useId();
  return (
    <section className="lifecycle-history" aria-labelledby={headingId}>
      <div className="lifecycle-history-head">
        <h3 id={headingId}>{view.deleted ? `Deleted prototype #${view.vnum} history` : 'Saved revisions'}</h3>
        {revision !== null && <span>Current revision {revision}</span>}
        <button type="button" onClick={onClose}>
          Close
        </button>
      </div>
      {view.deleted && <p className="lifecycle-hint">{DELETED_HISTORY_NOTE}</p>}
      {error ? (
        <p className="lifecycle-error" role="alert">
          {error}
        </p>
      ) : loading ? (
        <p role="status">Loading saved revisions…</p>
      ) : rows.length === 0 ? (
        <p>No saved revisions yet.</p>
      ) : (
        <ol className="lifecycle-revisions">
          {rows.map((entry) => (
            <li key={entry.id}>
              <span>{revisionLine(entry)}</span>
              <details>
                <summary>View saved snapshot</summary>
                <pre tabIndex={0}>
                  {JSON.stringify({ before: entry.before, after: entry.after }, null, 2)}
                </pre>
              </details>
              <button
                type="button"
                title={restoreTooltip(entry, view.deleted, draftHasEdits)}
                disabled={busy || draftHasEdits || !isRestorable(entry, view.deleted)}
                onClick={() => onRestore(entry)}
              >
                {restoreLabel(entry)}
              </button>
            </li>
          ))}
        </ol>
      )}
    </section>
  );
}
