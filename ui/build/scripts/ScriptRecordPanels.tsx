import { useId } from 'react';
import { revisionSummary, runtimeErrorCount, runtimeErrorText } from './scriptActions';
import type { ScriptRevision, ScriptRuntimeError } from './triggerRecord';

export interface ScriptErrorsProps {
  readonly errors: readonly ScriptRuntimeError[];
  readonly saved: boolean;
  readonly busy: boolean;
  readonly onRefresh: () => void;
}

/** The script's recent runtime errors as the game keeps them. */
export function ScriptErrors({ errors, saved, busy, onRefresh }: ScriptErrorsProps) {
  const headingId = useId();
  return (
    <section className="form-section" aria-labelledby={headingId}>
      <h3 id={headingId}>Runtime errors</h3>
      <div className="scripts-row">
        <span>{runtimeErrorCount(errors.length)}</span>
        <button type="button" disabled={busy || !saved} onClick={onRefresh}>
          Refresh errors
        </button>
      </div>
      <p className="form-hint">
        Errors are retained in server memory until restart. A syntax check does not execute the script.
      </p>
      {errors.length > 0 && (
        <ul className="scripts-list scripts-errors">
          {errors.map((error, index) => (
            <li key={index}>{runtimeErrorText(error)}</li>
          ))}
        </ul>
      )}
    </section>
  );
}

export interface ScriptHistoryProps {
  readonly history: readonly ScriptRevision[];
  readonly viewed?: ScriptRevision;
  readonly busy: boolean;
  readonly onView: (revision: number) => void;
  readonly onRestore: (revision: number) => void;
}

/** The earlier drafts the game keeps, each to view or to restore as a new draft. */
export function ScriptHistory({ history, viewed, busy, onView, onRestore }: ScriptHistoryProps) {
  const headingId = useId();
  return (
    <section className="form-section" aria-labelledby={headingId}>
      <h3 id={headingId}>History</h3>
      <p className="form-hint">
        The last ten earlier drafts are kept with the game world. Restoring one creates a new draft; it does
        not change the active script.
      </p>
      {history.length === 0 ? (
        <p>No earlier saved drafts yet.</p>
      ) : (
        <ul className="scripts-list">
          {history.map((row) => (
            <li key={row.revision} className="scripts-row">
              <span>
                Revision {row.revision}: {row.name}
              </span>
              <button type="button" disabled={busy} onClick={() => onView(row.revision)}>
                View
              </button>
              <button type="button" disabled={busy} onClick={() => onRestore(row.revision)}>
                Restore draft
              </button>
            </li>
          ))}
        </ul>
      )}
      {viewed && (
        <div className="scripts-revision">
          <strong>
            Revision {viewed.revision}: {viewed.name}
          </strong>
          <p>{revisionSummary(viewed)}</p>
          <pre>{viewed.source}</pre>
        </div>
      )}
    </section>
  );
}
