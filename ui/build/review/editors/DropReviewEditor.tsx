import { CheckField } from '../../forms/fields/CheckField';
import { FormField } from '../../forms/fields/FormField';
import { ForgeChanceField } from '../../forms/fields/ForgeChanceField';
import { ChoiceField } from '../../forms/ChoiceField';
import { catalogueNames } from '../../forms/catalogueNames';
import {
  defaultMythicChance,
  effectiveMythicChance,
  followBossSizeDefault,
  sizeDefaultBoxLabel,
  typeDropChance,
  withMythicDrops,
} from '../../loot/dropChances';
import { newMobForgeRule, withZoneForgeChance } from '../../loot/mobForgeRule';
import { mobMythicDrops } from '../../loot/mythicDrops';
import { isFieldUnavailable } from '../../model/fieldAvailability';
import type { MobForgeRule, MobRecord, MythicDrop } from '../../model/prototypeRecord';
import { NumberInput } from '../../../components/NumberInput';
import type { BuilderMeta } from '../../../session/builder/prototypeRequests';
import { GroupSizeSection } from './GroupSizeSection';
import { catalogEntry, effectiveForgeText, zoneForgeSetting } from './reviewEditorRules';

export interface DropReviewEditorProps {
  readonly draft: MobRecord;
  readonly set: (next: MobRecord) => void;
  readonly meta: BuilderMeta;
  /** The reward's item number. */
  readonly item: number;
  readonly name: string;
  /** A review of the boss's random Forged gear only: the named rewards are not shown. */
  readonly randomOnly: boolean;
  readonly disabled?: boolean;
}

const choices = (first: string, names: readonly string[]) => [
  [0, first] as const,
  ...names.map((name, at) => [at + 1, catalogEntry(names, at + 1) ?? name] as const),
];

/** A drop review's draft: this reward's named rows, and the boss's regular random Forged gear. */
export function DropReviewEditor({
  draft,
  set,
  meta,
  item,
  name,
  randomOnly,
  disabled,
}: DropReviewEditorProps) {
  const drops = mobMythicDrops(draft);
  const knowsSizes = meta.boss_size === true;
  const setDrop = (at: number, drop: MythicDrop) =>
    set(
      withMythicDrops(
        draft,
        drops.map((each, index) => (index === at ? drop : each)),
        meta.mythic_multiple === true,
      ),
    );
  const rows = drops.flatMap((drop, at) => (drop.source === item ? [{ drop, at }] : []));
  const sizeDefault = defaultMythicChance(draft.bossSize);
  return (
    <fieldset className="prototype-form review-editor__form" disabled={disabled}>
      {!randomOnly && (
        <>
          <GroupSizeSection draft={draft} meta={meta} set={set} presets={false} disabled={disabled} />
          <fieldset className="form-section review-editor__section">
            <legend>Named Mythic reward</legend>
            {isFieldUnavailable(draft, 'mythic') ? (
              <p className="form-hint">
                Named drops are unavailable in this game version. Existing settings are preserved.
              </p>
            ) : rows.length === 0 ? (
              <p className="form-hint">
                This reward uses a special encounter rule. Its ordinary chance cannot be changed here; review
                its full rule before editing.
              </p>
            ) : (
              rows.map(({ drop, at }) => {
                const follows = knowsSizes && sizeDefault !== undefined && drop.override !== true;
                return (
                  <div key={at} className="review-editor__row">
                    <p>
                      {name} · reward row {at + 1}
                    </p>
                    <CheckField
                      label={` ${sizeDefaultBoxLabel(draft.bossSize, 'review')}`}
                      checked={follows}
                      disabled={disabled || sizeDefault === undefined}
                      onChange={(follow) => setDrop(at, followBossSizeDefault(draft, drop, follow))}
                    />
                    <FormField label={`Mythic chance for row ${at + 1} (%)`}>
                      <NumberInput
                        min={0.1}
                        max={100}
                        step={0.1}
                        disabled={disabled}
                        value={effectiveMythicChance(draft, drop) / 10}
                        onValueChange={(percent) =>
                          setDrop(at, typeDropChance(drop, percent, knowsSizes, 'review'))
                        }
                      />
                    </FormField>
                    <p className="form-hint">
                      {follows
                        ? 'Changing the chance creates a custom override for this reward.'
                        : 'This chance is configured for this reward.'}{' '}
                      Each named item rolls independently.
                    </p>
                  </div>
                );
              })
            )}
          </fieldset>
        </>
      )}
      <RandomForgeSection draft={draft} set={set} meta={meta} disabled={disabled} />
    </fieldset>
  );
}

function RandomForgeSection({
  draft,
  set,
  meta,
  disabled,
}: Pick<DropReviewEditorProps, 'draft' | 'set' | 'meta' | 'disabled'>) {
  const brackets = catalogueNames(meta.forge_brackets);
  const themes = catalogueNames(meta.forge_themes);
  const archetypes = catalogueNames(meta.forge_archetypes);
  const rule = draft.forge;
  const setRule = (patch: Partial<MobForgeRule>) => rule && set({ ...draft, forge: { ...rule, ...patch } });
  const locked = isFieldUnavailable(draft, 'forge');
  return (
    <fieldset className="form-section review-editor__section">
      <legend>Regular random Forged gear</legend>
      {locked ? (
        <p className="form-hint">
          Random Forged drops are unavailable in this game version. Existing settings are preserved.
        </p>
      ) : (
        <>
          <p>{zoneForgeSetting(draft, themes)}</p>
          <CheckField
            label=" Use mob-specific Forge settings"
            checked={rule !== null}
            disabled={disabled}
            onChange={(own) => set({ ...draft, forge: own ? newMobForgeRule('review') : null })}
          />
          {rule ? (
            <div className="form-grid">
              <ChoiceField
                label="Drop level"
                choices={choices('By the mob’s level', brackets)}
                value={rule.tier}
                disabled={disabled}
                onValue={(tier) => setRule({ tier })}
              />
              <CheckField
                label=" Use zone chance"
                checked={rule.chance === 0}
                disabled={disabled}
                onChange={(useZone) => set({ ...draft, forge: withZoneForgeChance(draft, useZone) })}
              />
              {rule.chance > 0 && (
                <ForgeChanceField
                  label="Regular Forged chance (%)"
                  chance={rule.chance}
                  disabled={disabled}
                  onChance={(chance) => setRule({ chance })}
                />
              )}
              <p className="form-field--wide">{effectiveForgeText(draft)}</p>
              <FormField label="Maximum random drops per kill (0 = no limit)">
                <NumberInput
                  min={0}
                  step={1}
                  disabled={disabled}
                  value={rule.cap}
                  onValueChange={(cap) => setRule({ cap: Math.max(0, Math.round(cap)) })}
                />
              </FormField>
              <ChoiceField
                label="Appearance"
                choices={choices('Use zone appearance', themes)}
                value={rule.theme}
                disabled={disabled}
                onValue={(theme) => setRule({ theme })}
              />
              <ChoiceField
                label="Build focus"
                choices={choices('Each recipient’s class', archetypes)}
                value={rule.bias}
                disabled={disabled}
                onValue={(bias) => setRule({ bias })}
              />
            </div>
          ) : (
            <p className="form-hint">
              {effectiveForgeText(draft)} Uses the zone’s rule. Enable the mob-specific setting to select
              Endgame or adjust its percentage.
            </p>
          )}
          <p className="form-hint">
            Random Forged gear is separate from named Mythic rewards. Endgame requires a mob-specific rule.
          </p>
        </>
      )}
    </fieldset>
  );
}
