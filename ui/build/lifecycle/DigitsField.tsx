import type { InputHTMLAttributes } from 'react';

export interface DigitsFieldProps extends Omit<
  InputHTMLAttributes<HTMLInputElement>,
  'value' | 'onChange' | 'type'
> {
  readonly value: string;
  readonly onValueChange: (digits: string) => void;
}

/**
 * A field for a prototype number: it keeps only the digits typed or pasted, and no more than nine, so what
 * it holds is always a safe whole number or nothing.
 */
export function DigitsField({ value, onValueChange, ...attributes }: DigitsFieldProps) {
  return (
    <input
      {...attributes}
      type="text"
      inputMode="numeric"
      autoComplete="off"
      spellCheck={false}
      maxLength={9}
      value={value}
      onChange={(event) => onValueChange(event.target.value.replace(/\D/g, '').slice(0, 9))}
    />
  );
}
