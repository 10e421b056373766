import { bossStatPresets, presetForSize } from '../../loot/bossStatPresets';
import { bossSizes, chancePercent, defaultMythicChance, setBossSize } from '../../loot/dropChances';
import { ChoiceField } from '../../forms/ChoiceField';
import { UNSET_BOSS_SIZE } from '../../forms/mobChoices';
import type { MobRecord } from '../../model/prototypeRecord';
import type { BuilderMeta } from '../../../session/builder/prototypeRequests';
import { groupSizeLabel, openingDraft } from './reviewEditorRules';

export interface GroupSizeSectionProps {
  readonly draft: MobRecord;
  readonly meta: BuilderMeta;
  readonly set: (next: MobRecord) => void;
  /** Offers the game's stat guideline for the chosen size. */
  readonly presets?: boolean;
  readonly disabled?: boolean;
}

/** "Recommended group size": the reviewed boss size and, on request, that size's stat guideline. */
export function GroupSizeSection({ draft, meta, set, presets = true, disabled }: GroupSizeSectionProps) {
  const size = draft.bossSize ?? null;
  const sizeDefault = defaultMythicChance(size);
  const preset = size === null ? undefined : presetForSize(bossStatPresets(meta.boss_stats_presets), size);
  return (
    <fieldset className="form-section review-editor__section">
      <legend>Recommended group size</legend>
      {meta.boss_size === true ? (
        <>
          <ChoiceField
            label="Reviewed boss size"
            choices={[
              [UNSET_BOSS_SIZE, 'Not reviewed / unset'],
              ...bossSizes.map((each) => [each, groupSizeLabel(each)] as const),
            ]}
            value={size ?? UNSET_BOSS_SIZE}
            disabled={disabled}
            onValue={(chosen) => set(setBossSize(draft, chosen === UNSET_BOSS_SIZE ? null : chosen))}
          />
          <p className="form-hint">
            {sizeDefault === undefined
              ? 'Existing chances stay as configured until you explicitly choose and save a size.'
              : `Named Mythic rewards use ${chancePercent(sizeDefault)}% per item unless that reward has a custom chance.`}
          </p>
        </>
      ) : (
        <p className="form-hint">
          Recommended boss sizes need the matching game update. Existing settings are preserved.
        </p>
      )}
      {presets && (
        <>
          <button
            type="button"
            disabled={disabled || !preset}
            onClick={() => {
              if (size === null) return;
              const staged = openingDraft(draft, meta, { presetSize: size });
              if (typeof staged !== 'string' && staged.kind === 'mob') set(staged);
            }}
          >
            Use {size ?? 'selected'}-character stat guideline in this draft
          </button>
          {preset && (
            <p className="form-hint">
              Stages {preset.hpRange[0]}–{preset.hpRange[1]} HP, {preset.damageDice[0]}d{preset.damageDice[1]}
              +{preset.damageDice[2]} damage, armor {preset.armor} and the guideline’s hit flags, gold and XP.
              Abilities and loot stay configured. Save below publishes the draft.
            </p>
          )}
        </>
      )}
    </fieldset>
  );
}
