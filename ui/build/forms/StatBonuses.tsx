/** The stat bonuses of an item: a stat of the game's apply list and an amount for each of the item's slots. */
import type { ObjectApply } from '../model/prototypeRecord';
import { applyLabel } from './applyLabel';
import { catalogueNames, choicesWith } from './catalogueNames';
import { CompactNumberInput } from './fields/CompactNumberInput';
import { applyAmount, withApplyStat } from './objectRules';

export interface StatBonusesProps {
  readonly applies: readonly ObjectApply[];
  /** The game's apply names. */
  readonly stats: readonly string[];
  readonly onApplies: (applies: ObjectApply[]) => void;
}

export function StatBonuses({ applies, stats, onApplies }: StatBonusesProps) {
  const change = (index: number, next: ObjectApply) =>
    onApplies(applies.map((apply, at) => (at === index ? next : apply)));
  return (
    <fieldset className="form-section">
      <legend>Stat bonuses</legend>
      <div className="form-row">
        {applies.map((apply, index) => {
          const names = choicesWith(catalogueNames(stats), apply.stat);
          return (
            <div key={index} className="stat-bonus">
              <select
                aria-label={`Stat bonus ${index + 1}`}
                value={apply.stat}
                onChange={(event) => change(index, withApplyStat(apply, event.target.value))}
              >
                {names.map((stat) => (
                  <option key={stat} value={stat}>
                    {applyLabel(stat)}
                  </option>
                ))}
              </select>
              <CompactNumberInput
                label={`Stat bonus ${index + 1} amount`}
                value={apply.by}
                min={-127}
                max={127}
                step={1}
                onValueChange={(by) => change(index, { ...apply, by: applyAmount(by) })}
              />
            </div>
          );
        })}
      </div>
      <p className="form-hint">Armor is better negative.</p>
    </fieldset>
  );
}
