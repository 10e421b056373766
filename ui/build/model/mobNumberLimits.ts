/** The ranges of a mobile's numbers that the game can store, with the hints and refusals that name them. */
import type { FieldEdit, MobRecord } from './prototypeRecord';

export interface NumberLimit {
  readonly label: string;
  readonly min: number;
  readonly max: number;
}

export const mobNumberLimits = {
  armor: { label: 'Armor class', min: -32_768, max: 32_767 },
  hitroll: { label: 'Hitroll', min: -32_768, max: 32_767 },
  level: { label: 'Mobile level', min: 1, max: 39 },
  alignment: { label: 'Alignment', min: -1_000, max: 1_000 },
  sex: { label: 'Sex', min: 0, max: 2 },
  gold: { label: 'Gold', min: 0, max: 2_147_483_647 },
  exp: { label: 'Experience', min: -2_147_483_648, max: 2_147_483_647 },
} as const satisfies Record<string, NumberLimit>;

export type LimitedMobField = keyof typeof mobNumberLimits;

/** The order the fields are checked in when none is given. */
export const MOB_NUMBER_ORDER: readonly LimitedMobField[] = [
  'level',
  'alignment',
  'sex',
  'gold',
  'exp',
  'armor',
  'hitroll',
];

const isLimited = (field: string): field is LimitedMobField => Object.hasOwn(mobNumberLimits, field);

const number = (value: number) => value.toLocaleString('en-US');

/** The hint beside a limited field. */
export function mobNumberHint(field: LimitedMobField): string {
  const { min, max } = mobNumberLimits[field];
  const hint = `Whole number from ${number(min)} to ${number(max)}.`;
  return field === 'exp' ? `${hint} Negative values are saved as 0.` : hint;
}

/** The refusal for a value of a limited field, or undefined when the game can store it. */
export function mobNumberError(field: LimitedMobField, value: unknown): string | undefined {
  const { label, min, max } = mobNumberLimits[field];
  if (!Number.isSafeInteger(value))
    return `${label} must be a whole number from ${number(min)} to ${number(max)}.`;
  const whole = value as number;
  return whole < min || whole > max
    ? `${label} must be between ${number(min)} and ${number(max)}.`
    : undefined;
}

/** The first refusal among `fields` of the draft, in the order given. */
export function checkMobNumbers(
  draft: MobRecord,
  fields: readonly string[] = MOB_NUMBER_ORDER,
): string | undefined {
  for (const field of fields) {
    const error = isLimited(field) ? mobNumberError(field, draft[field]) : undefined;
    if (error !== undefined) return error;
  }
  return undefined;
}

/** The level first, then every edited field with a limit in the order of the edits. */
export const checkMobEdits = (draft: MobRecord, edits: readonly FieldEdit[]): string | undefined =>
  checkMobNumbers(draft, ['level', ...edits.map((e) => e.field)]);
