import { NumberInput } from '../../../components/NumberInput';
import './fields.css';

export interface CompactNumberInputProps {
  readonly value: number;
  readonly onValueChange: (value: number) => void;
  /** The accessible name: compact inputs stand in rows such as "3 d 8 + 20" without a label of their own. */
  readonly label: string;
  readonly min?: number;
  readonly max?: number;
  readonly step?: number;
  readonly disabled?: boolean;
}

/** The value shown: a record may hold anything where a number belongs, and such a field reads 0. */
const shownNumber = (value: unknown): number =>
  typeof value === 'number' && Number.isFinite(value) ? value : 0;

/** Whether a value lies outside the field's limits; the form keeps it and marks the field. */
export const outsideLimits = (value: number, min?: number, max?: number): boolean =>
  (min !== undefined && value < min) || (max !== undefined && value > max);

/** A number input only as wide as its value, for rows of small numbers such as dice. */
export function CompactNumberInput({
  value,
  onValueChange,
  label,
  min,
  max,
  step,
  disabled,
}: CompactNumberInputProps) {
  const shown = shownNumber(value);
  return (
    <NumberInput
      className="compact-number"
      aria-label={label}
      aria-invalid={outsideLimits(shown, min, max) || undefined}
      value={shown}
      min={min}
      max={max}
      step={step}
      disabled={disabled}
      style={{ minWidth: `calc(${String(shown).length + 1}ch + 18px)` }}
      onValueChange={onValueChange}
    />
  );
}
