import { useId } from 'react';
import type { Dice } from '../model/prototypeRecord';
import { CompactNumberInput } from './fields/CompactNumberInput';
import { diceLimits, ENGINE_DICE_NOTE, type DiceLimits } from './mobNumbers';

export type DiceField = 'hitdice' | 'damdice';

export interface DiceFieldsProps {
  readonly hitdice: Dice;
  readonly damdice: Dice;
  /** Whether the session speaks the engine interface, whose dice are fixed-size whole numbers. */
  readonly direct: boolean;
  readonly disabled?: boolean;
  readonly onChange: (field: DiceField, dice: Dice) => void;
}

interface DiceRowProps {
  readonly label: string;
  readonly name: string;
  readonly dice: Dice;
  readonly limits: DiceLimits;
  readonly disabled?: boolean;
  readonly onDice: (dice: Dice) => void;
}

function DiceRow({ label, name, dice, limits, disabled, onDice }: DiceRowProps) {
  const labelId = useId();
  const part = (at: 0 | 1 | 2, word: string, limit: DiceLimits[keyof DiceLimits]) => (
    <CompactNumberInput
      label={`${name} ${word}`}
      value={dice[at]}
      min={limit.min}
      max={limit.max}
      step={1}
      disabled={disabled}
      onValueChange={(value) =>
        onDice(dice.map((each, index) => (index === at ? Math.round(value) : each)) as Dice)
      }
    />
  );
  return (
    <div className="form-field" role="group" aria-labelledby={labelId}>
      <span className="form-field__label" id={labelId}>
        {label}
      </span>
      <span className="dice-fields__row">
        {part(0, 'dice', limits.count)}
        <span aria-hidden="true">d</span>
        {part(1, 'sides', limits.sides)}
        <span aria-hidden="true">+</span>
        {part(2, 'bonus', limits.bonus)}
      </span>
    </div>
  );
}

const rows: readonly (readonly [DiceField, string])[] = [
  ['hitdice', 'Hit points'],
  ['damdice', 'Damage'],
];

/**
 * A mobile's hit-point and damage dice, each as count "d" sides "+" bonus. A value outside what the game can
 * store stays in the draft and is marked, for Save changes to refuse with its sentence.
 */
export function DiceFields({ hitdice, damdice, direct, disabled, onChange }: DiceFieldsProps) {
  const limits = diceLimits(direct);
  return (
    <div className="dice-fields form-field--wide">
      <div className="form-row">
        {rows.map(([field, name]) => (
          <DiceRow
            key={field}
            label={`${name} (dice, sides, bonus)`}
            name={name}
            dice={field === 'hitdice' ? hitdice : damdice}
            limits={field === 'hitdice' ? limits.hit : limits.damage}
            disabled={disabled}
            onDice={(dice) => onChange(field, dice)}
          />
        ))}
      </div>
      {direct && <p className="form-hint">{ENGINE_DICE_NOTE}</p>}
    </div>
  );
}
