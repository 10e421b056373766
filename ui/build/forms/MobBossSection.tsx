import {
  applyBossStatPreset,
  bossPresetButtonLabel,
  bossPresetSummary,
  bossStatPresets,
  presetForSize,
} from '../loot/bossStatPresets';
import { bossSizes, setBossSize } from '../loot/dropChances';
import type { MobRecord } from '../model/prototypeRecord';
import { ChoiceField } from './ChoiceField';
import type { FormProps } from './formProps';
import { bossSizeChoices, UNSET_BOSS_SIZE } from './mobChoices';

/**
 * A boss's recommended group size, where the game knows boss sizes, and the game's stat guidelines for a
 * boss of each size, staged onto the draft on request.
 */
export function MobBossSection({ draft, onDraft, meta, disabled }: FormProps<MobRecord>) {
  const presets = bossStatPresets(meta.boss_stats_presets);
  return (
    <fieldset className="form-section">
      <legend>Boss stats</legend>
      {meta.boss_size === true && (
        <div className="form-grid">
          <ChoiceField
            label="Recommended group size"
            choices={bossSizeChoices(draft.bossSize)}
            value={draft.bossSize ?? UNSET_BOSS_SIZE}
            disabled={disabled}
            onValue={(size) => onDraft(setBossSize(draft, size === UNSET_BOSS_SIZE ? null : size))}
          />
          <p className="form-hint form-field--wide">
            Set explicitly during review. Save applies the recommendation and inherited Mythic chances. Combat
            stats change only when you stage a preset. Each item rolls independently; overrides stay fixed.
          </p>
        </div>
      )}
      <ul className="mob-form__rows">
        {bossSizes.map((size) => {
          const preset = presetForSize(presets, size);
          return (
            <li key={size} className="mob-form__row">
              <button
                type="button"
                disabled={disabled || !preset}
                onClick={() => preset && onDraft(applyBossStatPreset(draft, preset))}
              >
                {bossPresetButtonLabel(size)}
              </button>
              <span>{bossPresetSummary(preset)}</span>
            </li>
          );
        })}
      </ul>
      <p className="form-hint">
        Stages boss stats, Sanctuary and required boss flags. XP already includes its bonuses; procedures and
        loot stay unchanged. The 3-character preset clears !FLEE; you can enable it again below. Save applies
        the draft.
      </p>
    </fieldset>
  );
}
