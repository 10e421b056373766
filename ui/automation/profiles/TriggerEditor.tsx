import { useState } from 'react';
import {
  textMatches,
  type TextMatch,
  type Trigger,
  type TriggerAction,
  type TriggerWhen,
} from '../profileRecords';
import { ActionEditor } from './ActionEditor';
import { CaptureWordPicker } from './CaptureWordPicker';
import { ConditionsEditor } from './ConditionsEditor';
import { clampedNumber, matchLabels, moveItem, newStep, newWhen } from './profileEditing';
import type { RecentLines } from './profileWindowProps';
import type { ProfileVariable } from '../profileRecords';
import { GuideTopicBox } from '../../components/GuideTopicBox';

export interface TriggerEditorProps {
  /** The trigger as the editor opens; the editor keeps its own draft from then on. */
  readonly trigger: Trigger;
  readonly names: readonly string[];
  readonly buffs: readonly string[];
  readonly scripts: readonly string[];
  readonly variables: readonly ProfileVariable[];
  readonly recent: () => readonly RecentLines[];
  readonly recentStart: string;
  readonly onTrigger: (trigger: Trigger) => void;
  readonly onDone: () => void;
}

const whenLabels: readonly [TriggerWhen['kind'], string][] = [
  ['text', 'a line of text appears'],
  ['buff-fades', 'a buff fades'],
  ['health-below', 'health drops below'],
  ['tell', 'someone sends a tell'],
];

const usesAdvanced = (trigger: Trigger) =>
  trigger.actions.some((step) => step.type === 'lua') ||
  (trigger.when.kind === 'text' && trigger.when.match === 'regex');

/** The editor of one trigger: what it watches, its conditions and its steps. */
export function TriggerEditor(props: TriggerEditorProps) {
  // The editor shows what was typed even while the store refuses it (a pattern that could freeze the
  // client), so the user can mend it instead of retyping it.
  const [trigger, setTrigger] = useState(props.trigger);
  const onTrigger = (next: Trigger) => {
    setTrigger(next);
    props.onTrigger(next);
  };
  const [advanced, setAdvanced] = useState(() => usesAdvanced(trigger));
  const [picked, setPicked] = useState<readonly RecentLines[] | null>(null);
  const change = (part: Partial<Trigger>) => onTrigger({ ...trigger, ...part });
  const setSteps = (actions: readonly TriggerAction[]) => change({ actions });
  const { when } = trigger;

  return (
    <div className="tab-body trigger-editor">
      <div className="row">
        <input
          type="text"
          className="grow"
          aria-label="Trigger name"
          placeholder="Name this trigger"
          value={trigger.name}
          onChange={(event) => change({ name: event.target.value })}
        />
        <button type="button" className="primary" onClick={props.onDone}>
          Done
        </button>
      </div>
      <label className="row">
        Group{' '}
        <input
          type="text"
          placeholder="Optional group"
          maxLength={50}
          value={trigger.group ?? ''}
          onChange={(event) => change({ group: event.target.value })}
        />
      </label>
      <GuideTopicBox topic="triggers" label="Trigger examples and reference" />
      <section aria-label="When">
        <h3>When</h3>
        <div className="row">
          <select
            aria-label="When"
            value={when.kind}
            onChange={(event) => change({ when: newWhen(event.target.value as TriggerWhen['kind']) })}
          >
            {whenLabels.map(([kind, label]) => (
              <option key={kind} value={kind}>
                {label}
              </option>
            ))}
          </select>
          <WhenFields
            when={when}
            buffs={props.buffs}
            advanced={advanced}
            onWhen={(next) => change({ when: next })}
          />
          {when.kind === 'text' && (
            <button type="button" onClick={() => setPicked(picked ? null : props.recent())}>
              {picked ? 'Hide lines' : 'Pick from recent lines'}
            </button>
          )}
          <span>on</span>
          <ScopeSelect scope={trigger.scope} names={props.names} onScope={(scope) => change({ scope })} />
        </div>
        <label className="check">
          <input
            type="checkbox"
            checked={trigger.stopWhenBattleEnds === true}
            onChange={(event) => {
              const { stopWhenBattleEnds: _old, ...rest } = trigger;
              onTrigger(event.target.checked ? { ...rest, stopWhenBattleEnds: true } : rest);
            }}
          />{' '}
          End all commands from this trigger if the character leaves battle
        </label>
        <p className="hint">
          Applies when the triggering character is already in battle. Leaving battle, moving rooms or
          reconnecting permanently cancels this run, including #wait, Lua and commands sent through another
          character. A new fight cannot resume the cancelled commands. Commands already sent to the game
          cannot be recalled.
        </p>
        {when.kind === 'text' && picked && (
          <RecentLinePicker
            windows={picked}
            start={props.recentStart}
            onLine={(line) => {
              change({ when: { kind: 'text', match: 'contains', pattern: line } });
              setPicked(null);
            }}
          />
        )}
        {when.kind === 'text' && when.match !== 'regex' && (
          <>
            <CaptureWordPicker
              pattern={when.pattern}
              onPattern={(pattern) => change({ when: { ...when, pattern } })}
            />
            <p className="hint">
              Captures: put %1, %2… in the text where something changes, then use the same %1 in the steps
              below. tells you, &apos;strike %1&apos; with the step strike %1 strikes whoever was named. At
              the end of the text a variable takes one word; in the middle it takes everything up to the next
              part.
              {when.match === 'wildcard' && ' A * matches anything and is numbered the same way.'}
            </p>
          </>
        )}
      </section>
      <ConditionsEditor
        conditions={trigger.conditions ?? []}
        variables={props.variables}
        onConditions={(conditions) => change({ conditions })}
      />
      <section aria-label="Do">
        <h3>Do</h3>
        {trigger.actions.map((step, index) => (
          <ActionEditor
            key={index}
            step={step}
            index={index}
            count={trigger.actions.length}
            names={props.names}
            scripts={props.scripts}
            advanced={advanced}
            onStep={(next) => setSteps(trigger.actions.map((each, at) => (at === index ? next : each)))}
            onInsertAfter={() =>
              setSteps([
                ...trigger.actions.slice(0, index + 1),
                newStep('send'),
                ...trigger.actions.slice(index + 1),
              ])
            }
            onMove={(direction) => setSteps(moveItem(trigger.actions, index, direction))}
            onRemove={() => setSteps(trigger.actions.filter((_, at) => at !== index))}
          />
        ))}
        <button type="button" onClick={() => setSteps([...trigger.actions, newStep('send')])}>
          Add a step
        </button>
        <label className="check">
          <input type="checkbox" checked={advanced} onChange={(event) => setAdvanced(event.target.checked)} />{' '}
          Show advanced options (regular expressions, Lua)
        </label>
        {advanced && <GuideTopicBox topic="lua-scripts" label="Writing a Lua script" />}
        <p className="hint">
          Steps run top to bottom. Add a Wait step to pause between them. Use %name for the character who
          triggered the rule and %1 for the first captured value.
        </p>
      </section>
    </div>
  );
}

