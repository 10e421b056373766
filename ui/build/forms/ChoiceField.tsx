import { FormField } from './fields/FormField';
import type { Choice } from './mobChoices';

export interface ChoiceFieldProps {
  readonly label: string;
  readonly choices: readonly Choice[];
  readonly value: number;
  readonly disabled?: boolean;
  readonly onValue: (value: number) => void;
}

/** A labelled select of numbered choices. */
export function ChoiceField({ label, choices, value, disabled, onValue }: ChoiceFieldProps) {
  return (
    <FormField label={label}>
      <select value={value} disabled={disabled} onChange={(event) => onValue(Number(event.target.value))}>
        {choices.map(([choice, text]) => (
          <option key={choice} value={choice}>
            {text}
          </option>
        ))}
      </select>
    </FormField>
  );
}
