import type { MobRecord } from '../model/prototypeRecord';
import type { FormProps } from './formProps';
import {
  suggestedMobStats,
  suggestionButtonLabel,
  suggestionGuideline,
  suggestionTiers,
} from './mobSuggestions';

/**
 * The game's reference stats for the mobile's level, one tier per level and three for level 39; a tier's
 * button stages them onto the draft.
 */
export function MobSuggestedStats({
  draft,
  onDraft,
  meta,
  disabled,
}: Pick<FormProps<MobRecord>, 'draft' | 'onDraft' | 'meta' | 'disabled'>) {
  return (
    <fieldset className="form-section">
      <legend>Suggested stats</legend>
      <ul className="mob-form__rows">
        {suggestionTiers(draft.level).map((tier) => {
          const suggested = suggestedMobStats(draft, meta.mob_suggestions, tier);
          return (
            <li key={tier} className="mob-form__row">
              <button
                type="button"
                disabled={disabled || !suggested}
                onClick={() => suggested && onDraft(suggested)}
              >
                {suggestionButtonLabel(draft.level, tier)}
              </button>
              <span>{suggestionGuideline(meta.mob_suggestions, draft.level, tier)}</span>
            </li>
          );
        })}
      </ul>
      <p className="form-hint">
        Stages the reference stats and hit flags for review. Save applies them; all three 39 tiers stay level
        39.
      </p>
    </fieldset>
  );
}
