import type { PrototypeKind } from '../../../session/builder/prototypeRequests';
import { defaultGuidedStep, guidedStepLabels, type GuidedStep, type GuidedStepKind } from './guidedKinds';
import type { QuickVariable } from './guidedQuickVariables';
import { GuidedStepFields, type GuidedZoneRows } from './GuidedStepFields';

export interface GuidedStepListProps {
  /** "Step" or "Otherwise step": how each row is named to a screen reader. */
  readonly name: string;
  readonly steps: readonly GuidedStep[];
  readonly onChange: (steps: GuidedStep[]) => void;
  readonly choices: readonly GuidedStepKind[];
  readonly host: PrototypeKind;
  readonly variables: readonly QuickVariable[];
  readonly rows: GuidedZoneRows;
}

export interface GuidedAddMenuProps<Kind extends string> {
  readonly label: string;
  /** The menu's first line, which adds nothing. */
  readonly placeholder: string;
  readonly choices: readonly (readonly [kind: Kind, label: string])[];
  readonly onAdd: (kind: Kind) => void;
}

/** A menu that adds a row of the chosen kind and goes back to its first line. */
export function GuidedAddMenu<Kind extends string>({
  label,
  placeholder,
  choices,
  onAdd,
}: GuidedAddMenuProps<Kind>) {
  return (
    <select
      className="guided-add"
      aria-label={label}
      value=""
      onChange={(event) => {
        if (event.target.value !== '') onAdd(event.target.value as Kind);
      }}
    >
      <option value="">{placeholder}</option>
      {choices.map(([kind, text]) => (
        <option key={kind} value={kind}>
          {text}
        </option>
      ))}
    </select>
  );
}

/** The same list with the row at `from` moved to `to`; out-of-range moves change nothing. */
export function moveRow<T>(list: readonly T[], from: number, to: number): T[] {
  if (to < 0 || to >= list.length) return [...list];
  const moved = [...list];
  [moved[from], moved[to]] = [moved[to], moved[from]];
  return moved;
}

/** A numbered list of steps: each with its kind menu, its fields, and buttons to move it or take it out. */
export function GuidedStepList({
  name,
  steps,
  onChange,
  choices,
  host,
  variables,
  rows,
}: GuidedStepListProps) {
  const replace = (at: number, step: GuidedStep) =>
    onChange(steps.map((old, index) => (index === at ? step : old)));
  const menuOf = (kind: GuidedStepKind) => (choices.includes(kind) ? choices : [kind, ...choices]);
  return (
    <>
      <ol className="guided-rows">
        {steps.map((step, at) => (
          <li key={at} className="guided-row">
            <div className="guided-row__head">
              <span className="guided-row__number" aria-hidden="true">
                {at + 1}.
              </span>
              <select
                aria-label={`${name} ${at + 1}`}
                value={step.kind}
                onChange={(event) => replace(at, defaultGuidedStep(event.target.value as GuidedStepKind))}
              >
                {menuOf(step.kind).map((kind) => (
                  <option key={kind} value={kind}>
                    {guidedStepLabels[kind]}
                  </option>
                ))}
              </select>
              <button
                type="button"
                aria-label={`Move ${name.toLowerCase()} ${at + 1} up`}
                disabled={at === 0}
                onClick={() => onChange(moveRow(steps, at, at - 1))}
              >
                ↑
              </button>
              <button
                type="button"
                aria-label={`Move ${name.toLowerCase()} ${at + 1} down`}
                disabled={at === steps.length - 1}
                onClick={() => onChange(moveRow(steps, at, at + 1))}
              >
                ↓
              </button>
              <button
                type="button"
                aria-label={`Remove ${name.toLowerCase()} ${at + 1}`}
                onClick={() => onChange(steps.filter((_, index) => index !== at))}
              >
                ×
              </button>
            </div>
            <div className="form-grid guided-row__fields">
              <GuidedStepFields
                step={step}
                host={host}
                variables={variables}
                rows={rows}
                onChange={(changed) => replace(at, changed)}
              />
            </div>
          </li>
        ))}
      </ol>
      <GuidedAddMenu
        label={name === 'Step' ? 'Add a step' : 'Add an otherwise step'}
        placeholder="+ Add a step…"
        choices={choices.map((kind) => [kind, guidedStepLabels[kind]] as const)}
        onAdd={(kind) => onChange([...steps, defaultGuidedStep(kind)])}
      />
    </>
  );
}
