/**
 * The small controls every settings tab is made of: a titled group, a check box with its label, a labelled
 * select of fixed choices and a hint line. Labels are real labels, so every control has its accessible name.
 */
import { useId, type ReactNode } from 'react';
import { CheckLabel, type CheckLabelProps } from '../../components/CheckLabel';
import { fontSizes } from '../../foundation/prefs';

export function SettingsGroup({ title, children }: { readonly title: string; readonly children: ReactNode }) {
  return (
    <fieldset className="settings-group">
      <legend>{title}</legend>
      {children}
    </fieldset>
  );
}

export function Hint({ children }: { readonly children: ReactNode }) {
  return <p className="settings-hint">{children}</p>;
}

export const CheckRow = (props: CheckLabelProps) => <CheckLabel className="settings-check" {...props} />;

export interface ChoiceRowProps<Value extends string | number> {
  readonly label: string;
  readonly value: Value;
  readonly choices: readonly (readonly [Value, string])[];
  readonly onChange: (value: Value) => void;
}

/** A select of fixed choices; the chosen option's value is mapped back to its typed value. */
export function ChoiceRow<Value extends string | number>({
  label,
  value,
  choices,
  onChange,
}: ChoiceRowProps<Value>) {
  const id = useId();
  return (
    <div className="settings-row">
      <label htmlFor={id}>{label}</label>
      <select
        id={id}
        value={String(value)}
        onChange={(event) => {
          const chosen = choices.find(([each]) => String(each) === event.target.value);
          if (chosen) onChange(chosen[0]);
        }}
      >
        {choices.map(([each, text]) => (
          <option key={String(each)} value={String(each)}>
            {text}
          </option>
        ))}
      </select>
    </div>
  );
}

const fontSizeChoices = fontSizes.map((size) => [size, `${size} px`] as const);

/** "Game text size", shown on two tabs with hints of their own. */
export function FontSizeRow({
  value,
  onChange,
}: {
  readonly value: number;
  readonly onChange: (size: number) => void;
}) {
  return <ChoiceRow label="Game text size" value={value} choices={fontSizeChoices} onChange={onChange} />;
}
