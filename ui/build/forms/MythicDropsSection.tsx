import { useEffect, useState } from 'react';
import { NumberInput } from '../../components/NumberInput';
import type { BuilderClient } from '../../session/builder/builderClient';
import {
  chancePercent,
  defaultMythicChance,
  dropRowLimit,
  effectiveMythicChance,
  followBossSizeDefault,
  newDropRow,
  sizeDefaultBoxLabel,
  typeDropChance,
  withMythicDrops,
} from '../loot/dropChances';
import { mobMythicDrops } from '../loot/mythicDrops';
import type { MobRecord, MythicDrop } from '../model/prototypeRecord';
import { isFieldLocked } from '../model/fieldAvailability';
import { CheckField } from './fields/CheckField';
import { FormField } from './fields/FormField';
import type { FormProps } from './formProps';
import { PRESERVED_FIELD_NOTE } from './mobFormTexts';
import { usePreview } from './usePreview';

/** How long a source number must stay unchanged before the item is looked up. */
const SETTLE_MS = 250;

/** The number once it has stayed unchanged for a moment; undefined while it is changing. */
function useSettled(value: number): number | undefined {
  const [settled, setSettled] = useState<number | undefined>(undefined);
  useEffect(() => {
    const timer = setTimeout(() => setSettled(value), SETTLE_MS);
    return () => clearTimeout(timer);
  }, [value]);
  return settled === value ? settled : undefined;
}

/** The short name of an object once its number has settled and the game has found it. */
function useItemName(client: BuilderClient, vnum: number): string | undefined {
  const settled = useSettled(vnum);
  const item = usePreview(
    client,
    'obj',
    settled !== undefined && Number.isSafeInteger(settled) && settled >= 1 ? settled : undefined,
  );
  if (!item) return undefined;
  return item.short.trim() === '' ? `Item #${item.vnum}` : item.short;
}

interface DropRowProps extends Pick<FormProps<MobRecord>, 'client' | 'disabled' | 'onOpenPrototype'> {
  readonly index: number;
  readonly drop: MythicDrop;
  readonly mob: MobRecord;
  readonly knowsBossSizes: boolean;
  readonly onDrop: (drop: MythicDrop) => void;
  readonly onRemove: () => void;
}

function DropRow({
  index,
  drop,
  mob,
  knowsBossSizes,
  client,
  disabled,
  onOpenPrototype,
  onDrop,
  onRemove,
}: DropRowProps) {
  const itemName = useItemName(client, drop.source);
  const following = knowsBossSizes && drop.override !== true;
  const sizeApplies = following && defaultMythicChance(mob.bossSize) !== undefined;
  const shownChance = knowsBossSizes ? effectiveMythicChance(mob, drop) : drop.chance;
  return (
    <li className="mob-form__row">
      <FormField label={`Source item #${index + 1}`}>
        <NumberInput
          min={1}
          step={1}
          disabled={disabled}
          value={drop.source}
          onValueChange={(source) => onDrop({ ...drop, source: Math.round(source) })}
        />
      </FormField>
      {knowsBossSizes && (
        <CheckField
          label={sizeDefaultBoxLabel(mob.bossSize, 'form')}
          checked={following}
          disabled={disabled}
          onChange={(follow) => onDrop(followBossSizeDefault(mob, drop, follow))}
        />
      )}
      <FormField label="Item drop chance %">
        <NumberInput
          min={0.1}
          max={100}
          step={0.1}
          disabled={disabled || sizeApplies}
          value={Number(chancePercent(shownChance))}
          onValueChange={(percent) => onDrop(typeDropChance(drop, percent, knowsBossSizes, 'form'))}
        />
      </FormField>
      {itemName !== undefined && (
        <button
          type="button"
          className="mob-form__link"
          disabled={disabled}
          onClick={() => onOpenPrototype('obj', drop.source)}
        >
          {itemName}
        </button>
      )}
      <button type="button" disabled={disabled} onClick={onRemove}>
        Remove
      </button>
    </li>
  );
}

/**
 * A boss's named Mythic drops: each row an existing item and the chance it drops with. Where the game knows
 * boss sizes, a row follows its boss's reviewed size unless it overrides it with its own chance.
 */
export function MythicDropsSection({
  draft,
  onDraft,
  meta,
  client,
  direct,
  disabled,
  onOpenPrototype,
}: FormProps<MobRecord>) {
  if (isFieldLocked(draft, 'mythic', direct))
    return (
      <div className="form-section">
        <p className="form-hint">
          Named forged drops are unavailable in the direct engine.{PRESERVED_FIELD_NOTE}
        </p>
      </div>
    );
  const multiple = meta.mythic_multiple === true;
  const knowsBossSizes = meta.boss_size === true;
  const drops = mobMythicDrops(draft);
  const store = (next: readonly MythicDrop[]) => onDraft(withMythicDrops(draft, next, multiple));
  return (
    <fieldset className="form-section">
      <legend>Named Mythic drops</legend>
      {drops.length > 0 && (
        <ul className="mob-form__rows">
          {drops.map((drop, index) => (
            <DropRow
              key={index}
              index={index}
              drop={drop}
              mob={draft}
              knowsBossSizes={knowsBossSizes}
              client={client}
              disabled={disabled}
              onOpenPrototype={onOpenPrototype}
              onDrop={(changed) => store(drops.map((each, at) => (at === index ? changed : each)))}
              onRemove={() => store(drops.filter((_, at) => at !== index))}
            />
          ))}
        </ul>
      )}
      <div className="form-row">
        <button
          type="button"
          disabled={disabled || drops.length >= dropRowLimit(multiple)}
          onClick={() => store([...drops, newDropRow(draft.bossSize, knowsBossSizes)])}
        >
          Add Mythic drop
        </button>
      </div>
      {!multiple && (
        <p className="form-hint">
          Multiple named drops need the matching game update; the existing single-drop setting is retained.
        </p>
      )}
      <p className="form-hint">
        Each row rolls independently. Two 100% rows both drop; two 50% rows can drop neither, either, or both.
        Up to 16 named copies can be configured. Repeat a source to allow two copies of the same item. Choose
        existing wearable items with positive stat bonuses. Ordinary loads and random forged drops stay
        unchanged.
      </p>
    </fieldset>
  );
}
