/**
 * The four values of an item as the object form shows them. What a value means depends on the item type; the
 * game's catalogue names the fields and their choices, and a value the catalogue does not know is kept and
 * shown as it stands, never replaced by a choice the builder did not make.
 */
import { isJsonRecord } from '../../common/jsonShape';
import { itemSpellChoices } from '../loot/useItemSpells';
import { diceText } from '../../map/library/itemValues';
import { titleCase } from './prose';

export interface ValueField {
  readonly label: string;
  /** "spell", "flags", "unused" or another kind the game names. */
  readonly kind: string;
  readonly choices: readonly (readonly [value: number, name: string])[];
  readonly hint: string;
}

export interface ValueCatalog {
  readonly fields: readonly ValueField[];
  readonly spells: ReturnType<typeof itemSpellChoices>;
}

export interface ValueChoice {
  readonly value: number;
  readonly name: string;
  readonly disabled: boolean;
}

const text = (value: unknown): string => (typeof value === 'string' ? value : '');

function fieldOf(value: unknown): ValueField {
  const field = isJsonRecord(value) ? value : {};
  const choices = Array.isArray(field.choices) ? (field.choices as unknown[]) : [];
  return {
    label: text(field.label),
    kind: text(field.kind),
    choices: choices.flatMap((choice) =>
      Array.isArray(choice) && Number.isSafeInteger(choice[0]) && typeof choice[1] === 'string'
        ? [[choice[0] as number, choice[1]] as const]
        : [],
    ),
    hint: text(field.hint),
  };
}

/** The catalogue of an item type's values from the game's answer; anything but four fields is none. */
export function valueCatalog(answer: unknown): ValueCatalog | undefined {
  if (!isJsonRecord(answer) || !Array.isArray(answer.fields) || answer.fields.length !== 4) return undefined;
  return { fields: answer.fields.map(fieldOf), spells: itemSpellChoices(answer.spells) };
}

const fallbackLabels: Readonly<Record<string, readonly string[]>> = {
  WEAPON: ['', 'Damage dice', 'Dice sides', 'Attack type'],
  ARMOR: ['Armor value', '', '', ''],
  INSTRUMENT: ['Harmony tier', 'Damage dice', 'Dice sides', 'Attack type'],
  LIGHT: ['', '', 'Hours of light (-1 forever)', ''],
  CONTAINER: ['Holds (weight)', 'Lock flags', 'Key object', ''],
};

/** The label of value `index`: the catalogue's, else the client's own for the type, else a neutral one. */
export function valueLabel(field: ValueField | undefined, type: string, index: number): string {
  const fallback = Object.hasOwn(fallbackLabels, type) ? fallbackLabels[type][index] : '';
  if (field?.label) return field.label;
  if (fallback) return fallback;
  return field ? `Unused / special value ${index} (preserved)` : `Special value ${index}`;
}

/** The values a type shows: wands and staves keep value 2 to themselves. */
export const shownValues = (type: string): number[] =>
  type === 'WAND' || type === 'STAFF' ? [0, 1, 3] : [0, 1, 2, 3];

const named = (value: number, name: string): ValueChoice => ({ value, name, disabled: false });

/**
 * The choices of a value field holding `current`, in the order shown: values below 1 first, the rest by
 * name. A current value among none of them is offered, disabled, as preserved, so it stays selected until
 * the builder picks another one.
 */
export function valueChoices(
  field: ValueField,
  spells: ValueCatalog['spells'],
  type: string,
  current: number,
) {
  const choices: ValueChoice[] =
    field.kind === 'spell'
      ? [
          named(-1, 'None'),
          ...(current === 0 ? [named(0, 'None (existing)')] : []),
          ...spells.map(({ id, name, supported }) => ({
            value: id,
            name: supported ? name : `${name} (not supported by ${titleCase(type)})`,
            disabled: !supported,
          })),
        ]
      : field.choices.map(([value, name]) => named(value, titleCase(name)));
  if (choices.length > 0 && !choices.some((choice) => choice.value === current)) {
    choices.push({ value: current, name: `Unknown existing value (${current}) — preserved`, disabled: true });
  }
  const low = choices.filter((choice) => choice.value < 1);
  const rest = choices.filter((choice) => choice.value >= 1).sort((a, b) => a.name.localeCompare(b.name));
  return [...low, ...rest];
}

/** Whether a flag choice's bits are set in a value, and the value with them switched. */
export const hasValueFlag = (current: number, flag: number): boolean =>
  (current & flag) === flag && flag !== 0;
export const toggleValueFlag = (current: number, flag: number): number => current ^ flag;

/** The dice line under a weapon's sides, when both dice values are set. */
export function weaponDiceHint(type: string, values: readonly number[]): string | undefined {
  const [, count = 0, sides = 0] = values;
  return (type === 'WEAPON' || type === 'INSTRUMENT') && diceText(count, sides) !== ''
    ? diceText(count, sides)
    : undefined;
}
