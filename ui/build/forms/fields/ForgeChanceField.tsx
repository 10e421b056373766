import { NumberInput } from '../../../components/NumberInput';
import { forgeChanceFromPercent } from '../../loot/mobForgeRule';
import { FormField } from './FormField';

/**
 * A mob's own Forged drop chance, typed as a percent (0.1 to 100) and kept in tenths of a percent, as the
 * game stores it; a percent the game cannot store leaves the chance as it was.
 */
export function ForgeChanceField(props: {
  readonly label: string;
  readonly chance: number;
  readonly disabled?: boolean | undefined;
  readonly onChance: (chance: number) => void;
}) {
  return (
    <FormField label={props.label}>
      <NumberInput
        min={0.1}
        max={100}
        step={0.1}
        disabled={props.disabled}
        value={props.chance / 10}
        onValueChange={(percent) => {
          const chance = forgeChanceFromPercent(percent);
          if (chance !== undefined) props.onChance(chance);
        }}
      />
    </FormField>
  );
}
