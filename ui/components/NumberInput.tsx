import { useEffect, useRef, useState, type InputHTMLAttributes } from 'react';

export interface NumberInputProps extends Omit<
  InputHTMLAttributes<HTMLInputElement>,
  'value' | 'defaultValue' | 'onChange' | 'type'
> {
  readonly value: number;
  readonly onValueChange: (value: number) => void;
}

function numberOf(text: string): number | undefined {
  if (text.trim() === '') return undefined;
  const number = Number(text);
  return Number.isFinite(number) ? number : undefined;
}

/**
 * A number field that forgives half-typed text: every complete number is committed at once, the text the
 * user is typing is never overwritten from outside, and leaving the field with no number in it restores a
 * number (the one from before this visit when something was committed during it, else the current value).
 */
export function NumberInput({ value, onValueChange, onFocus, onBlur, ...attributes }: NumberInputProps) {
  const [text, setText] = useState(() => String(value));
  const fieldRef = useRef<HTMLInputElement>(null);
  const visit = useRef({ valueAtFocus: value, committed: false });

  useEffect(() => {
    if (document.activeElement !== fieldRef.current) setText(String(value));
  }, [value]);

  return (
    <input
      {...attributes}
      ref={fieldRef}
      type="number"
      value={text}
      onFocus={(event) => {
        visit.current = { valueAtFocus: value, committed: false };
        onFocus?.(event);
      }}
      onChange={(event) => {
        setText(event.target.value);
        const number = numberOf(event.target.value);
        if (number === undefined) return;
        visit.current.committed = true;
        onValueChange(number);
      }}
      onBlur={(event) => {
        const { valueAtFocus, committed } = visit.current;
        const result = committed && numberOf(text) === undefined ? valueAtFocus : value;
        setText(String(result));
        if (result !== value) onValueChange(result);
        onBlur?.(event);
      }}
    />
  );
}
