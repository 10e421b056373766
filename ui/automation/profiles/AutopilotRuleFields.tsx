import { conditionSummary } from '../autopilotConditions';
import type { AutopilotCondition, AutopilotRule } from '../profileRecords';
import { ruleGroup } from '../ruleGroups';
import { AutopilotCommandInput } from './AutopilotCommandInput';
import { AutopilotConditionEditor } from './AutopilotConditionEditor';
import { isReservedGroup, ruleSeconds } from './autopilotEditing';
import { GroupInput } from './GroupInput';
import { withGroup } from './profileEditing';
import type { ConditionContext } from './ruleConditions';

/** The condition "Add a condition" appends. */
const newCondition: AutopilotCondition = { kind: 'mana-above', value: 30 };

export interface AutopilotRuleFieldsProps {
  readonly rule: AutopilotRule;
  readonly first: boolean;
  readonly last: boolean;
  readonly context: ConditionContext;
  readonly showAll: boolean;
  readonly groupsListId: string;
  readonly affectListId: string;
  /** Replaces the rule by the one given. */
  readonly onRule: (rule: AutopilotRule) => void;
  readonly onMove: (direction: -1 | 1) => void;
  readonly onDelete: () => void;
  /** The focus left the rule's fields. */
  readonly onLeave: () => void;
}

/** One autopilot rule: what it sends, how long the character then waits, its group and its conditions. */
export function AutopilotRuleFields({
  rule,
  first,
  last,
  context,
  showAll,
  groupsListId,
  affectListId,
  onRule,
  onMove,
  onDelete,
  onLeave,
}: AutopilotRuleFieldsProps) {
  const setConditions = (when: readonly AutopilotCondition[]) => onRule({ ...rule, when });
  const group = ruleGroup(rule);
  return (
    <li
      className="item rule"
      onBlur={(event) => {
        if (!event.currentTarget.contains(event.relatedTarget)) onLeave();
      }}
    >
      <div className="row">
        <input
          type="checkbox"
          aria-label="Rule enabled"
          checked={rule.enabled}
          onChange={(event) => onRule({ ...rule, enabled: event.target.checked })}
        />
        <span>send</span>
        <AutopilotCommandInput command={rule.command} onCommand={(command) => onRule({ ...rule, command })} />
        <span>then wait</span>
        <SecondsInput every={rule.every} onEvery={(every) => onRule({ ...rule, every })} />
        <span>s</span>
        <button type="button" title="Move up" disabled={first} onClick={() => onMove(-1)}>
          ↑
        </button>
        <button type="button" title="Move down" disabled={last} onClick={() => onMove(1)}>
          ↓
        </button>
        <button type="button" title="Delete this rule" onClick={onDelete}>
          ✕
        </button>
      </div>
      <div className="row">
        <label className="row">
          Group{' '}
          <GroupInput
            group={group}
            label="Autopilot rule group"
            placeholder="Ungrouped"
            listId={groupsListId}
            onGroup={(next) => onRule(withGroup(rule, next))}
          />
        </label>
        {isReservedGroup(group) && (
          <span className="problem">Choose another name. “Off” is reserved for leaving a group.</span>
        )}
      </div>
      {rule.when.length === 0 && <p className="hint">Always, while fighting.</p>}
      {rule.when.map((condition, index) => (
        <AutopilotConditionEditor
          key={index}
          condition={condition}
          context={context}
          showAll={showAll}
          affectListId={affectListId}
          onCondition={(next) => setConditions(rule.when.map((each, at) => (at === index ? next : each)))}
          onRemove={() => setConditions(rule.when.filter((_each, at) => at !== index))}
        />
      ))}
      <div className="row">
        <button type="button" onClick={() => setConditions([...rule.when, newCondition])}>
          Add a condition
        </button>
        {rule.when.length > 0 && (
          <span className="hint">When {rule.when.map(conditionSummary).join(' and ')}.</span>
        )}
      </div>
    </li>
  );
}

/**
 * The seconds box keeps what is typed while it has the focus, so that "0.2" can be typed through "0"; the
 * pause it gives is stored when it loses focus or on Enter, and the box then shows the stored pause.
 */
function SecondsInput({
  every,
  onEvery,
}: {
  readonly every: number;
  readonly onEvery: (every: number) => void;
}) {
  return (
    <input
      type="number"
      aria-label="Seconds to wait"
      min={0.5}
      max={30}
      step={0.1}
      defaultValue={every}
      key={every}
      onBlur={(event) => {
        const next = ruleSeconds(event.target.value);
        if (next !== every) onEvery(next);
        else event.target.value = String(every);
      }}
      onKeyDown={(event) => {
        if (event.key === 'Enter') event.currentTarget.blur();
      }}
    />
  );
}
