import { useId, useMemo, useRef, useState, type ReactNode } from 'react';
import type { PrototypeKind } from '../../../session/builder/prototypeRequests';
import { CheckField } from '../../forms/fields/CheckField';
import { FormField } from '../../forms/fields/FormField';
import type { DgVariableSnippet, ScriptFieldInfo } from '../dgVariables';
import { VariableBrowser } from '../VariableBrowser';
import { compileGuided } from './compileGuided';
import { GuidedEventCard, type GuidedCatalogEvent } from './GuidedEventCard';
import {
  defaultGuidedCondition,
  guidedConditionChoices,
  guidedConditionLabels,
  guidedStepChoices,
  type GuidedCondition,
  type GuidedConditionKind,
} from './guidedKinds';
import type { GuidedModel } from './guidedModel';
import { quickVariables } from './guidedQuickVariables';
import { GuidedAddMenu, GuidedStepList } from './GuidedStepList';
import type { GuidedZoneRows } from './GuidedStepFields';
import { GuidedTestFields } from './GuidedTestFields';
import { GuidedInsertTarget } from './GuidedTextField';
import { validateGuided } from './validateGuided';
import '../../forms/fields/fields.css';
import './guidedEditor.css';

export interface GuidedEditorProps {
  /** The kind of prototype the script runs on. */
  readonly host: PrototypeKind;
  readonly model: GuidedModel;
  /** Every edit, as a new model; the editor keeps no copy of its own. */
  readonly onChange: (model: GuidedModel) => void;
  /** The game's event catalog (all hosts); empty while it has not loaded, when every guided event is offered. */
  readonly events: readonly GuidedCatalogEvent[];
  /** The game's variable fields (all hosts), for the variable browser. */
  readonly fields: readonly ScriptFieldInfo[];
  /** The zone being built, whose objects and mobiles the pickers offer first, and those rows themselves. */
  readonly rows: GuidedZoneRows;
  /**
   * The problems to list under the cards, as the tab words them around its own checks; without it, the
   * editor lists the model's own problems.
   */
  readonly problems?: readonly string[];
  /** Everything is read-only while the tab is busy. */
  readonly disabled?: boolean;
}

const hostNouns: Readonly<Record<PrototypeKind, string>> = {
  mob: 'this creature',
  obj: 'this item',
  room: 'this room',
};

const wordEvents: ReadonlySet<string> = new Set(['command', 'speech']);

function Card({
  badge,
  title,
  note,
  children,
}: {
  badge: string;
  title: string;
  note?: string;
  children: ReactNode;
}) {
  const id = useId();
  return (
    <section className="guided-card" aria-labelledby={id}>
      <h3 className="guided-card__title" id={id}>
        <span className="guided-card__badge" aria-hidden="true">
          {badge}
        </span>
        {title}
        {note && <small className="guided-card__note">{note}</small>}
      </h3>
      {children}
    </section>
  );
}

/** A level box that may be empty: empty means any level. */
function LevelField({
  label,
  value,
  onChange,
}: {
  label: string;
  value: number | null;
  onChange: (value: number | null) => void;
}) {
  const [typed, setTyped] = useState<string | null>(null);
  return (
    <FormField label={label}>
      <input
        type="number"
        min={1}
        max={50}
        step={1}
        placeholder="any"
        value={typed ?? (value === null ? '' : String(value))}
        onChange={(event) => {
          const text = event.target.value;
          setTyped(text);
          if (text.trim() === '') onChange(null);
          else if (Number.isFinite(Number(text))) onChange(Number(text));
        }}
        onBlur={() => setTyped(null)}
      />
    </FormField>
  );
}

/**
 * The guided trigger editor: four cards that say when a script runs, only if which tests pass, then what
 * happens and otherwise what happens, over a `GuidedModel`; the list of what keeps it from being saved; and
 * the code it writes.
 */
