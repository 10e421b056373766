import type { ReactNode } from 'react';
import './fields.css';

export interface FormFieldProps {
  readonly label: string;
  /** Spans the whole row of the form's grid, for names and texts. */
  readonly wide?: boolean;
  readonly children: ReactNode;
}

/** One input with its label above it; the label element names the input it wraps. */
export function FormField({ label, wide = false, children }: FormFieldProps) {
  return (
    <label className={wide ? 'form-field form-field--wide' : 'form-field'}>
      <span className="form-field__label">{label}</span>
      {children}
    </label>
  );
}
