import { NumberInput } from '../../components/NumberInput';

/** How often a special procedure runs when the game offers it the chance, from 1 to 100 percent. */
export function ProcedureChanceField(props: {
  readonly id: string;
  readonly value: number;
  readonly onChange: (value: number) => void;
}) {
  return (
    <div className="procedure-field">
      <label htmlFor={`${props.id}-chance`}>Chance it runs (%)</label>
      <NumberInput
        id={`${props.id}-chance`}
        value={props.value}
        min={1}
        max={100}
        step={1}
        onValueChange={props.onChange}
      />
    </div>
  );
}
