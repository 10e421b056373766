import { useState } from 'react';
import { typedNumberText } from './resetListView';

export interface ResetNumberFieldProps {
  /** The saved value; none for a field the game sent nothing for. */
  readonly value: number | undefined;
  readonly label: string;
  /** Sends the new number; called only with a whole number that differs from the saved one. */
  readonly onCommit: (value: number) => void;
  /** What the game would store for a typed number (a chance is kept within its limits). */
  readonly kept?: (value: number) => number;
  readonly disabled?: boolean;
  readonly title?: string;
}

const savedText = (value: number | undefined) => (value === undefined ? '' : String(value));

/**
 * A number of a reset line, edited in place: typing keeps digits and "-", leaving the field (or Enter) sends
 * a changed number, anything else (and Escape) brings the saved value back. As wide as its text.
 */
export function ResetNumberField({ value, label, onCommit, kept, disabled, title }: ResetNumberFieldProps) {
  // What the builder typed over the saved value; a new saved value (read back after a change) replaces it.
  const [typing, setTyping] = useState<{ over: number | undefined; text: string } | null>(null);
  const text = typing !== null && typing.over === value ? typing.text : savedText(value);
  const setText = (next: string) => setTyping({ over: value, text: next });

  const finish = () => {
    const typed = /^-?\d+$/.test(text) ? Number(text) : undefined;
    const number = typed === undefined || kept === undefined ? typed : kept(typed);
    setTyping(null);
    if (number !== undefined && Number.isSafeInteger(number) && number !== value) onCommit(number);
  };

  return (
    <input
      type="text"
      inputMode="numeric"
      className="reset-number"
      aria-label={label}
      title={title ?? label}
      value={text}
      disabled={disabled}
      style={{ width: `calc(${Math.max(text.length, 1) + 1}ch + 12px)` }}
      onChange={(event) => setText(typedNumberText(event.target.value))}
      onBlur={finish}
      onKeyDown={(event) => {
        if (event.key === 'Enter') {
          event.preventDefault();
          finish();
        } else if (event.key === 'Escape') {
          // Escape takes back the typing, not the window around the field.
          event.preventDefault();
          event.stopPropagation();
          setTyping(null);
        }
      }}
    />
  );
}
