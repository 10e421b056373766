/** The builders' switch for the private export with codex-hidden rooms and zones. */
import { useShowHiddenCodex } from './mapSettings';

export function ShowHiddenCodex() {
  const [shown, setShown] = useShowHiddenCodex();
  return (
    <label className="map-switch" title="Show rooms and zones in the builder codex export.">
      <input type="checkbox" checked={shown} onChange={(event) => setShown(event.target.checked)} />
      Show hidden codex items
    </label>
  );
}
