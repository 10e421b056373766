import { useId } from 'react';
import { resetConditionChoices } from '../forms/resetConditions';
import { FormField } from '../forms/fields/FormField';
import { addFormTitle, addKindLabels, addKindNote, doorStates, typedNumberText } from './resetListView';
import type { AddForm } from './resetOperations';
import { WearPositionPicker } from './WearPositionPicker';
import { DEFAULT_WEAR_POSITION, type WearFlagCache } from './wearPositions';

export interface AddCommandFormProps {
  readonly form: AddForm;
  /** The game's direction names and wear position names. */
  readonly dirs: readonly string[];
  readonly slots: readonly string[];
  readonly cache: WearFlagCache;
  /** The add is being sent. */
  readonly adding: boolean;
  /** Another change is running: nothing can be sent. */
  readonly disabled: boolean;
  readonly onChange: (form: AddForm) => void;
  readonly onAdd: () => void;
  readonly onCancel: () => void;
}

type NumberKey = 'vnum' | 'room' | 'max' | 'chance' | 'container';

const kinds = Object.keys(addKindLabels) as AddForm['kind'][];

const wholeOrUndefined = (text: string | undefined) =>
  text !== undefined && /^\d+$/.test(text.trim()) ? Number(text.trim()) : undefined;

/** The form of a new reset command: what it does, its numbers, and where in the list it goes. */
export function AddCommandForm({
  form,
  dirs,
  slots,
  cache,
  adding,
  disabled,
  onChange,
  onAdd,
  onCancel,
}: AddCommandFormProps) {
  const titleId = useId();
  const { kind } = form;
  const set = (patch: Partial<AddForm>) => onChange({ ...form, ...patch });
  const numberField = (key: NumberKey, label: string) => (
    <FormField label={label}>
      <input
        type="text"
        inputMode="numeric"
        value={form[key] ?? ''}
        disabled={disabled}
        onChange={(event) => set({ [key]: typedNumberText(event.target.value) })}
      />
    </FormField>
  );
  const choiceField = (
    key: 'direction' | 'state' | 'condition',
    label: string,
    choices: readonly (readonly [number, string])[],
  ) => (
    <FormField label={label}>
      <select value={form[key]} disabled={disabled} onChange={(event) => set({ [key]: event.target.value })}>
        {choices.map(([value, text]) => (
          <option key={value} value={value}>
            {text}
          </option>
        ))}
      </select>
    </FormField>
  );
  const placed = kind === 'mob' || kind === 'object' || kind === 'door';
  const note = addKindNote(kind);
  return (
    <form
      className="reset-add"
      aria-labelledby={titleId}
      onSubmit={(event) => {
        event.preventDefault();
        if (!disabled) onAdd();
      }}
    >
      <h4 id={titleId}>{addFormTitle(form.after)}</h4>
      <div className="reset-add__fields">
        <FormField label="What">
          <select
            value={kind}
            disabled={disabled}
            onChange={(event) => set({ kind: event.target.value as AddForm['kind'] })}
          >
            {kinds.map((each) => (
              <option key={each} value={each}>
                {addKindLabels[each]}
              </option>
            ))}
          </select>
        </FormField>
        {kind !== 'door' && numberField('vnum', kind === 'mob' ? 'Mob number' : 'Object number')}
        {placed && numberField('room', 'Room number')}
        {kind === 'equip' && (
          <div className="form-field">
            <span className="form-field__label">Worn on</span>
            <WearPositionPicker
              vnum={wholeOrUndefined(form.vnum)}
              value={Number(form.slot ?? DEFAULT_WEAR_POSITION)}
              slots={slots}
              cache={cache}
              disabled={disabled}
              label="Worn on"
              onChange={(position) => set({ slot: String(position) })}
            />
          </div>
        )}
        {kind === 'put' && numberField('container', 'Container number')}
        {kind === 'door' && (
          <>
            {choiceField(
              'direction',
              'Direction',
              dirs.map((name, index) => [index, name] as const),
            )}
            {choiceField(
              'state',
              'State',
              doorStates.map((name, index) => [index, name] as const),
            )}
          </>
        )}
        {kind !== 'door' && numberField('max', 'Max in game')}
        {kind !== 'door' && numberField('chance', 'Chance %')}
        {placed && choiceField('condition', 'Runs', resetConditionChoices(Number(form.condition ?? 0)))}
      </div>
      {note && <p className="form-hint">{note}</p>}
      <div className="form-row">
        <button type="submit" className="primary" disabled={disabled}>
          {adding ? 'Adding…' : 'Add command'}
        </button>
        <button type="button" onClick={onCancel}>
          Cancel
        </button>
      </div>
    </form>
  );
}
