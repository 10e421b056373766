import { useState } from 'react';
import { ConfirmDialog } from '../../components/ConfirmDialog';
import type { MobRecord } from '../model/prototypeRecord';
import { catalogueNames } from './catalogueNames';
import { ChoiceField } from './ChoiceField';
import { DiceFields } from './DiceFields';
import { DiceSummary } from './fields/DiceSummary';
import { FlagChips } from './fields/FlagChips';
import { FormField } from './fields/FormField';
import { LongTextField } from './fields/LongTextField';
import { MobNumberField } from './fields/MobNumberField';
import type { FormProps } from './formProps';
import { MobBossSection } from './MobBossSection';
import { positionChoices, sexChoices } from './mobChoices';
import { MobForgeSection } from './MobForgeSection';
import { expWithBonus, thac0Summary, xpBonusQuestion } from './mobNumbers';
import { MobSuggestedStats } from './MobSuggestedStats';
import { MythicDropsSection } from './MythicDropsSection';
import { keepTrailingBreaks, withoutTrailingBreaks } from './trailingBreaks';
import './fields/fields.css';
import './mobForm.css';

/** The game marks every mobile as one; the form neither offers it nor drops it. */
const NPC_FLAG = 'ISNPC';

type Question = NonNullable<ReturnType<typeof xpBonusQuestion>>;

/**
 * The mobile form: names and texts, level with the game's reference stats, combat numbers and dice,
 * positions, boss size and presets, flags and affects, and the boss's Forged and named Mythic drops. It only
 * hands changed drafts to `onDraft`; nothing is sent before "Save changes".
 */
export function MobForm(props: FormProps<MobRecord>) {
  const { draft, onDraft, meta, direct, disabled } = props;
  const [question, setQuestion] = useState<Question | null>(null);
  const positions = catalogueNames(meta.positions);

  const set = <Field extends keyof MobRecord>(field: Field, value: MobRecord[Field]) =>
    onDraft({ ...draft, [field]: value });
  const number = (field: 'level' | 'alignment' | 'armor' | 'hitroll' | 'gold' | 'exp', label?: string) => (
    <MobNumberField
      field={field}
      label={label}
      value={draft[field]}
      onValueChange={(value) => set(field, value)}
    />
  );
  // Turning on a flag that makes the mobile harder to kill offers its experience bonus, once per turn-on.
  const flagsChanged =
    (field: 'flags' | 'affects', group: 'mob' | 'affect') => (on: string[], flag: string) => {
      onDraft({ ...draft, [field]: on });
      if (on.includes(flag)) setQuestion(xpBonusQuestion(group, flag) ?? null);
    };

  return (
    <fieldset className="prototype-form mob-form" disabled={disabled}>
      <div className="form-section form-grid">
        <FormField label="Keywords" wide>
          <input
            type="text"
            value={draft.keywords}
            onChange={(event) => set('keywords', event.target.value)}
          />
        </FormField>
        <FormField label="Short name (the Cityguard)" wide>
          <input type="text" value={draft.short} onChange={(event) => set('short', event.target.value)} />
        </FormField>
        <FormField label="Seen in the room" wide>
          <input
            type="text"
            value={withoutTrailingBreaks(draft.long)}
            onChange={(event) => set('long', keepTrailingBreaks(event.target.value, draft.long))}
          />
        </FormField>
        <LongTextField
          label="Look description"
          value={draft.description}
          onChange={(text) => set('description', text)}
          disabled={disabled}
        />
        {number('level', 'Level')}
      </div>

      <MobSuggestedStats draft={draft} onDraft={onDraft} meta={meta} disabled={disabled} />

      <div className="form-section form-grid">
        {number('alignment')}
        {number('armor')}
        {number('hitroll')}
        {number('gold')}
        {number('exp')}
        <DiceFields
          hitdice={draft.hitdice}
          damdice={draft.damdice}
          direct={direct}
          disabled={disabled}
          onChange={(field, dice) => set(field, dice)}
        />
        <ChoiceField
          label="Load position"
          choices={positionChoices(positions, draft.position)}
          value={draft.position}
          onValue={(position) => set('position', position)}
        />
        <ChoiceField
          label="Default position"
          choices={positionChoices(positions, draft.defaultPosition ?? draft.position)}
          value={draft.defaultPosition ?? draft.position}
          onValue={(position) => set('defaultPosition', position)}
        />
        <ChoiceField
          label="Sex"
          choices={sexChoices(draft.sex)}
          value={draft.sex}
          onValue={(sex) => set('sex', sex)}
        />
        <div className="mob-form__summary form-field--wide">
          <DiceSummary label="HP" dice={draft.hitdice} />
          <DiceSummary label="Damage" dice={draft.damdice} />
          <span>{thac0Summary(draft.hitroll)}</span>
        </div>
      </div>

      <MobBossSection {...props} />

      <fieldset className="form-section">
        <legend>Flags</legend>
        <FlagChips
          label="Flags"
          all={catalogueNames(meta.action).filter((flag) => flag !== NPC_FLAG)}
          on={draft.flags}
          group="mob"
          disabled={disabled}
          onChange={flagsChanged('flags', 'mob')}
        />
      </fieldset>
      <fieldset className="form-section">
        <legend>Always affected by</legend>
        <FlagChips
          label="Always affected by"
          all={catalogueNames(meta.affects)}
          on={draft.affects}
          group="affect"
          disabled={disabled}
          onChange={flagsChanged('affects', 'affect')}
        />
      </fieldset>

      <MobForgeSection {...props} />
      <MythicDropsSection {...props} />

      {question && (
        <ConfirmDialog
          title={question.title}
          yes="Yes"
          no="No"
          onYes={() => {
            setQuestion(null);
            set('exp', expWithBonus(draft.exp));
          }}
          onNo={() => setQuestion(null)}
        >
          <p>{question.text}</p>
          <p className="form-hint">
            This changes the draft XP once. Suggested 37–39 multi-hit stats already include the bonus.
            Removing the flag leaves the XP value in place.
          </p>
        </ConfirmDialog>
      )}
    </fieldset>
  );
}
