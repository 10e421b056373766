/**
 * The object form's four item values, named by the game's catalogue of the item type: choices, spells, flag
 * bits or plain numbers. A value the catalogue does not know stays as it is until the builder picks another.
 */
import { useEffect, useId, useState } from 'react';
import type { BuilderClient } from '../../session/builder/builderClient';
import { errorText } from '../model/saveSteps';
import { ITEM_CATALOG_INCOMPLETE, objectValues } from '../../session/builder/prototypeRequests';
import { CheckField } from './fields/CheckField';
import { CompactNumberInput } from './fields/CompactNumberInput';
import { titleCase } from './prose';
import {
  hasValueFlag,
  shownValues,
  toggleValueFlag,
  valueCatalog,
  valueChoices,
  valueLabel,
  weaponDiceHint,
  type ValueCatalog,
  type ValueField,
} from './objectValues';

type CatalogReading =
  { state: 'loading' } | { state: 'failed'; error: string } | { state: 'ready'; catalog: ValueCatalog };

/** The catalogue of `type`, read when the game names item values; a new type or client reads again. */
function useValueCatalog(client: BuilderClient, type: string, named: boolean): CatalogReading | undefined {
  const [reading, setReading] = useState<{ client: BuilderClient; type: string; result: CatalogReading }>();
  useEffect(() => {
    if (!named) return;
    let current = true;
    const settle = (result: CatalogReading) => current && setReading({ client, type, result });
    objectValues(client, type).then(
      (answer) => {
        const catalog = valueCatalog(answer);
        settle(catalog ? { state: 'ready', catalog } : { state: 'failed', error: ITEM_CATALOG_INCOMPLETE });
      },
      (error: unknown) => settle({ state: 'failed', error: errorText(error) }),
    );
    return () => {
      current = false;
    };
  }, [client, type, named]);
  if (!named) return undefined;
  return reading?.client === client && reading.type === type ? reading.result : { state: 'loading' };
}

export interface ItemValuesProps {
  readonly client: BuilderClient;
  readonly type: string;
  readonly values: readonly number[];
  readonly onValues: (values: number[]) => void;
  /** The game names each type's values ("object_values"). */
  readonly named: boolean;
}

const valueAt = (values: readonly number[], index: number): number => {
  const value = values[index];
  return typeof value === 'number' && Number.isFinite(value) ? value : 0;
};

export function ItemValues({ client, type, values, onValues, named }: ItemValuesProps) {
  const reading = useValueCatalog(client, type, named);
  const catalog = reading?.state === 'ready' ? reading.catalog : undefined;
  const change = (index: number, value: number) => {
    const next = [...values];
    while (next.length <= index) next.push(0);
    next[index] = value;
    onValues(next);
  };
  return (
    <fieldset className="form-section item-values">
      <legend>Item values</legend>
      {!named && (
        <p className="form-hint">
          Named value choices need the matching game update. Existing item values are preserved.
        </p>
      )}
      {reading?.state === 'loading' && <p role="status">Loading item choices…</p>}
      {reading?.state === 'failed' && <p role="alert">Item choices could not be loaded: {reading.error}</p>}
      <div className="form-grid">
        {shownValues(type).map((index) => (
          <ItemValue
            key={index}
            index={index}
            field={catalog?.fields[index]}
            spells={catalog?.spells ?? []}
            type={type}
            value={valueAt(values, index)}
            hint={index === 2 ? weaponDiceHint(type, values) : undefined}
            onValue={(value) => change(index, value)}
          />
        ))}
      </div>
      {(type === 'WAND' || type === 'STAFF') && (
        <p className="form-hint">
          A named flask can use a wand or staff item type. Set its spell, casting level, maximum charges and
          charges remaining. Hold it and type{' '}
          <code>{type === 'WAND' ? 'use flask target' : 'use flask'}</code>. Fireblast needs a staff or
          scroll; it cannot be put in a wand.
        </p>
      )}
    </fieldset>
  );
}

interface ItemValueProps {
  readonly index: number;
  readonly field: ValueField | undefined;
  readonly spells: ValueCatalog['spells'];
  readonly type: string;
  readonly value: number;
  readonly hint: string | undefined;
  readonly onValue: (value: number) => void;
}

function ItemValue({ index, field, spells, type, value, hint, onValue }: ItemValueProps) {
  const controlId = useId();
  const label = valueLabel(field, type, index);
  const hints = [field?.hint, hint].filter((text): text is string => Boolean(text));
  const hintLines = hints.map((text) => (
    <span key={text} className="form-hint">
      {text}
    </span>
  ));
  if (field?.kind === 'unused')
    return (
      <div className="form-field">
        <span className="form-field__label">{label}</span>
        <span>{value} (preserved)</span>
        {hintLines}
      </div>
    );
  if (field?.kind === 'flags')
    return (
      <fieldset className="form-field item-values__flags">
        <legend className="form-field__label">{label}</legend>
        {field.choices.map(([bit, name]) => (
          <CheckField
            key={bit}
            label={titleCase(name)}
            checked={hasValueFlag(value, bit)}
            onChange={() => onValue(toggleValueFlag(value, bit))}
          />
        ))}
        {hintLines}
      </fieldset>
    );
  const choices = field ? valueChoices(field, spells, type, value) : [];
  if (choices.length === 0)
    return (
      <div className="form-field">
        <span className="form-field__label">{label}</span>
        <CompactNumberInput
          label={label}
          value={value}
          step={1}
          onValueChange={(next) => onValue(Math.trunc(next))}
        />
        {hintLines}
      </div>
    );
  return (
    <div className="form-field">
      <label className="form-field__label" htmlFor={controlId}>
        {label}
      </label>
      <select id={controlId} value={value} onChange={(event) => onValue(Number(event.target.value))}>
        {choices.map((choice) => (
          <option key={`${choice.value}:${choice.name}`} value={choice.value} disabled={choice.disabled}>
            {choice.name}
          </option>
        ))}
      </select>
      {hintLines}
    </div>
  );
}
