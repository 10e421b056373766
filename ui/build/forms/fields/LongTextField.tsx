import { useId } from 'react';
import { formatProse } from '../prose';
import './fields.css';

export interface LongTextFieldProps {
  readonly label: string;
  readonly value: string;
  readonly onChange: (text: string) => void;
  readonly rows?: number;
  readonly disabled?: boolean;
}

const FORMAT_NOTE =
  'Formats to 78 columns. Leave it as typed for signs, diagrams or other intentional layouts.';

/**
 * A text the game shows as written, such as a description: the game wraps nothing, so the builder may fill it
 * to the terminal's width with one press, or keep a layout drawn by hand.
 */
export function LongTextField({ label, value, onChange, rows = 5, disabled = false }: LongTextFieldProps) {
  const labelId = useId();
  // Texts typed on other systems keep their carriage returns; the field shows lines without them.
  const shown = value.replaceAll('\r', '');
  const format = (indent: boolean) => {
    const formatted = formatProse(shown, indent);
    if (formatted !== shown) onChange(formatted);
  };
  return (
    <div className="long-text form-field--wide" role="group" aria-labelledby={labelId}>
      <label className="form-field">
        <span className="form-field__label" id={labelId}>
          {label}
        </span>
        <textarea
          rows={rows}
          value={shown}
          disabled={disabled}
          spellCheck
          onChange={(event) => onChange(event.target.value)}
        />
      </label>
      <div className="long-text__tools">
        <button type="button" disabled={disabled} onClick={() => format(false)}>
          Format
        </button>
        <button type="button" disabled={disabled} onClick={() => format(true)}>
          Format with indent
        </button>
        <span className="form-hint">{FORMAT_NOTE}</span>
      </div>
    </div>
  );
}
