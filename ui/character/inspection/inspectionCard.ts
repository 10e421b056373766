/**
 * The cards the game answers to "Item.Inspect" and "Ability.Inspect", read into the shapes the popup
 * shows. Fields the client does not show are left out; fields of the wrong type read as missing.
 */
import { decodeFieldEncodings } from '../../session/byteStrings';
import { finiteNumber, isJsonRecord } from '../../common/jsonShape';

type JsonRecord = Readonly<Record<string, unknown>>;

export const UNSUPPORTED_CARD = 'The game returned an unsupported inspection card.';

export interface DamageDice {
  readonly count: number;
  readonly size: number;
  readonly average: number;
}

/** Either something that is available with its facts, or the reason it is not. */
export type Availability<Facts> =
  ({ readonly available: true } & Facts) | { readonly available: false; readonly reason: string };

export interface ItemFacts {
  readonly name: string;
  readonly known: boolean;
  readonly type?: string;
  readonly minimumLevel?: number;
  readonly weight?: number;
  readonly armorRating?: number;
  readonly damageDice?: DamageDice;
  readonly modifiers: readonly { readonly value: number; readonly label: string }[];
  readonly restrictions?: Availability<{ readonly blockedForYou: readonly string[] }>;
  readonly forge?: Availability<{
    readonly qualityRank?: string;
    readonly material?: string;
    readonly archetype?: string;
  }>;
  readonly usableBy: readonly string[];
  readonly flags: readonly string[];
  readonly flags2: readonly string[];
  readonly spells: readonly string[];
  readonly affects: readonly string[];
  readonly unavailable: readonly string[];
  readonly vnum?: number;
}

export interface PropertySet {
  readonly flags: readonly string[];
  readonly flags2: readonly string[];
  readonly spells: readonly string[];
  readonly affects: readonly string[];
}

export interface DeltaRow {
  readonly key: string;
  readonly label: string;
  readonly before?: number;
  readonly after?: number;
  readonly delta?: number;
}

export interface Comparison {
  readonly slot?: number;
  readonly slotName: string;
  readonly replaced: ItemFacts | null;
  readonly eligibility: { readonly status: string; readonly reasons: readonly string[] };
  readonly modifierDeltas: Availability<{ readonly rows: readonly DeltaRow[] }>;
  readonly propertyDeltas: Availability<{ readonly gained: PropertySet; readonly lost: PropertySet }>;
  readonly projectedStats:
    | {
        readonly available: true;
        readonly before: JsonRecord;
        readonly after: JsonRecord;
        readonly notProjected: readonly string[];
      }
    | { readonly available: false; readonly reasons: readonly string[] };
}

export interface ItemCard {
  readonly kind: 'item';
  readonly item: ItemFacts;
  readonly comparisons: readonly Comparison[];
  readonly worn?: { readonly slot?: number; readonly slotName?: string };
}

export interface AbilityCard {
  readonly kind: 'ability';
  readonly abilityKind: string;
  readonly name: string;
  readonly ownClass: {
    readonly name: string;
    readonly level?: number;
    readonly requiredLevel?: number;
    readonly proficiency?: number;
    readonly eligible: boolean;
  };
  readonly mana: string;
  readonly position?: string;
  readonly targets: readonly string[];
  readonly guide: string;
  readonly coverage?: string;
}

export type InspectionCard = ItemCard | AbilityCard;

const record = (value: unknown): JsonRecord => (isJsonRecord(value) ? value : {});
const text = (value: unknown): string | undefined => (typeof value === 'string' ? value : undefined);
const texts = (value: unknown): string[] =>
  Array.isArray(value) ? value.filter((entry): entry is string => typeof entry === 'string') : [];
const available = (value: JsonRecord): boolean => value['status'] === 'available';

function availability<Facts>(
  value: unknown,
  facts: (found: JsonRecord) => Facts,
  fallback = '',
): Availability<Facts> | undefined {
  if (!isJsonRecord(value)) return undefined;
  return available(value)
    ? { available: true, ...facts(value) }
    : { available: false, reason: text(value['reason']) || fallback };
}

function readDice(value: unknown): DamageDice | undefined {
  const dice = record(value);
  const [count, size, average] = [dice['count'], dice['size'], dice['average']].map(finiteNumber);
  return count === undefined || size === undefined ? undefined : { count, size, average: average ?? 0 };
}

