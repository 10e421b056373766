/**
 * Pieces the Library views share: a page's heading with its close button, the list of facts, and what shows
 * while there is no snapshot.
 */
import { reasonSentence } from '../../common/reasonSentence';

export function DetailHead({
  name,
  closeLabel,
  onClose,
}: {
  readonly name: string;
  readonly closeLabel: string;
  readonly onClose?: () => void;
}) {
  return (
    <div className="library-detail-head">
      <h3>{name}</h3>
      {onClose && (
        <button type="button" className="library-close" aria-label={closeLabel} onClick={onClose}>
          ×
        </button>
      )}
    </div>
  );
}

/** Label and value pairs; a pair with an empty value is left out. */
export function Facts({ facts }: { readonly facts: readonly (readonly [string, string])[] }) {
  return (
    <dl className="library-facts">
      {facts
        .filter(([, value]) => value !== '')
        .map(([label, value]) => (
          <div key={label}>
            <dt>{label}</dt>
            <dd>{value}</dd>
          </div>
        ))}
    </dl>
  );
}

/** Without a snapshot: the load's failure, else that it is loading. */
export function LibraryUnavailable({ error, loading }: { readonly error: string; readonly loading: string }) {
  return (
    <p className="library-hint">
      {error ? reasonSentence('The library could not be loaded', error) : loading}
    </p>
  );
}
