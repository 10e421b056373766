import { useId } from 'react';
import { NumberInput } from '../../../components/NumberInput';
import {
  mobNumberError,
  mobNumberHint,
  mobNumberLimits,
  type LimitedMobField,
} from '../../model/mobNumberLimits';
import './fields.css';

export interface MobNumberFieldProps {
  readonly field: LimitedMobField;
  readonly value: number;
  readonly onValueChange: (value: number) => void;
  /** The label; the field's own name from its limits when left out. */
  readonly label?: string;
  readonly disabled?: boolean;
}

/**
 * A mobile's number with the range the game can store. A value out of range stays in the draft, marked and
 * explained, so the builder sees why Save changes will refuse it.
 */
export function MobNumberField({ field, value, onValueChange, label, disabled }: MobNumberFieldProps) {
  const hintId = useId();
  const errorId = useId();
  const { min, max } = mobNumberLimits[field];
  const error = mobNumberError(field, value);
  return (
    <div className="form-field mob-number">
      <label className="form-field">
        <span className="form-field__label">{label ?? mobNumberLimits[field].label}</span>
        <NumberInput
          value={Number.isFinite(value) ? value : 0}
          min={min}
          max={max}
          step={1}
          disabled={disabled}
          aria-invalid={error !== undefined || undefined}
          aria-describedby={error === undefined ? hintId : `${hintId} ${errorId}`}
          onValueChange={onValueChange}
        />
      </label>
      <span className="form-hint" id={hintId}>
        {mobNumberHint(field)}
      </span>
      {error !== undefined && (
        <span className="form-error" id={errorId} role="alert">
          {error}
        </span>
      )}
    </div>
  );
}
