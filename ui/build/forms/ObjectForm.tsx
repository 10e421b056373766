/**
 * The object form of the Build window: an item's texts, type and numbers, its values, flags and bonuses,
 * what it keeps on its wearer, its named Mythic profile and where it loads. It only hands a changed draft to
 * `onDraft`; nothing reaches the game before "Save changes".
 */
import { NumberInput } from '../../components/NumberInput';
import { MythicProfileEditor } from '../loot/MythicProfileEditor';
import { isFieldLocked } from '../model/fieldAvailability';
import type { ObjectRecord } from '../model/prototypeRecord';
import { catalogueNames, choicesWith } from './catalogueNames';
import { Extra2Chips } from './Extra2Chips';
import { FlagChips } from './fields/FlagChips';
import { FormField } from './fields/FormField';
import { LongTextField } from './fields/LongTextField';
import type { FormProps } from './formProps';
import { ItemValues } from './ItemValues';
import { ObjectLooks } from './ObjectLooks';
import { balanceSummary } from './objectRules';
import { StatBonuses } from './StatBonuses';
import { WhereItLoads } from './WhereItLoads';
import { WornEffects } from './WornEffects';
import './objectForm.css';

type WholeField = 'minlevel' | 'weight' | 'cost' | 'rent';

const wholeFields: readonly [WholeField, string][] = [
  ['minlevel', 'Minimum level'],
  ['weight', 'Weight'],
  ['cost', 'Value (coins)'],
  ['rent', 'Rent per day'],
];

/** A count the game keeps whole and not below 0. */
const wholeFromZero = (typed: number): number =>
  Number.isFinite(typed) ? Math.max(0, Math.trunc(typed)) : 0;

/** The ground line a record keeps may end in line breaks; the field does not show them. */
const withoutTrailingBreaks = (text: string): string => text.replace(/[\r\n]+$/, '');

export function ObjectForm({
  draft,
  onDraft,
  meta,
  client,
  direct,
  disabled = false,
  onOpenZoneCommand,
}: FormProps<ObjectRecord>) {
  const change = (patch: Partial<ObjectRecord>) => onDraft({ ...draft, ...patch });
  const types = choicesWith(catalogueNames(meta.item_types), draft.type);
  const balance = balanceSummary(draft);
  const mythicLocked =
    isFieldLocked(draft, 'mythic_eligible', direct) || isFieldLocked(draft, 'mythic_profile', direct);

  return (
    <fieldset className="prototype-form object-form" disabled={disabled} aria-label={`Object #${draft.vnum}`}>
      <div className="form-grid">
        <FormField label="Keywords" wide>
          <input
            type="text"
            value={draft.keywords}
            onChange={(event) => change({ keywords: event.target.value })}
          />
        </FormField>
        <FormField label="Short name (a long sword)" wide>
          <input
            type="text"
            value={draft.short}
            onChange={(event) => change({ short: event.target.value })}
          />
        </FormField>
        <FormField label="Seen on the ground" wide>
          <textarea
            rows={2}
            value={withoutTrailingBreaks(draft.long)}
            onChange={(event) => change({ long: event.target.value })}
          />
        </FormField>
        <ObjectLooks item={draft} onItem={onDraft} />
        <LongTextField
          label={draft.type === 'NOTE' ? 'Note text (when read)' : 'Action / use text'}
          value={draft.action}
          onChange={(action) => change({ action })}
        />
        <FormField label="Type">
          <select value={draft.type} onChange={(event) => change({ type: event.target.value })}>
            {types.map((type) => (
              <option key={type} value={type}>
                {type}
              </option>
            ))}
          </select>
        </FormField>
        {wholeFields.map(([field, label]) => (
          <FormField key={field} label={label}>
            <NumberInput
              value={draft[field]}
              min={0}
              step={1}
              onValueChange={(typed) => change({ [field]: wholeFromZero(typed) })}
            />
          </FormField>
        ))}
      </div>

      <ItemValues
        client={client}
        type={draft.type}
        values={draft.values}
        named={meta.object_values === true}
        onValues={(values) => change({ values })}
      />

      <fieldset className="form-section">
        <legend>Worn on</legend>
        <FlagChips
          all={meta.wear}
          on={draft.wear}
          group="wear"
          label="Worn on"
          onChange={(wear) => change({ wear })}
        />
      </fieldset>
      <fieldset className="form-section">
        <legend>Extra flags</legend>
        <FlagChips
          all={meta.extra}
          on={draft.extra}
          group="object"
          label="Extra flags"
          onChange={(extra) => change({ extra })}
        />
        {direct ? (
          <Extra2Chips
            item={draft}
            catalogue={meta.extra2}
            label="More extra flags"
            onChange={(extra2) => change({ extra2 })}
          />
        ) : (
          <FlagChips
            all={meta.extra2.filter((flag) => flag !== 'FAVORITE')}
            on={draft.extra2}
            group="object2"
            label="More extra flags"
            onChange={(extra2) => change({ extra2 })}
          />
        )}
      </fieldset>

      {balance && (
        <section className="form-section object-form__balance" aria-label="Live draft balance summary">
          <h3>Live draft balance summary</h3>
          {balance.map((line) => (
            <p key={line}>{line}</p>
          ))}
        </section>
      )}

      <StatBonuses applies={draft.applies} stats={meta.apply} onApplies={(applies) => change({ applies })} />
      <WornEffects
        legend="Spells kept on the wearer"
        field="spell"
        item={draft}
        current={draft.spells}
        catalogue={meta.wear_spells}
        direct={direct}
        note="Wearing the item casts these with their normal message; they last while it is worn."
        onChange={(spells) => change({ spells })}
      />
      <WornEffects
        legend="Permanent affects while worn"
        field="perm"
        item={draft}
        current={draft.perms}
        catalogue={meta.affects}
        direct={direct}
        note="Use sparingly: a sanctuary ring changes a whole zone's balance."
        onChange={(perms) => change({ perms })}
      />

      {mythicLocked ? (
        <p className="form-section form-hint">
          Named Mythic profiles are unavailable in the direct engine. Existing source-game profiles are not
          represented here, so this editor is disabled to protect them.
        </p>
      ) : (
        <MythicProfileEditor item={draft} meta={meta} set={(mythic_profile) => change({ mythic_profile })} />
      )}

      {meta.object_loads === true && (
        <WhereItLoads client={client} vnum={draft.vnum} onOpenZoneCommand={onOpenZoneCommand} />
      )}
    </fieldset>
  );
}