export function GuidedEditor({
  host,
  model,
  onChange,
  events,
  fields,
  rows,
  problems,
  disabled,
}: GuidedEditorProps) {
  const insertInto = useRef<((text: string) => void) | null>(null);
  const variables = quickVariables(host, model.event);
  const stepChoices = guidedStepChoices(host, model.event);
  const conditions = model.conditions ?? [];
  const listed = problems ?? validateGuided(model, wordEvents.has(model.event));
  const code = useMemo(() => compileGuided(model), [model]);
  const showOtherwise = model.minLevel !== null || model.maxLevel !== null || conditions.length > 0;
  const setConditions = (next: GuidedCondition[]) => onChange({ ...model, conditions: next });
  const conditionMenu = guidedConditionChoices(host);

  return (
    <GuidedInsertTarget.Provider value={(insert) => (insertInto.current = insert)}>
      <fieldset className="guided-editor" disabled={disabled}>
        <Card badge="1" title="When…">
          <GuidedEventCard host={host} model={model} onChange={onChange} catalog={events} />
        </Card>
        <Card badge="2" title="Only if…" note="(optional)">
          <CheckField
            label={
              host === 'obj' && model.event === 'fight'
                ? 'Player wielders only'
                : "Players only (creatures walking around don't set it off)"
            }
            checked={model.playersOnly}
            onChange={(playersOnly) => onChange({ ...model, playersOnly })}
          />
          <div className="form-grid">
            <LevelField
              label="Lowest level"
              value={model.minLevel}
              onChange={(minLevel) => onChange({ ...model, minLevel })}
            />
            <LevelField
              label="Highest level"
              value={model.maxLevel}
              onChange={(maxLevel) => onChange({ ...model, maxLevel })}
            />
          </div>
          <ol className="guided-rows">
            {conditions.map((condition, at) => (
              <li key={at} className="guided-row">
                {at > 0 && <span className="guided-row__and">and</span>}
                <div className="guided-row__head">
                  <select
                    aria-label={`Test ${at + 1}`}
                    value={condition.kind}
                    onChange={(event) =>
                      setConditions(
                        conditions.map((old, index) =>
                          index === at
                            ? defaultGuidedCondition(event.target.value as GuidedConditionKind)
                            : old,
                        ),
                      )
                    }
                  >
                    {(conditionMenu.includes(condition.kind)
                      ? conditionMenu
                      : [condition.kind, ...conditionMenu]
                    ).map((kind) => (
                      <option key={kind} value={kind}>
                        {guidedConditionLabels[kind]}
                      </option>
                    ))}
                  </select>
                  <button
                    type="button"
                    aria-label={`Remove test ${at + 1}`}
                    onClick={() => setConditions(conditions.filter((_, index) => index !== at))}
                  >
                    ×
                  </button>
                </div>
                <div className="form-grid guided-row__fields">
                  <GuidedTestFields
                    test={condition}
                    rows={rows}
                    onChange={(changed) =>
                      setConditions(conditions.map((old, index) => (index === at ? changed : old)))
                    }
                  />
                </div>
              </li>
            ))}
          </ol>
          <GuidedAddMenu
            label="Add a test"
            placeholder="+ Add a test…"
            choices={conditionMenu.map((kind) => [kind, guidedConditionLabels[kind]] as const)}
            onAdd={(kind) => setConditions([...conditions, defaultGuidedCondition(kind)])}
          />
        </Card>
        <Card badge="3" title={`Then ${hostNouns[host]} will…`}>
          <GuidedStepList
            name="Step"
            steps={model.actions}
            choices={stepChoices}
            host={host}
            variables={variables}
            rows={rows}
            onChange={(actions) => onChange({ ...model, actions })}
          />
          <VariableBrowser
            host={host}
            fields={fields}
            onInsert={(snippet: DgVariableSnippet) => insertInto.current?.(snippet.text)}
          />
        </Card>
        {showOtherwise && (
          <Card badge="↳" title="Otherwise…" note='(optional: when an "Only if" test fails)'>
            <GuidedStepList
              name="Otherwise step"
              steps={model.otherwise ?? []}
              choices={stepChoices}
              host={host}
              variables={variables}
              rows={rows}
              onChange={(otherwise) => onChange({ ...model, otherwise })}
            />
            {(model.otherwise ?? []).length === 0 && (
              <p className="form-hint">
                For example, tell them &quot;You must be level 10 to pull the lever.&quot;
              </p>
            )}
          </Card>
        )}
      </fieldset>
      {listed.length > 0 && (
        <ul className="guided-problems" aria-label="What to fix before saving">
          {listed.map((problem, at) => (
            <li key={at}>{problem}</li>
          ))}
        </ul>
      )}
      <details className="guided-code">
        <summary>The code it writes</summary>
        <pre tabIndex={0} aria-label="The code it writes">
          {code}
        </pre>
      </details>
    </GuidedInsertTarget.Provider>
  );
}
