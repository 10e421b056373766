import { createContext, useContext, useLayoutEffect, useRef } from 'react';
import { FormField } from '../../forms/fields/FormField';
import type { QuickVariable } from './guidedQuickVariables';

/**
 * Where the variable browser inserts: each text field of the cards reports here when it takes the focus, with
 * the function that inserts at its selection.
 */
export const GuidedInsertTarget = createContext<(insert: (text: string) => void) => void>(() => undefined);

export interface GuidedTextFieldProps {
  readonly label: string;
  readonly value: string;
  readonly onChange: (text: string) => void;
  readonly maxLength: number;
  readonly placeholder?: string;
  /** The "Insert:" chips; none for fields that are names or keywords. */
  readonly variables?: readonly QuickVariable[];
  readonly disabled?: boolean;
  readonly hint?: string;
}

/** A one-line text of the cards, with chips that insert the common variables where the builder was typing. */
export function GuidedTextField({
  label,
  value,
  onChange,
  maxLength,
  placeholder,
  variables = [],
  disabled,
  hint,
}: GuidedTextFieldProps) {
  const field = useRef<HTMLInputElement>(null);
  const caret = useRef<number | null>(null);
  const reportFocus = useContext(GuidedInsertTarget);
  // The variable browser inserts later, through the function this field reported: it reads the newest text.
  const latest = useRef({ value, onChange });

  useLayoutEffect(() => {
    latest.current = { value, onChange };
    if (caret.current === null || field.current === null) return;
    field.current.setSelectionRange(caret.current, caret.current);
    caret.current = null;
  });

  const insert = (text: string) => {
    const { value, onChange } = latest.current;
    const input = field.current;
    const from = input?.selectionStart ?? value.length;
    const to = input?.selectionEnd ?? value.length;
    const next = value.slice(0, from) + text + value.slice(to);
    // A variable cut short would be a broken one: an insertion that does not fit is not made.
    if (next.length > maxLength) return;
    caret.current = from + text.length;
    onChange(next);
    input?.focus();
  };

  return (
    <div className="guided-text form-field--wide">
      <FormField label={label} wide>
        <input
          ref={field}
          type="text"
          value={value}
          maxLength={maxLength}
          placeholder={placeholder}
          disabled={disabled}
          onFocus={() => reportFocus(insert)}
          onChange={(event) => onChange(event.target.value)}
        />
      </FormField>
      {variables.length > 0 && (
        <div className="guided-text__chips" role="group" aria-label={`Insert into ${label}`}>
          <span aria-hidden="true">Insert:</span>
          {variables.map((variable) => (
            <button
              key={variable.name}
              type="button"
              className="flag-chip"
              disabled={disabled}
              title={`%${variable.name}%`}
              onClick={() => insert(`%${variable.name}%`)}
            >
              {variable.label}
            </button>
          ))}
        </div>
      )}
      {hint && <p className="form-hint">{hint}</p>}
    </div>
  );
}
