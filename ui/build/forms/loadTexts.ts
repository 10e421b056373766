/**
 * The lines of the object form's "Where it loads" panel, from the game's list of the reset commands, boss
 * drops and shops that bring an item into the world.
 */
import { isJsonRecord, isWhole } from '../../common/jsonShape';
import { resetConditionLabel } from './resetConditions';

export interface ObjectReset {
  zone: number;
  line: number;
  editable?: boolean;
  kind?: string;
  room?: number | null;
  roomName?: string;
  container?: number | null;
  containerName?: string;
  slotName?: string;
  mob?: number | null;
  mobName?: string;
  max?: number;
  chance?: number;
  if?: number;
}

const given = (value: number | null | undefined): value is number => typeof value === 'number';

function placement(reset: ObjectReset): string {
  if (reset.kind === 'room') return `in room #${reset.room ?? '?'} (${reset.roomName ?? ''})`;
  if (reset.kind === 'put') return `inside object #${reset.container ?? '?'} (${reset.containerName ?? ''})`;
  const holder = given(reset.mob) ? `#${reset.mob} ${reset.mobName ?? ''}`.trimEnd() : 'the preceding mobile';
  const where = given(reset.room) ? ` in room #${reset.room}` : '';
  if (reset.kind === 'equip')
    return `equipped on ${reset.slotName || 'an invalid slot'} by ${holder}${where}`;
  return `given to ${holder}${where}`;
}

/** "<where>, max <max>, chance <chance>%; <condition>" of one reset command. */
export const objectResetLine = (reset: ObjectReset): string =>
  `${placement(reset)}, max ${reset.max ?? 0}, chance ${reset.chance ?? 0}%; ${resetConditionLabel(reset.if ?? 0)}`;

export const objectResetButton = (reset: ObjectReset) => ({
  text: `Zone ${reset.zone} line ${reset.line}`,
  disabled: reset.editable !== true,
  tip: reset.editable === true ? 'Open this zone command' : 'You cannot build in that zone',
});

export const mythicSourceLine = (source: MythicSource): string =>
  `Mobile #${source.mob} ${source.mobName ?? ''} — rolls on death, chance ${source.chance}%`;

export interface MythicSource {
  mob: number;
  mobName?: string;
  chance: number;
}

export interface ShopSale {
  shop: number;
  keeper: number;
  keeperName?: string;
}

export interface ObjectLoads {
  resets: ObjectReset[];
  mythics: MythicSource[];
  shops: ShopSale[];
}

/** The entries of a list that carry the whole numbers `keys`; the game's other entries are dropped. */
const entriesWith = <Entry>(list: readonly unknown[], keys: readonly string[]): Entry[] =>
  list.filter((entry) => isJsonRecord(entry) && keys.every((key) => isWhole(entry[key]))) as Entry[];

/** Where an item loads, from the game's answer, keeping only the entries the panel can name. */
export const objectLoadRows = (answer: {
  resets: readonly unknown[];
  mythics: readonly unknown[];
  shops: readonly unknown[];
}): ObjectLoads => ({
  resets: entriesWith<ObjectReset>(answer.resets, ['zone', 'line']),
  mythics: entriesWith<MythicSource>(answer.mythics, ['mob']).filter((source) =>
    Number.isFinite(source.chance),
  ),
  shops: entriesWith<ShopSale>(answer.shops, ['shop', 'keeper']),
});

export const shopLine = (shop: ShopSale): string =>
  `Sold in shop #${shop.shop} by ${shop.keeperName ?? ''} (#${shop.keeper})`;

export interface MobResetItem {
  line: number;
  c: string;
  vnum: number;
  name?: string;
  chance?: number;
  slot?: number | null;
}

export interface MobReset {
  zone: number;
  line: number;
  editable?: boolean;
  room?: number | null;
  roomName?: string;
  max?: number;
  chance?: number;
  items?: MobResetItem[];
}

/** The parts of a mobile's spawn line: its command, its room (none when unknown) and its limits. */
export const mobResetParts = (reset: MobReset) => ({
  command: { text: `Zone #${reset.zone}, reset line ${reset.line}`, disabled: reset.editable === false },
  room: given(reset.room) ? `${reset.roomName || 'Room'} #${reset.room}` : undefined,
  limits: ` · max ${reset.max ?? 0}, ${reset.chance ?? 0}%`,
});

/** The parts of a line for an item the spawned mobile is given or equipped with. */
export const mobItemParts = (item: MobResetItem) => ({
  how: item.c === 'E' || item.c === 'Z' ? '↳ Equip' : '↳ Give',
  item: `${item.name ?? ''} #${item.vnum}`.trimStart(),
  odds: ` · ${item.chance ?? 0}%${given(item.slot) ? ` · wear slot ${item.slot}` : ''}`,
  line: `Reset line ${item.line}`,
});