function WhenFields({
  when,
  buffs,
  advanced,
  onWhen,
}: {
  readonly when: TriggerWhen;
  readonly buffs: readonly string[];
  readonly advanced: boolean;
  readonly onWhen: (when: TriggerWhen) => void;
}) {
  switch (when.kind) {
    case 'text':
      return (
        <>
          <span>that</span>
          <select
            aria-label="How it matches"
            value={when.match}
            onChange={(event) => onWhen({ ...when, match: event.target.value as TextMatch })}
          >
            {textMatches
              .filter((match) => match !== 'regex' || advanced || when.match === 'regex')
              .map((match) => (
                <option key={match} value={match}>
                  {matchLabels[match]}
                </option>
              ))}
          </select>
          <input
            type="text"
            className="grow"
            aria-label="Text to look for"
            placeholder="You are hungry"
            value={when.pattern}
            onChange={(event) => onWhen({ ...when, pattern: event.target.value })}
          />
        </>
      );
    case 'buff-fades': {
      const offered = [...new Set([...buffs, ...(when.buff.startsWith('*') ? [] : [when.buff])])];
      return (
        <select
          aria-label="Which buff"
          value={when.buff}
          onChange={(event) => onWhen({ ...when, buff: event.target.value })}
        >
          <option value="*watched*">any buff on my checklist</option>
          <option value="*any*">any buff at all</option>
          {offered.map((buff) => (
            <option key={buff} value={buff}>
              {buff}
            </option>
          ))}
        </select>
      );
    }
    case 'health-below':
      return (
        <>
          <input
            type="number"
            aria-label="Percent"
            min={1}
            max={99}
            value={when.percent}
            onChange={(event) => onWhen({ ...when, percent: clampedNumber(event.target.value, 1, 99, 1) })}
          />
          <span>percent</span>
        </>
      );
    case 'tell':
      return null;
  }
}

function ScopeSelect({
  scope,
  names,
  onScope,
}: {
  readonly scope: string;
  readonly names: readonly string[];
  readonly onScope: (scope: string) => void;
}) {
  const choices: [string, string][] = [
    ['all', 'any of my characters'],
    ['master', 'the master window'],
    ...names.map((name): [string, string] => [`name:${name}`, name]),
  ];
  if (scope.startsWith('name:') && !choices.some(([value]) => value === scope))
    choices.push([scope, scope.slice('name:'.length)]);
  const value = choices.some(([each]) => each === scope) ? scope : 'all';
  return (
    <select aria-label="Which characters" value={value} onChange={(event) => onScope(event.target.value)}>
      {choices.map(([each, label]) => (
        <option key={each} value={each}>
          {label}
        </option>
      ))}
    </select>
  );
}

function RecentLinePicker({
  windows,
  start,
  onLine,
}: {
  readonly windows: readonly RecentLines[];
  readonly start: string;
  readonly onLine: (line: string) => void;
}) {
  const [chosen, setChosen] = useState(() =>
    windows.some((window) => window.name === start) ? start : (windows[0]?.name ?? ''),
  );
  const lines = windows.find((window) => window.name === chosen)?.lines ?? [];
  return (
    <div className="recent-lines">
      {windows.length > 1 && (
        <label className="row">
          Lines from{' '}
          <select
            aria-label="Which window's lines"
            value={chosen}
            onChange={(event) => setChosen(event.target.value)}
          >
            {windows.map((window) => (
              <option key={window.name} value={window.name}>
                {window.name}&apos;s window
              </option>
            ))}
          </select>
        </label>
      )}
      {lines.length === 0 ? (
        <p className="empty">No lines yet. Play a little, then come back.</p>
      ) : (
        lines.map((line) => (
          <button type="button" key={line} className="line-choice" onClick={() => onLine(line)}>
            {line}
          </button>
        ))
      )}
    </div>
  );
}
