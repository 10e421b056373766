import { useId } from 'react';
import { NumberInput } from '../../components/NumberInput';
import type { ArgumentWidget } from './procedureArguments';
import { damageCategoryLabel, type SpellChoice } from './procedureCatalog';
import { SpellArgumentSelect } from './SpellArgumentSelect';
import type { ItemSpells } from './useItemSpells';

export interface ProcedureArgumentFieldProps {
  readonly widget: ArgumentWidget;
  readonly value: number;
  readonly onChange: (value: number) => void;
  readonly spells: readonly SpellChoice[];
  readonly itemSpells: ItemSpells;
  readonly categories: readonly string[];
}

const ITEM_SPELL_MODES =
  'Uses staff mode for staves and wand mode for other item types; charged items spend one charge.';

function itemSpellsNote(itemSpells: ItemSpells): string {
  switch (itemSpells.state) {
    case 'loading':
      return 'Loading item spells…';
    case 'failed':
      return itemSpells.error;
    default:
      return 'This game does not provide named item spells.';
  }
}

/** A list of named values; a value the list lacks shows as itself and stays until another is chosen. */
function ChoiceSelect({
  label,
  hint,
  value,
  choices,
  onChange,
}: {
  label: string;
  hint?: string;
  value: number;
  choices: readonly { value: number; label: string }[];
  onChange: (value: number) => void;
}) {
  const id = useId();
  const listed = choices.some((choice) => choice.value === value);
  return (
    <div className="procedure-field">
      <label htmlFor={id}>{label}</label>
      <select id={id} value={value} onChange={(event) => onChange(Number(event.target.value))}>
        <option value="" disabled>
          Choose a value
        </option>
        {!listed && <option value={value}>Current: {value}</option>}
        {choices.map((choice) => (
          <option key={choice.value} value={choice.value}>
            {choice.label}
          </option>
        ))}
      </select>
      {hint && <p className="loot-hint">{hint}</p>}
    </div>
  );
}

/** One numeric argument of a procedure, edited with the widget its catalogue label calls for. */
export function ProcedureArgumentField({
  widget,
  value,
  onChange,
  spells,
  itemSpells,
  categories,
}: ProcedureArgumentFieldProps) {
  const id = useId();
  switch (widget.kind) {
    case 'spell': {
      const fromItem = widget.source === 'item';
      const ready = fromItem ? (itemSpells.state === 'ready' ? itemSpells.spells : []) : spells;
      const notes = [
        widget.hint,
        widget.note,
        ...(fromItem && itemSpells.state === 'ready' ? [ITEM_SPELL_MODES] : []),
      ];
      return (
        <SpellArgumentSelect
          label={widget.main}
          value={value}
          spells={ready}
          onChange={onChange}
          notes={notes}
          {...(fromItem && itemSpells.state !== 'ready' && { unavailable: itemSpellsNote(itemSpells) })}
        />
      );
    }
    case 'category':
      return <DamageTypeSelect value={value} onChange={onChange} categories={categories} />;
    case 'choices':
      return (
        <ChoiceSelect
          label={widget.main}
          hint={widget.hint}
          value={value}
          choices={widget.choices}
          onChange={onChange}
        />
      );
    case 'number':
      return (
        <div className="procedure-field">
          <label htmlFor={id}>{widget.main}</label>
          <NumberInput
            id={id}
            value={value}
            step={1}
            aria-describedby={widget.hint ? `${id}-hint` : undefined}
            onValueChange={onChange}
          />
          {widget.hint && (
            <p id={`${id}-hint`} className="loot-hint">
              {widget.hint}
            </p>
          )}
        </div>
      );
  }
}

/** The "Damage type" list of a procedure's damage category. */
export function DamageTypeSelect({
  value,
  onChange,
  categories,
}: {
  value: number;
  onChange: (value: number) => void;
  categories: readonly string[];
}) {
  return (
    <ChoiceSelect
      label="Damage type"
      value={value}
      choices={categories.map((_, index) => ({
        value: index,
        label: damageCategoryLabel(categories, index),
      }))}
      onChange={onChange}
    />
  );
}
