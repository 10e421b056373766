export interface CheckLabelProps {
  readonly label: string;
  readonly checked: boolean;
  readonly onChange: (checked: boolean) => void;
  readonly disabled?: boolean;
}

/** A check box with its label after it; each place that shows one styles it through `className`. */
export function CheckLabel({
  label,
  checked,
  onChange,
  disabled,
  className,
}: CheckLabelProps & { readonly className: string }) {
  return (
    <label className={className}>
      <input
        type="checkbox"
        checked={checked}
        disabled={disabled}
        onChange={(event) => onChange(event.target.checked)}
      />
      <span>{label}</span>
    </label>
  );
}
