import type { ReactNode } from 'react';
import {
  alertSounds,
  highlightColors,
  maxWaitMs,
  type AlertSound,
  type TriggerAction,
} from '../profileRecords';
import { clampedNumber, newStep, waitText, type StepType } from './profileEditing';
import { StepActorSelect } from './StepActorSelect';

const stepLabels: readonly [StepType, string][] = [
  ['send', 'Send a command'],
  ['gsay', 'Say to my group'],
  ['set-variable', 'Set a variable'],
  ['sound', 'Play a sound'],
  ['banner', 'Show a banner'],
  ['highlight', 'Highlight the line'],
  ['wait', 'Wait before the next step'],
  ['script', 'Run a saved Lua script'],
  ['lua', 'Run Lua (advanced)'],
];

const soundLabels: Readonly<Record<AlertSound, string>> = {
  ding: 'Ding',
  alarm: 'Alarm',
  chime: 'Chime',
  urgent: 'Urgent health',
  forge: 'Forged find',
};

export interface ActionEditorProps {
  readonly step: TriggerAction;
  readonly index: number;
  readonly count: number;
  readonly names: readonly string[];
  /** The script names a step may run. */
  readonly scripts: readonly string[];
  readonly advanced: boolean;
  readonly onStep: (step: TriggerAction) => void;
  readonly onInsertAfter: () => void;
  readonly onMove: (direction: -1 | 1) => void;
  readonly onRemove: () => void;
}

/** One step of a trigger: what it does and its fields. */
export function ActionEditor(props: ActionEditorProps) {
  const { step, index, count, names, scripts, advanced, onStep } = props;
  const offered = stepLabels.filter(([type]) => type !== 'lua' || advanced || step.type === 'lua');
  return (
    <div className="step">
      <div className="row">
        <select
          aria-label="What to do"
          value={step.type}
          onChange={(event) => onStep(newStep(event.target.value as StepType, scripts))}
        >
          {offered.map(([type, label]) => (
            <option key={type} value={type}>
              {label}
            </option>
          ))}
        </select>
        <span className="grow" />
        <button type="button" title="Add a step after this step" onClick={props.onInsertAfter}>
          +
        </button>
        <button type="button" title="Move step up" disabled={index === 0} onClick={() => props.onMove(-1)}>
          ↑
        </button>
        <button
          type="button"
          title="Move step down"
          disabled={index === count - 1}
          onClick={() => props.onMove(1)}
        >
          ↓
        </button>
        <button type="button" title="Remove this step" onClick={props.onRemove}>
          ✕
        </button>
      </div>
      <StepFields step={step} names={names} scripts={scripts} onStep={onStep} />
    </div>
  );
}

function StepFields({
  step,
  names,
  scripts,
  onStep,
}: Pick<ActionEditorProps, 'step' | 'names' | 'scripts' | 'onStep'>): ReactNode {
  switch (step.type) {
    case 'send':
      return (
        <div className="row">
          <textarea
            rows={3}
            aria-label="Command"
            placeholder="cast 'heal' %1"
            value={step.command}
            onChange={(event) => onStep({ ...step, command: event.target.value })}
          />
          <span>as</span>
          <StepActorSelect value={step.as} names={names} self onChange={(as) => onStep({ ...step, as })} />
        </div>
      );
    case 'set-variable':
      return (
        <div className="row">
          <input
            type="text"
            aria-label="Variable name"
            placeholder="target"
            value={step.name}
            onChange={(event) => onStep({ ...step, name: event.target.value })}
          />
          <input
            type="text"
            aria-label="Variable value"
            placeholder="%1"
            value={step.value}
            onChange={(event) => onStep({ ...step, value: event.target.value })}
          />
          <span>on</span>
          <StepActorSelect value={step.as} names={names} self onChange={(as) => onStep({ ...step, as })} />
        </div>
      );
    case 'gsay':
    case 'banner':
      return (
        <input
          type="text"
          aria-label={step.type === 'gsay' ? 'What to say' : 'Banner text'}
          placeholder={step.type === 'gsay' ? '%buff has faded on me' : '%name needs sanctuary'}
          value={step.text}
          onChange={(event) => onStep({ ...step, text: event.target.value })}
        />
      );
    case 'sound':
      return (
        <select
          aria-label="Sound"
          value={step.sound}
          onChange={(event) => onStep({ ...step, sound: event.target.value as AlertSound })}
        >
          {alertSounds.map((sound) => (
            <option key={sound} value={sound}>
              {soundLabels[sound]}
            </option>
          ))}
        </select>
      );
    case 'highlight':
      return (
        <select
          aria-label="Color"
          value={step.color}
          onChange={(event) => onStep({ ...step, color: event.target.value })}
        >
          {Object.entries(highlightColors).map(([name, color]) => (
            <option key={color} value={color}>
              {name}
            </option>
          ))}
          {!Object.values<string>(highlightColors).includes(step.color) && (
            <option value={step.color}>{step.color}</option>
          )}
        </select>
      );
    case 'wait':
      return (
        <div className="row">
          <input
            type="number"
            aria-label="Milliseconds to wait"
            min={0}
            max={maxWaitMs}
            step={50}
            value={step.ms}
            onChange={(event) => onStep({ ...step, ms: clampedNumber(event.target.value, 0, maxWaitMs, 0) })}
          />
          <span>{waitText(step.ms)}</span>
        </div>
      );
    case 'script': {
      const known = scripts.some((name) => name.toLowerCase() === step.name.toLowerCase());
      const chosen = scripts.find((name) => name.toLowerCase() === step.name.toLowerCase()) ?? step.name;
      return (
        <div className="row">
          <select
            aria-label="Script to run"
            value={chosen}
            onChange={(event) => onStep({ ...step, name: event.target.value })}
          >
            <option value="">Choose a script</option>
            {!known && step.name !== '' && <option value={step.name}>{step.name} (unavailable)</option>}
            {scripts.map((name) => (
              <option key={name} value={name}>
                {name}
              </option>
            ))}
          </select>
          <input
            type="text"
            aria-label="Script arguments"
            placeholder="Optional arguments, e.g. %1"
            value={step.args ?? ''}
            onChange={(event) => onStep({ ...step, args: event.target.value })}
          />
          {scripts.length === 0 && <span className="hint">Add a named script under Profiles → Scripts.</span>}
        </div>
      );
    }
    case 'lua':
      return (
        <textarea
          rows={4}
          aria-label="Lua code"
          className="code"
          value={step.code}
          onChange={(event) => onStep({ ...step, code: event.target.value })}
        />
      );
  }
}
