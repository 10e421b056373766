import { useId } from 'react';
import {
  dgLineModel,
  dgStepKinds,
  insertDgLine,
  isEditableStep,
  moveDgLine,
  removeDgLine,
  replaceDgLine,
} from './dgLineModel';
import type { HostCommandNames } from './dgWords';

export interface VisualStepsProps {
  readonly source: string;
  /** 0 mobile, 1 object, 2 room: a new step says on mobiles and echoes elsewhere. */
  readonly host: number;
  /** The host's commands from the game; the kind menu offers only these once the game sent them. */
  readonly commands: HostCommandNames;
  readonly disabled?: boolean;
  readonly onChange: (source: string) => void;
}

/** The script as a list of steps, one per line: each line's kind and argument, moved, added or removed. */
export function VisualSteps({ source, host, commands, disabled, onChange }: VisualStepsProps) {
  const id = useId();
  const steps = dgLineModel(source);
  const kinds = dgStepKinds(commands);
  return (
    <div className="visual-steps">
      <ol className="visual-steps__list">
        {steps.map((step) => {
          const editable = isEditableStep(step);
          const offered = kinds.includes(step.kind) ? kinds : [step.kind, ...kinds];
          const n = step.line + 1;
          return (
            <li
              key={step.line}
              className="visual-steps__step"
              style={{ paddingLeft: `${step.indent.length}ch` }}
            >
              <select
                aria-label={`Step ${n} kind`}
                id={`${id}-${n}`}
                value={step.kind}
                disabled={disabled || !editable}
                onChange={(e) => onChange(replaceDgLine(source, step.line, e.target.value, step.argument))}
              >
                {offered.map((kind) => (
                  <option key={kind} value={kind}>
                    {kind}
                  </option>
                ))}
              </select>
              {editable ? (
                <input
                  aria-label={`Step ${n} text`}
                  value={step.argument}
                  disabled={disabled}
                  onChange={(e) => onChange(replaceDgLine(source, step.line, step.kind, e.target.value))}
                />
              ) : (
                <span className="visual-steps__raw" title="Raw line preserved; edit in Source">
                  <code>{step.argument}</code> <em>Raw line preserved; edit in Source</em>
                </span>
              )}
              <button
                type="button"
                aria-label={`Add a step after step ${n}`}
                disabled={disabled}
                onClick={() => onChange(insertDgLine(source, step.line, host))}
              >
                +
              </button>
              <button
                type="button"
                aria-label={`Move step ${n} up`}
                disabled={disabled || step.line === 0}
                onClick={() => onChange(moveDgLine(source, step.line, -1))}
              >
                ↑
              </button>
              <button
                type="button"
                aria-label={`Move step ${n} down`}
                disabled={disabled || step.line === steps.length - 1}
                onClick={() => onChange(moveDgLine(source, step.line, 1))}
              >
                ↓
              </button>
              <button
                type="button"
                aria-label={`Remove step ${n}`}
                disabled={disabled}
                onClick={() => onChange(removeDgLine(source, step.line))}
              >
                ×
              </button>
            </li>
          );
        })}
      </ol>
      <button
        type="button"
        disabled={disabled}
        onClick={() => onChange(insertDgLine(source, steps.length - 1, host))}
      >
        + Add step
      </button>
    </div>
  );
}
