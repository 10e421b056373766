import { useId } from 'react';
import { NumberInput } from '../../components/NumberInput';
import { spellOptions } from './procedureArguments';
import type { SpellChoice } from './procedureCatalog';

export const SPELL_NAMES_UNAVAILABLE =
  'Spell names are unavailable from this game; the existing number is preserved.';

export interface SpellArgumentSelectProps {
  readonly label: string;
  readonly value: number;
  readonly spells: readonly SpellChoice[];
  readonly onChange: (value: number) => void;
  /** Lines under the field: the argument's hint and notes about where the spells come from. */
  readonly notes?: readonly string[];
  /** What stands in place of the picker when there are no spell names. */
  readonly unavailable?: string;
}

/**
 * A procedure argument that names a spell or song. Without spell names it is a plain number, so a value the
 * game set is never lost.
 */
export function SpellArgumentSelect({
  label,
  value,
  spells,
  onChange,
  notes = [],
  unavailable = SPELL_NAMES_UNAVAILABLE,
}: SpellArgumentSelectProps) {
  const id = useId();
  const lines = spells.length > 0 ? notes : [...notes, unavailable];
  const noteId = `${id}-notes`;
  const described = lines.filter((line) => line !== '');
  return (
    <div className="procedure-field">
      <label htmlFor={id}>{label}</label>
      {spells.length > 0 ? (
        <select
          id={id}
          value={value}
          aria-describedby={described.length > 0 ? noteId : undefined}
          onChange={(event) => onChange(Number(event.target.value))}
        >
          {spellOptions(spells, value).map((option) => (
            <option key={option.value} value={option.value} disabled={option.disabled}>
              {option.label}
            </option>
          ))}
        </select>
      ) : (
        <NumberInput
          id={id}
          value={value}
          step={1}
          aria-describedby={described.length > 0 ? noteId : undefined}
          onValueChange={onChange}
        />
      )}
      {described.length > 0 && (
        <div id={noteId} className="loot-hint">
          {described.map((line) => (
            <p key={line}>{line}</p>
          ))}
        </div>
      )}
    </div>
  );
}
