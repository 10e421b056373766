import { FormField } from '../../forms/fields/FormField';
import { PrototypePicker } from '../../forms/PrototypePicker';
import type { GuidedCondition } from './guidedKinds';
import { Hint, NumberField, type GuidedZoneRows } from './GuidedStepFields';
import { GuidedTextField } from './GuidedTextField';

const classes = [
  'Magic User',
  'Cleric',
  'Thief',
  'Warrior',
  'Paladin',
  'Antipaladin',
  'Ninja',
  'Monk',
  'Druid',
  'Bard',
];
const druidForms = ['bear', 'cat', 'storm', 'none'];

export interface GuidedTestFieldsProps {
  readonly test: GuidedCondition;
  readonly onChange: (test: GuidedCondition) => void;
  readonly rows: GuidedZoneRows;
  readonly disabled?: boolean;
}

/** The fields of one test of the "Only if…" card; tests without fields show none. */
export function GuidedTestFields({ test, onChange, rows, disabled }: GuidedTestFieldsProps) {
  const set = (patch: Partial<Record<string, string | number>>) =>
    onChange({ ...test, ...patch } as GuidedCondition);
  const menu = (label: string, value: string, field: string, choices: readonly string[]) => (
    <FormField label={label}>
      <select value={value} disabled={disabled} onChange={(event) => set({ [field]: event.target.value })}>
        {/* A stored value outside the menu stays chosen rather than being changed behind the builder's back. */}
        {!choices.includes(value) && <option value={value}>{value}</option>}
        {choices.map((choice) => (
          <option key={choice}>{choice}</option>
        ))}
      </select>
    </FormField>
  );
  const number = (label: string, value: number, field: string, min: number, max?: number) => (
    <NumberField
      label={label}
      value={value}
      min={min}
      max={max}
      disabled={disabled}
      onChange={(changed) => set({ [field]: changed })}
    />
  );
  const text = (label: string, value: string, field: string, placeholder: string, max: number) => (
    <GuidedTextField
      label={label}
      value={value}
      maxLength={max}
      placeholder={placeholder}
      disabled={disabled}
      onChange={(changed) => set({ [field]: changed })}
    />
  );

  switch (test.kind) {
    case 'class':
      return menu('Class', test.value, 'value', classes);
    case 'hasItem':
    case 'lacksItem':
    case 'wearingItem':
    case 'carryingItem':
      return (
        <PrototypePicker
          kind="item"
          label="Item"
          value={test.vnum > 0 ? test.vnum : null}
          zone={rows.zone}
          fallback={rows.objects}
          disabled={disabled}
          onPick={(vnum) => set({ vnum })}
        />
      );
    case 'hasAffectFlag':
      return text('Affect flag', test.flag, 'flag', 'SANCT', 60);
    case 'hasSkill':
      return (
        <>
          {text('Skill or spell', test.name, 'name', 'war stomp', 60)}
          {number('Minimum proficiency (%)', test.percent, 'percent', 0, 100)}
        </>
      );
    case 'druidForm':
      return menu('Druid form', test.form, 'form', druidForms);
    case 'groupAtLeast':
      return number('Members in the room', test.count, 'count', 1, 20);
    case 'goldAtLeast':
      return number('Coins', test.amount, 'amount', 0);
    case 'hpBelow':
      return number('Percent of max', test.percent, 'percent', 1, 100);
    case 'hours':
      return (
        <>
          {number('From hour', test.from, 'from', 0, 23)}
          {number('To hour', test.to, 'to', 0, 23)}
          <Hint>
            {test.from > test.to ? 'Wraps past midnight (night time).' : 'Inclusive, game hours 0-23.'}
          </Hint>
        </>
      );
    case 'firstTime':
      return (
        <>
          {text('Remembered as', test.flag, 'flag', 'done', 30)}
          <Hint>Add &quot;Remember this player did it&quot; with the same name to the steps.</Hint>
        </>
      );
    case 'custom':
      return (
        <>
          {text('Test', test.test, 'test', '', 300)}
          <Hint>Like %actor.level% &gt;= 10 or %arg% /= sword. See Variables you can use.</Hint>
        </>
      );
    default:
      return null;
  }
}