function readItem(value: unknown): ItemFacts {
  const item = record(decodeFieldEncodings(value, record(value)['fieldEncodings']));
  const damageDice = readDice(item['damageDice']);
  const optionalNumber = (key: string) => {
    const found = finiteNumber(item[key]);
    return found === undefined ? {} : { [key]: found };
  };
  const restrictions = availability(item['restrictions'], (found) => ({
    blockedForYou: texts(found['blockedForYou']),
  }));
  const forge = availability(item['forge'], (found) => ({
    ...(text(found['qualityRank']) !== undefined && { qualityRank: String(found['qualityRank']) }),
    ...(typeof found['qualityRank'] === 'number' && { qualityRank: String(found['qualityRank']) }),
    ...(text(found['material']) !== undefined && { material: String(found['material']) }),
    ...(text(found['archetype']) !== undefined && { archetype: String(found['archetype']) }),
  }));
  return {
    name: text(item['name']) ?? '',
    known: item['known'] !== false,
    ...(text(item['type']) !== undefined && { type: String(item['type']) }),
    ...optionalNumber('minimumLevel'),
    ...optionalNumber('weight'),
    ...optionalNumber('armorRating'),
    ...optionalNumber('vnum'),
    ...(damageDice && { damageDice }),
    modifiers: (Array.isArray(item['modifiers']) ? item['modifiers'] : []).flatMap((entry) => {
      const modifier = record(entry);
      const amount = finiteNumber(modifier['value']);
      const label = text(modifier['label']);
      return amount === undefined || label === undefined ? [] : [{ value: amount, label }];
    }),
    ...(restrictions && { restrictions }),
    ...(forge && { forge }),
    usableBy: texts(item['usableBy']),
    flags: texts(item['flags']),
    flags2: texts(item['flags2']),
    spells: texts(item['spells']),
    affects: texts(item['affects']),
    unavailable: texts(item['unavailable']),
  } as ItemFacts;
}

function readProperties(value: unknown): PropertySet {
  const set = record(value);
  return {
    flags: texts(set['flags']),
    flags2: texts(set['flags2']),
    spells: texts(set['spells']),
    affects: texts(set['affects']),
  };
}

function readComparison(value: unknown): Comparison {
  const comparison = record(value);
  const eligibility = record(comparison['eligibility']);
  const projected = record(comparison['projectedStats']);
  const slot = finiteNumber(comparison['slot']);
  return {
    ...(slot !== undefined && { slot }),
    slotName: text(comparison['slotName']) ?? '',
    replaced: isJsonRecord(comparison['replaced']) ? readItem(comparison['replaced']) : null,
    eligibility: { status: text(eligibility['status']) ?? '', reasons: texts(eligibility['reasons']) },
    modifierDeltas: availability(comparison['modifierDeltas'], (found) => ({
      rows: (Array.isArray(found['rows']) ? found['rows'] : []).map((entry) => {
        const row = record(entry);
        const numbers = Object.fromEntries(
          (['before', 'after', 'delta'] as const).flatMap((key) => {
            const found = finiteNumber(row[key]);
            return found === undefined ? [] : [[key, found]];
          }),
        );
        return {
          key: text(row['key']) ?? '',
          label: text(row['label']) ?? text(row['key']) ?? '',
          ...numbers,
        };
      }),
    })) ?? { available: false, reason: '' },
    propertyDeltas: availability(comparison['propertyDeltas'], (found) => ({
      gained: readProperties(found['gained']),
      lost: readProperties(found['lost']),
    })) ?? { available: false, reason: '' },
    projectedStats: available(projected)
      ? {
          available: true,
          before: record(projected['before']),
          after: record(projected['after']),
          notProjected: texts(projected['unavailable']),
        }
      : { available: false, reasons: texts(projected['reasons']) },
  };
}

function readAbility(answer: JsonRecord): AbilityCard {
  const ownClass = record(answer['ownClass']);
  const cost = record(answer['cost']);
  const requirements = record(answer['requirements']);
  const guide = record(answer['guide']);
  const coverage = text(record(answer['coverage'])['text']);
  const mana = finiteNumber(cost['mana']);
  const number = (key: string) => {
    const found = finiteNumber(ownClass[key]);
    return found === undefined ? {} : { [key]: found };
  };
  const position = text(requirements['minimumPosition']);
  return {
    kind: 'ability',
    abilityKind: text(answer['kind']) ?? '',
    name: text(answer['name']) ?? '',
    ownClass: {
      name: text(ownClass['name']) ?? '',
      ...number('level'),
      ...number('requiredLevel'),
      ...number('proficiency'),
      eligible: ownClass['eligible'] === true,
    },
    mana: available(cost) && mana !== undefined ? String(mana) : text(cost['reason']) || 'Unavailable',
    ...(position !== undefined && { position }),
    targets: texts(requirements['targets']),
    guide: (available(guide) ? text(guide['text']) : text(guide['reason'])) || 'Guide text unavailable.',
    ...(coverage !== undefined && { coverage }),
  };
}

/** The card in a wanted answer, or the sentence for an answer of a shape the client does not know. */
export function readInspectionCard(answer: unknown, ability: boolean): InspectionCard {
  if (!isJsonRecord(answer) || answer['version'] !== 1) throw new Error(UNSUPPORTED_CARD);
  if (ability) {
    if (!('ownClass' in answer)) throw new Error(UNSUPPORTED_CARD);
    return readAbility(answer);
  }
  if (!('item' in answer) || !Array.isArray(answer['comparisons'])) throw new Error(UNSUPPORTED_CARD);
  const worn = isJsonRecord(answer['worn']) ? answer['worn'] : undefined;
  const wornSlot = finiteNumber(worn?.['slot']);
  const wornName = text(worn?.['slotName']);
  return {
    kind: 'item',
    item: readItem(answer['item']),
    comparisons: answer['comparisons'].map(readComparison),
    ...(worn && {
      worn: {
        ...(wornSlot !== undefined && { slot: wornSlot }),
        ...(wornName !== undefined && { slotName: wornName }),
      },
    }),
  };
}
