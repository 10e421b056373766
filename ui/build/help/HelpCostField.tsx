/**
 * The cost of a class skill, chosen as an amount of one resource, a text of the builder's own, a bard's sing
 * and play costs, or none; the draft always holds the choice in the house spelling.
 */
import { useId, useState } from 'react';
import { NumberInput } from '../../components/NumberInput';
import { COST_RESOURCES, formatHelpCost, parseHelpCost, type HelpCost, type HelpCostMode } from './helpCost';
import { NO_COST_LISTED } from './helpPreview';
import { HELP_FIELD_BYTES } from '../../session/builder/helpRequests';

const MODES: readonly (readonly [HelpCostMode, string])[] = [
  ['amount', 'Amount and resource'],
  ['custom', 'Custom'],
  ['hybrid', 'Hybrid Bard (Sing + Play)'],
  ['none', 'No cost listed'],
];

export interface HelpCostFieldProps {
  /** The cost as the draft holds it. */
  readonly value: string;
  readonly onChange: (cost: string) => void;
  readonly disabled: boolean;
}

export function HelpCostField({ value, onChange, disabled }: HelpCostFieldProps) {
  const id = useId();
  const [choice, setChoice] = useState<HelpCost>(() => parseHelpCost(value));
  // The choice stands while the draft holds what it writes; a cost changed elsewhere (undo, defaults) is read again.
  const cost = formatHelpCost(choice) === value ? choice : parseHelpCost(value);
  const change = (next: HelpCost) => {
    setChoice(next);
    onChange(formatHelpCost(next));
  };
  const chooseMode = (mode: HelpCostMode) =>
    change({ ...cost, mode, ...(mode === 'custom' && { custom: cost.custom || value }) });
  const shown = formatHelpCost(cost);
  return (
    <div className="help-cost">
      <div role="radiogroup" aria-label="Cost" className="help-cost__modes">
        {MODES.map(([mode, label]) => (
          <label key={mode}>
            <input
              type="radio"
              name={`${id}-mode`}
              checked={cost.mode === mode}
              disabled={disabled}
              onChange={() => chooseMode(mode)}
            />
            {label}
          </label>
        ))}
      </div>
      {cost.mode === 'amount' && (
        <div className="help-cost__row">
          <label className="form-field">
            <span className="form-field__label">Amount</span>
            <NumberInput
              min={0}
              value={cost.amount}
              disabled={disabled}
              onValueChange={(amount) => change({ ...cost, amount: Math.max(0, Math.trunc(amount)) })}
            />
          </label>
          <label className="form-field">
            <span className="form-field__label">Resource</span>
            <select
              value={cost.resource}
              disabled={disabled}
              onChange={(event) => change({ ...cost, resource: Number(event.target.value) })}
            >
              {COST_RESOURCES.map((resource, index) => (
                <option key={resource} value={index}>
                  {resource}
                </option>
              ))}
            </select>
          </label>
        </div>
      )}
      {cost.mode === 'custom' && (
        <label className="form-field">
          <span className="form-field__label">Custom cost</span>
          <input
            type="text"
            maxLength={HELP_FIELD_BYTES.cost}
            placeholder="passive, free (stance), none"
            value={cost.custom}
            disabled={disabled}
            onChange={(event) => change({ ...cost, custom: event.target.value })}
          />
        </label>
      )}
      {cost.mode === 'hybrid' && (
        <div className="help-cost__row">
          <label className="form-field">
            <span className="form-field__label">Cost (Sing):</span>
            <input
              type="text"
              value={cost.singCost}
              disabled={disabled}
              onChange={(event) => change({ ...cost, singCost: event.target.value })}
            />
          </label>
          <label className="form-field">
            <span className="form-field__label">Cost (Play):</span>
            <input
              type="text"
              value={cost.playCost}
              disabled={disabled}
              onChange={(event) => change({ ...cost, playCost: event.target.value })}
            />
          </label>
        </div>
      )}
      <p className="form-hint">Shown as: {shown || NO_COST_LISTED}</p>
    </div>
  );
}
