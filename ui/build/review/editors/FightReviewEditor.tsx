import { BuildThisFight } from '../../bosses/BuildThisFight';
import { DiceFields } from '../../forms/DiceFields';
import { catalogueNames } from '../../forms/catalogueNames';
import { DiceSummary } from '../../forms/fields/DiceSummary';
import { FlagChips } from '../../forms/fields/FlagChips';
import { MobNumberField } from '../../forms/fields/MobNumberField';
import { procedureCatalog } from '../../loot/procedureCatalog';
import { SpecialProceduresEditor } from '../../loot/SpecialProceduresEditor';
import { isFieldUnavailable } from '../../model/fieldAvailability';
import type { MobRecord } from '../../model/prototypeRecord';
import type { BuilderClient } from '../../../session/builder/builderClient';
import type { BuilderMeta, SpecCatalog } from '../../../session/builder/prototypeRequests';
import { GroupSizeSection } from './GroupSizeSection';

/** The game marks every mobile as one; the review neither offers it nor drops it. */
const NPC_FLAG = 'ISNPC';

export interface FightReviewEditorProps {
  readonly draft: MobRecord;
  readonly set: (next: MobRecord) => void;
  readonly meta: BuilderMeta;
  readonly builder: BuilderClient;
  /** The game's procedure catalogue, once loaded. */
  readonly catalog: SpecCatalog | undefined;
  /** The setup pass edits only the group size and stats. */
  readonly setup: boolean;
  /** Whether a child is preparing something (a random fight), so the editor holds still. */
  readonly onWorking: (working: boolean) => void;
  readonly disabled?: boolean;
}

/** A fight review's draft: group size, combat numbers, flags and, outside the setup pass, its abilities. */
export function FightReviewEditor(props: FightReviewEditorProps) {
  const { draft, set, meta, builder, catalog, setup, onWorking, disabled } = props;
  const number = (field: 'level' | 'armor' | 'hitroll' | 'gold' | 'exp') => (
    <MobNumberField
      field={field}
      value={draft[field]}
      disabled={disabled}
      onValueChange={(value) => set({ ...draft, [field]: value })}
    />
  );
  const abilitiesLocked = draft.specs === undefined || isFieldUnavailable(draft, 'specs');
  return (
    <fieldset className="prototype-form review-editor__form" disabled={disabled}>
      <GroupSizeSection draft={draft} meta={meta} set={set} disabled={disabled} />
      <fieldset className="form-section review-editor__section">
        <legend>Fight stats</legend>
        <div className="form-grid">
          {number('level')}
          {number('armor')}
          {number('hitroll')}
          {number('gold')}
          {number('exp')}
          <DiceFields
            hitdice={draft.hitdice}
            damdice={draft.damdice}
            direct
            disabled={disabled}
            onChange={(field, dice) => set({ ...draft, [field]: dice })}
          />
          <div className="mob-form__summary form-field--wide">
            <DiceSummary label="HP" dice={draft.hitdice} />
            <DiceSummary label="Damage" dice={draft.damdice} />
          </div>
        </div>
      </fieldset>
      <fieldset className="form-section review-editor__section">
        <legend>Combat flags and effects</legend>
        <h5>Mob flags</h5>
        <FlagChips
          label="Mob flags"
          all={catalogueNames(meta.action).filter((flag) => flag !== NPC_FLAG)}
          on={draft.flags}
          group="mob"
          disabled={disabled}
          onChange={(flags) => set({ ...draft, flags })}
        />
        <h5>Always affected by</h5>
        <FlagChips
          label="Always affected by"
          all={catalogueNames(meta.affects)}
          on={draft.affects}
          group="affect"
          disabled={disabled}
          onChange={(affects) => set({ ...draft, affects })}
        />
      </fieldset>
      {!setup && (
        <>
          {catalog && !abilitiesLocked && (
            <BuildThisFight
              builder={builder}
              draft={draft}
              catalog={procedureCatalog(catalog)}
              onChange={set}
              onBusyChange={onWorking}
            />
          )}
          <fieldset className="form-section review-editor__section">
            <legend>Fight abilities and order</legend>
            {abilitiesLocked ? (
              <p className="form-hint">
                Fight abilities are unavailable in this game version. Existing settings are preserved.
              </p>
            ) : (
              <SpecialProceduresEditor
                kind="mob"
                value={draft.specs}
                catalog={catalog}
                onChange={(specs) => set({ ...draft, specs })}
                builder={builder}
                bossStats={draft}
              />
            )}
          </fieldset>
        </>
      )}
    </fieldset>
  );
}
