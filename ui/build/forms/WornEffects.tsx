/**
 * The spells and affects an item keeps on its wearer. An engine that cannot save them shows them as they
 * stand, with its reason, and leaves them untouched.
 */
import type { ObjectRecord } from '../model/prototypeRecord';
import { isFieldLocked } from '../model/fieldAvailability';
import { wornChoices } from './objectRules';

export interface WornEffectsProps {
  readonly legend: string;
  /** The record field the engine may lock: "spell" or "perm". */
  readonly field: string;
  readonly item: ObjectRecord;
  readonly current: readonly string[];
  readonly catalogue: readonly unknown[];
  readonly direct: boolean;
  readonly note: string;
  readonly onChange: (next: string[]) => void;
}

const LOCKED_NOTE = 'This worn effect is preserved; editing is unavailable.';

export function WornEffects({
  legend,
  field,
  item,
  current,
  catalogue,
  direct,
  note,
  onChange,
}: WornEffectsProps) {
  const locked = isFieldLocked(item, field, direct);
  return (
    <fieldset className="form-section">
      <legend>{legend}</legend>
      <div className="form-row">
        {current.map((name, index) => (
          <select
            key={index}
            aria-label={`${legend} ${index + 1}`}
            value={name}
            disabled={locked}
            onChange={(event) =>
              onChange(current.map((each, at) => (at === index ? event.target.value : each)))
            }
          >
            {wornChoices(catalogue, name).map(([value, shown]) => (
              <option key={value} value={value}>
                {shown}
              </option>
            ))}
          </select>
        ))}
      </div>
      <p className="form-hint">{note}</p>
      {locked && <p className="form-hint">{item.unavailableFieldReasons?.[field] ?? LOCKED_NOTE}</p>}
    </fieldset>
  );
}
