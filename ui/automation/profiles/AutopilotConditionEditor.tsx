import { textConditionKinds } from '../autopilotKinds';
import type { AutopilotCondition } from '../profileRecords';
import {
  conditionChoices,
  conditionFitsClasses,
  conditionLabels,
  conditionMaximum,
  conditionNumber,
  defaultConditionValue,
  legacyConditionKinds,
  openContext,
  yesConditionKinds,
  type ConditionContext,
} from './ruleConditions';

export interface AutopilotConditionEditorProps {
  readonly condition: AutopilotCondition;
  readonly context: ConditionContext;
  /** Offer every class's kinds and the fixed value lists. */
  readonly showAll: boolean;
  /** The id of the list of effect names the affect kinds suggest. */
  readonly affectListId: string;
  readonly onCondition: (condition: AutopilotCondition) => void;
  readonly onRemove: () => void;
}

const affectKinds: ReadonlySet<string> = new Set(['missing-affect', 'has-affect']);

/**
 * One condition of an autopilot rule: its kind from the menu the profile's classes can use, and its value.
 * A saved kind or value that the menu would not offer stays chosen, marked as saved, so opening the editor
 * never changes a rule.
 */
export function AutopilotConditionEditor({
  condition,
  context,
  showAll,
  affectListId,
  onCondition,
  onRemove,
}: AutopilotConditionEditorProps) {
  const { kind, value } = condition;
  const valueContext = showAll ? openContext : context;
  const offered = [...conditionLabels].filter(
    ([each]) =>
      each === kind || (!legacyConditionKinds.has(each) && (showAll || conditionFitsClasses(each, context))),
  );
  const savedOnly = legacyConditionKinds.has(kind) || (!showAll && !conditionFitsClasses(kind, context));
  return (
    <div className="row condition">
      <select
        aria-label="Condition"
        value={kind}
        onChange={(event) =>
          onCondition({
            kind: event.target.value,
            value: defaultConditionValue(event.target.value, valueContext),
          })
        }
      >
        {!conditionLabels.has(kind) && <option value={kind}>{kind} (saved)</option>}
        {offered.map(([each, label]) => (
          <option key={each} value={each}>
            {each === kind && savedOnly ? `${label} (saved)` : label}
          </option>
        ))}
      </select>
      <ConditionValue
        kind={kind}
        value={value}
        choices={conditionChoices(kind, valueContext)}
        affectListId={affectListId}
        onValue={(next) => onCondition({ kind, value: next })}
      />
      <button type="button" title="Remove this condition" onClick={onRemove}>
        ✕
      </button>
    </div>
  );
}

/** The value of a condition: "yes", a choice, a name, the legacy percentage, or a whole number. */
function ConditionValue({
  kind,
  value,
  choices,
  affectListId,
  onValue,
}: {
  readonly kind: string;
  readonly value: number | string;
  readonly choices: readonly string[];
  readonly affectListId: string;
  readonly onValue: (value: number | string) => void;
}) {
  if (yesConditionKinds.has(kind)) return <span>yes</span>;
  const text = String(value);
  if (choices.length > 0) {
    return (
      <select aria-label="Value" value={text} onChange={(event) => onValue(event.target.value)}>
        {!choices.includes(text) && <option value={text}>{text} (saved)</option>}
        {choices.map((choice) => (
          <option key={choice} value={choice}>
            {choice}
          </option>
        ))}
      </select>
    );
  }
  if (textConditionKinds.has(kind)) {
    const affect = affectKinds.has(kind);
    return (
      <input
        type="text"
        aria-label="Name"
        placeholder={affect ? 'phantom clone or stone body' : 'dragon'}
        list={affect ? affectListId : undefined}
        value={text}
        onChange={(event) => onValue(event.target.value)}
      />
    );
  }
  if (legacyConditionKinds.has(kind)) {
    return (
      <span className="hint">{text}% · Choose a Shadow Points count to replace this saved condition.</span>
    );
  }
  const maximum = conditionMaximum(kind);
  return (
    <input
      type="number"
      aria-label="Value"
      min={0}
      max={maximum}
      step={1}
      value={text}
      onChange={(event) => onValue(conditionNumber(event.target.value, maximum))}
    />
  );
}
