import { useId } from 'react';
import { liveVariableLabels } from '../liveVariables';
import type { ProfileVariable, VariableCondition } from '../profileRecords';

export const comparisonLabels: Readonly<Record<string, string>> = {
  is: 'is',
  'is-not': 'is not',
  below: 'is below',
  'at-most': 'is at most',
  above: 'is above',
  'at-least': 'is at least',
};

export interface ConditionsEditorProps {
  readonly conditions: readonly VariableCondition[];
  readonly variables: readonly ProfileVariable[];
  readonly onConditions: (conditions: VariableCondition[]) => void;
  /** The commands used when the conditions fail (aliases only); absent where there is none. */
  readonly otherwise?: { readonly text: string; readonly onChange: (text: string) => void };
}

/** Comparisons that must all hold before a trigger or an alias runs. */
export function ConditionsEditor({ conditions, variables, onConditions, otherwise }: ConditionsEditorProps) {
  const listId = useId();
  const change = (index: number, part: Partial<VariableCondition>) =>
    onConditions(conditions.map((each, at) => (at === index ? { ...each, ...part } : each)));
  return (
    <details className="conditions">
      <summary>Conditions{conditions.length > 0 ? ` (${conditions.length})` : ''}</summary>
      <p className="hint">All conditions must match. Choose a variable or enter a value to compare.</p>
      <datalist id={listId}>
        {Object.entries(liveVariableLabels).map(([key, label]) => (
          <option key={key} value={`\${${key}}`} label={label} />
        ))}
        {variables.map((variable) => (
          <option key={variable.name} value={`\${var.${variable.name}}`} />
        ))}
      </datalist>
      {conditions.map((condition, index) => (
        <div className="row" key={index}>
          <input
            type="text"
            aria-label="First value"
            placeholder="${mana}"
            list={listId}
            value={condition.left}
            onChange={(event) => change(index, { left: event.target.value })}
          />
          <select
            aria-label="Comparison"
            value={condition.comparison}
            onChange={(event) => change(index, { comparison: event.target.value })}
          >
            {Object.entries(comparisonLabels).map(([comparison, label]) => (
              <option key={comparison} value={comparison}>
                {label}
              </option>
            ))}
          </select>
          <input
            type="text"
            aria-label="Second value"
            placeholder="50"
            list={listId}
            value={condition.right}
            onChange={(event) => change(index, { right: event.target.value })}
          />
          <button
            type="button"
            aria-label="Remove condition"
            onClick={() => onConditions(conditions.filter((_, at) => at !== index))}
          >
            ✕
          </button>
        </div>
      ))}
      <button
        type="button"
        onClick={() => onConditions([...conditions, { left: '', comparison: 'is', right: '' }])}
      >
        Add condition
      </button>
      {otherwise && conditions.length > 0 && (
        <label className="stack">
          <span>
            Otherwise <span className="hint">(optional)</span>
          </span>
          <textarea
            rows={3}
            aria-label="Commands when conditions fail"
            value={otherwise.text}
            onChange={(event) => otherwise.onChange(event.target.value)}
          />
        </label>
      )}
    </details>
  );
}

/** The variables a condition may name: the profile's, then Everyone's with other names. */
export function offeredVariables(
  own: readonly ProfileVariable[],
  everyone: readonly ProfileVariable[],
): ProfileVariable[] {
  const taken = new Set(own.map((variable) => variable.name.toLowerCase()));
  return [...own, ...everyone.filter((variable) => !taken.has(variable.name.toLowerCase()))];
}
