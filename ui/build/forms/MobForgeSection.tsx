import { NumberInput } from '../../components/NumberInput';
import { newMobForgeRule } from '../loot/mobForgeRule';
import { isFieldLocked } from '../model/fieldAvailability';
import type { MobForgeRule, MobRecord } from '../model/prototypeRecord';
import { CheckField } from './fields/CheckField';
import { FormField } from './fields/FormField';
import { ForgeChanceField } from './fields/ForgeChanceField';
import type { FormProps } from './formProps';
import { catalogueNames } from './catalogueNames';
import { ChoiceField } from './ChoiceField';
import { forgeCatalogChoices, zoneForgeLine } from './mobChoices';
import { PRESERVED_FIELD_NOTE } from './mobFormTexts';

/**
 * "Forged drops from this mob": the zone's rule for random Forged gear, and the mob's own rule that stands in
 * for it. The engine interface may not carry the rule; it is then shown as kept, not editable.
 */
export function MobForgeSection({ draft, onDraft, meta, direct, disabled }: FormProps<MobRecord>) {
  const brackets = catalogueNames(meta.forge_brackets);
  const themes = catalogueNames(meta.forge_themes);
  const archetypes = catalogueNames(meta.forge_archetypes);
  const rule = draft.forge;
  const setRule = (patch: Partial<MobForgeRule>) =>
    rule && onDraft({ ...draft, forge: { ...rule, ...patch } });

  return (
    <fieldset className="form-section">
      <legend>Forged drops from this mob</legend>
      <p>{zoneForgeLine(draft, themes)}</p>
      {isFieldLocked(draft, 'forge', direct) ? (
        <p className="form-hint">
          Random forged drops are unavailable in the direct engine.{PRESERVED_FIELD_NOTE}
        </p>
      ) : (
        <>
          <h4>Random forged gear</h4>
          <CheckField
            label=" This mob has its own rule (otherwise the zone's rule applies)"
            checked={rule !== null}
            disabled={disabled}
            onChange={(own) => onDraft({ ...draft, forge: own ? newMobForgeRule('form') : null })}
          />
          {rule && (
            <div className="form-grid">
              <ChoiceField
                label="Drop level"
                choices={forgeCatalogChoices("By the mob's level", brackets, rule.tier)}
                value={rule.tier}
                disabled={disabled}
                onValue={(tier) => setRule({ tier })}
              />
              <ForgeChanceField
                label="Chance %"
                chance={rule.chance}
                disabled={disabled}
                onChance={(chance) => setRule({ chance })}
              />
              <ChoiceField
                label="Look"
                choices={forgeCatalogChoices("The zone's", themes, rule.theme)}
                value={rule.theme}
                disabled={disabled}
                onValue={(theme) => setRule({ theme })}
              />
              <ChoiceField
                label="Leans toward"
                choices={forgeCatalogChoices("The player's class", archetypes, rule.bias, ' gear')}
                value={rule.bias}
                disabled={disabled}
                onValue={(bias) => setRule({ bias })}
              />
              <FormField label="Max drops per kill (0 = no limit)">
                <NumberInput
                  min={0}
                  step={1}
                  disabled={disabled}
                  value={rule.cap}
                  onValueChange={(cap) => setRule({ cap: Math.max(0, Math.round(cap)) })}
                />
              </FormField>
            </div>
          )}
          <p className="form-hint">
            {
              "This random drop uses the player's class and can reach Endgame only when this mob is explicitly set to that tier. Ultra is the highest zone-wide tier. The chance is per player in the killing group; carried items are set in zone commands."
            }
          </p>
        </>
      )}
    </fieldset>
  );
}
