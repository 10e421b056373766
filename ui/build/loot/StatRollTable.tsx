import { NumberInput } from '../../components/NumberInput';
import { applyLabel } from '../forms/applyLabel';
import type { MythicStatRoll } from './mythicProfile';

type ValueName = 'Chance %' | 'Relative weight' | 'Weight';

export interface RollCellsProps {
  /** The row's name; each field is named by it and its column. */
  readonly name: string;
  readonly roll: MythicStatRoll;
  /** A chance is stored per mille and shown in percent; weights are shown as stored. */
  readonly valueName: ValueName;
  readonly disabled?: boolean;
  /** Shows the value at this and keeps it from being typed. */
  readonly lockedValue?: number;
  readonly onRoll: (roll: MythicStatRoll) => void;
}

/** The minimum, maximum and chance or weight of one roll, as three table cells. */
export function RollCells({ name, roll, valueName, disabled = false, lockedValue, onRoll }: RollCellsProps) {
  const [stat, min, max, value] = roll;
  const percent = valueName === 'Chance %';
  const bound = (label: 'Minimum' | 'Maximum', shown: number, changed: (next: number) => MythicStatRoll) => (
    <td>
      <NumberInput
        aria-label={`${name} ${label}`}
        min={-127}
        max={127}
        disabled={disabled}
        value={shown}
        onValueChange={(next) => onRoll(changed(Math.round(next)))}
      />
    </td>
  );
  return (
    <>
      {bound('Minimum', min, (next) => [stat, next, max, value])}
      {bound('Maximum', max, (next) => [stat, min, next, value])}
      <td>
        <NumberInput
          aria-label={`${name} ${valueName}`}
          min={valueName === 'Weight' ? 1 : 0}
          max={percent ? 100 : 1000}
          step={percent ? 0.1 : 1}
          disabled={disabled || lockedValue !== undefined}
          value={lockedValue ?? (percent ? value / 10 : value)}
          onValueChange={(next) => onRoll([stat, min, max, Math.round(percent ? next * 10 : next)])}
        />
      </td>
    </>
  );
}

export interface StatRollTableProps {
  readonly rolls: readonly MythicStatRoll[];
  /** The game's apply names; a stat id indexes them. */
  readonly names: readonly string[];
  /** The name of row `n` (from 1), e.g. "Stat 1". */
  readonly rowName: (n: number) => string;
  /** The heading of the last column: a chance in percent, or a relative weight. */
  readonly valueName: 'Chance %' | 'Relative weight';
  /** The chance a newly picked stat gets when its slot had none. */
  readonly pickedValue: number;
  /** Shows every chance at this percent and keeps it from being typed. */
  readonly lockedPercent?: number;
  /** A text after each row, such as its share of the pool. */
  readonly note?: (roll: MythicStatRoll) => string;
  readonly onChange: (rolls: MythicStatRoll[]) => void;
}

/**
 * Stat rolls as rows of stat, minimum, maximum and chance or weight. Chances are stored per mille and shown
 * in percent. Picking a stat keeps the slot's range and chance when it had them; picking none clears it.
 */
export function StatRollTable({
  rolls,
  names,
  rowName,
  valueName,
  pickedValue,
  lockedPercent,
  note,
  onChange,
}: StatRollTableProps) {
  const change = (slot: number, roll: MythicStatRoll) =>
    onChange(rolls.map((each, index) => (index === slot ? roll : each)));
  const pick = (slot: number, stat: number) => {
    const [, min, max, value] = rolls[slot];
    change(slot, stat === 0 ? [0, 0, 0, 0] : [stat, min || 1, max || 1, value || pickedValue]);
  };

  return (
    <table className="mythic-table">
      <thead>
        <tr>
          <th scope="col">Slot</th>
          <th scope="col">Stat</th>
          <th scope="col">Minimum</th>
          <th scope="col">Maximum</th>
          <th scope="col">{valueName}</th>
          {note && <th scope="col">Share</th>}
        </tr>
      </thead>
      <tbody>
        {rolls.map((roll, slot) => {
          const name = rowName(slot + 1);
          const [stat] = roll;
          const empty = stat === 0;
          return (
            <tr key={slot}>
              <th scope="row">{name}</th>
              <td>
                <select
                  aria-label={name}
                  value={stat}
                  onChange={(event) => pick(slot, Number(event.target.value))}
                >
                  {names.map((each, index) => (
                    <option key={index} value={index}>
                      {index === 0 ? '(none)' : applyLabel(each)}
                    </option>
                  ))}
                  {stat >= names.length && <option value={stat}>stat {stat}</option>}
                </select>
              </td>
              <RollCells
                name={name}
                roll={roll}
                valueName={valueName}
                disabled={empty}
                lockedValue={lockedPercent}
                onRoll={(next) => change(slot, next)}
              />
              {note && <td>{empty ? '' : note(roll)}</td>}
            </tr>
          );
        })}
      </tbody>
    </table>
  );
}
