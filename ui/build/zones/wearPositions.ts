/**
 * The wear positions an equip line puts its object on, and whether the object fits there: each position
 * needs a wear flag, except the light, which needs an item of type LIGHT. The object's flags are read once
 * per object number and shared while the editor's client, zone and list stay the same.
 */
import type { BuilderClient } from '../../session/builder/builderClient';
import { preview } from '../../session/builder/prototypeRequests';

export const CHOOSE_OBJECT_FIRST = 'Choose an object number first.';
export const WEAR_FLAGS_UNAVAILABLE = 'Object wear flags are unavailable.';

/** The position equip lines start with in the add form. */
export const DEFAULT_WEAR_POSITION = 16;

const LIGHT_POSITION = 0;
const SHEATH_POSITION = 21;

/** The wear flag each position needs, by index; the light's entry is the item type. */
const neededFlags = [
  'LIGHT',
  'FINGER',
  'FINGER',
  'NECK',
  'NECK',
  'BODY',
  'HEAD',
  'LEGS',
  'FEET',
  'HANDS',
  'ARMS',
  'SHIELD',
  'ABOUT',
  'WAIST',
  'WRIST',
  'WRIST',
  'WIELD',
  'HOLD',
  'FACE',
  'EAR',
  'WIELD',
  'SHEATH',
];

/** What a position needs, as the picker names it; none for a position the client does not know. */
export function neededWear(position: number): string | undefined {
  const flag = neededFlags[position];
  return position === LIGHT_POSITION ? `${flag} item` : flag;
}

export function wearPositionName(slots: readonly string[], position: number): string {
  const name = slots[position] ?? `position ${position}`;
  if (name !== '') return name;
  return position === SHEATH_POSITION ? 'Blade sheath' : 'Unnamed position';
}

/** An object's type and wear flags, as "Builder.Preview" gives them. */
export interface WearableObject {
  type: string;
  wear: readonly string[];
}

/** Whether the object fits the position; undefined for a position with no known need. */
export function fitsPosition(object: WearableObject, position: number): boolean | undefined {
  const flag = neededFlags[position];
  if (flag === undefined) return undefined;
  return position === LIGHT_POSITION ? object.type === flag : object.wear.includes(flag);
}

/**
 * The picker's choices: every position, marked where the object fits, and the value's own beyond the list
 * (a negative one, which the game writes for a line without a position, first), so that the picker never
 * shows another position than the line's.
 */
export function wearPositionChoices(
  slots: readonly string[],
  value: number,
  object?: WearableObject,
): [position: number, label: string][] {
  const count = Math.max(slots.length, value + 1);
  const choices = Array.from({ length: count }, (_, position): [number, string] => {
    const fits = object && fitsPosition(object, position);
    const mark = fits ? ` [✓ Matches ${neededWear(position)}]` : '';
    return [position, `${position}: ${wearPositionName(slots, position)}${mark}`];
  });
  return value < 0 ? [[value, `${value}: position ${value}`], ...choices] : choices;
}

/** The note beside the picker once the object's flags are known. */
export function wearMatchText(object: WearableObject, position: number): string {
  const fits = fitsPosition(object, position);
  const need = neededWear(position) ?? 'an unrecognized slot';
  return fits ? `✓ ${need}` : `⚠ Item does not match ${need}`;
}

function wearableOf(data: Record<string, unknown>): WearableObject {
  const { kind, type, wear } = data;
  if (
    kind !== 'obj' ||
    typeof type !== 'string' ||
    !Array.isArray(wear) ||
    !wear.every((w) => typeof w === 'string')
  )
    throw new Error(WEAR_FLAGS_UNAVAILABLE);
  return { type, wear: wear as string[] };
}

/** Wear-flag reads by object number; a failed read leaves it so that the next check asks again. */
export class WearFlagCache {
  private readonly reads = new Map<number, Promise<WearableObject>>();

  constructor(private readonly client: BuilderClient) {}

  read(vnum: number | undefined): Promise<WearableObject> {
    if (vnum === undefined || !Number.isSafeInteger(vnum) || vnum < 0)
      return Promise.reject(new Error(CHOOSE_OBJECT_FIRST));
    const known = this.reads.get(vnum);
    if (known) return known;
    const read = preview(this.client, 'obj', vnum).then(wearableOf);
    this.reads.set(vnum, read);
    read.catch(() => {
      if (this.reads.get(vnum) === read) this.reads.delete(vnum);
    });
    return read;
  }
}
