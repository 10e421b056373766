/** The choice of one zone, or any, by the zones' names. */
import { memo, useMemo } from 'react';
import type { LibraryZone } from './codexIndex';
import { Field } from './Field';

const collator = new Intl.Collator();

/** Memoised: its few hundred options need no new render when a search is typed. */
export const ZoneFilter = memo(function ZoneFilter({
  zones,
  value,
  onChange,
}: {
  readonly zones: readonly LibraryZone[];
  readonly value: number | undefined;
  readonly onChange: (zone: number | undefined) => void;
}) {
  const sorted = useMemo(() => [...zones].sort((a, b) => collator.compare(a.name, b.name)), [zones]);
  return (
    <Field label="Zone">
      {(id) => (
        <select
          id={id}
          value={value === undefined ? '' : String(value)}
          onChange={(event) => onChange(event.target.value === '' ? undefined : Number(event.target.value))}
        >
          <option value="">Any zone</option>
          {sorted.map((zone) => (
            <option key={zone.vnum} value={String(zone.vnum)}>
              {zone.name}
            </option>
          ))}
        </select>
      )}
    </Field>
  );
});
