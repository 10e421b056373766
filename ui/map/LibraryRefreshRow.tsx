/** The refresh button and status line above every Library view. */
import type { LibraryBinding } from './useLibrary';

function statusText(library: LibraryBinding): string {
  const { status, codex, provenance } = library;
  if (status === 'loading')
    return codex
      ? 'Loading a complete snapshot; previous data remains visible. Suggestions are paused.'
      : 'Loading a complete Library snapshot…';
  if (provenance === 'offline-cache')
    return 'Offline cached Library. Browse or enter a number manually; refresh for verified suggestions.';
  if (codex)
    return `${
      library.private
        ? 'Builder Library: includes codex-hidden zones, rooms, mobs and items.'
        : 'Library loaded from the game.'
    } Refresh after world edits.`;
  return 'Library has not loaded.';
}

export function LibraryRefreshRow({ library }: { readonly library: LibraryBinding }) {
  const loading = library.status === 'loading';
  const failure =
    library.error === ''
      ? ''
      : ` ${library.status === 'error' ? 'Refresh failed. Previous data may be stale. ' : ''}${library.error}`;
  return (
    <div className="library-refresh">
      <button type="button" disabled={loading} onClick={() => void library.refresh()}>
        {loading ? 'Refreshing Library…' : 'Refresh Library'}
      </button>
      <span role="status">
        {statusText(library)}
        {failure}
      </span>
    </div>
  );
}
