/**
 * The game's record of generated drops: the request for one page of it under a filter, the reply as the
 * client believes it, and the texts its rows read as.
 */
import { isJsonRecord, isWhole } from '../../common/jsonShape';
import { directReply, findPackage, messageOf } from '../../session/builder/builderClient';
import type { BuilderSession } from '../../session/builder/builderSession';
import { isConnectedImplementor } from '../../session/builder/staffRequests';

export const HISTORY_NEEDS_IMPLEMENTOR = 'Forged loot history is for connected implementors only.';
export const HISTORY_DENIED = 'Loot history request was denied.';
export const HISTORY_NOT_PROVIDED = 'This game does not provide forged loot history yet.';
export const SEARCH_LIMIT = 80;

export interface LootAffect {
  readonly location: number;
  readonly modifier: number;
}

export interface LootItem {
  readonly name: string;
  readonly vnum: number;
  /** 0 to 6; any other number is shown as it is. */
  readonly quality: number;
  readonly minLevel?: number;
  /** The item type number. */
  readonly type: number;
  readonly values: readonly number[];
  readonly affects: readonly LootAffect[];
}

export interface LootHistoryRow {
  readonly id: number;
  /** Unix seconds. */
  readonly at: number;
  readonly recipient: string;
  readonly kind: string;
  readonly delivery: string;
  readonly item: LootItem;
  readonly mob: number;
  readonly mobName: string;
  readonly zone: number;
  readonly zoneName: string;
  readonly room: number;
  readonly roomName: string;
}

/** An older log summary, without item details. */
export interface LootLegacySummary {
  readonly id: number;
  readonly at: number;
  readonly actor: string;
  readonly room: number;
  readonly message: string;
}

export interface LootHistoryReply {
  readonly rows: readonly LootHistoryRow[];
  readonly legacy: readonly LootLegacySummary[];
  readonly more: boolean;
  /** The cursor of the next older page. */
  readonly nextBefore?: number;
  /** The game's warning that recording failed. */
  readonly lastError?: string;
}

export type LootKind = '' | 'forged' | 'mythic' | 'fortune';

export interface LootHistoryFilter {
  readonly search: string;
  /** Empty for every kind. */
  readonly kind: LootKind;
  /** 1 to 6. */
  readonly quality?: number;
  readonly mob?: number;
  readonly item?: number;
  readonly before?: number;
}

export const emptyLootFilter: LootHistoryFilter = { search: '', kind: '' };

export const lootQualityNames = ['None', 'Poor', 'Common', 'Fine', 'Superior', 'Exceptional', 'Perfect'];

export const lootStatNames = [
  'None',
  'STR',
  'DEX',
  'INT',
  'WIS',
  'CON',
  'Sex',
  'Class',
  'Level',
  'Age',
  'Weight',
  'Height',
  'Mana',
  'HP',
  'Move',
  'Gold',
  'XP',
  'Armor',
  'Hitroll',
  'Damroll',
  'Save paralysis',
  'Save rods',
  'Save petrify',
  'Save breath',
  'Save spell',
  'Infravision',
  'CHA',
  'HP regen',
  'Mana regen',
  'Move regen',
];

export const lootStatName = (stat: number): string => lootStatNames[stat] ?? `stat ${stat}`;
export const lootQualityName = (quality: number): string => lootQualityNames[quality] ?? String(quality);

/** The request's parameters: empty texts left out, the search cut to its limit. */
export function lootHistoryParams(filter: LootHistoryFilter): Record<string, string | number> {
  const search = filter.search.slice(0, SEARCH_LIMIT);
  const { quality, mob, item, before } = filter;
  return {
    ...(search !== '' && { search }),
    ...(filter.kind !== '' && { kind: filter.kind }),
    ...(quality !== undefined && { quality }),
    ...(mob !== undefined && { mob }),
    ...(item !== undefined && { item }),
    ...(before !== undefined && { before }),
  };
}

type Json = Readonly<Record<string, unknown>>;
const recordOf = (value: unknown): Json => (isJsonRecord(value) ? value : {});
const textOf = (value: unknown): string => (typeof value === 'string' ? value : '');
const numberOf = (value: unknown): number =>
  typeof value === 'number' && Number.isFinite(value) ? value : 0;
const listOf = (value: unknown): readonly unknown[] => (Array.isArray(value) ? value : []);

function itemOf(value: unknown): LootItem {
  const item = recordOf(value);
  return {
    name: textOf(item.name),
    vnum: numberOf(item.vnum),
    quality: numberOf(item.quality),
    ...(isWhole(item.minLevel) && { minLevel: item.minLevel }),
    type: numberOf(item.type),
    values: listOf(item.values).map(numberOf),
    affects: listOf(item.affects).map((affect) => {
      const read = recordOf(affect);
      return { location: numberOf(read.location), modifier: numberOf(read.modifier) };
    }),
  };
}

function rowOf(value: unknown): LootHistoryRow {
  const row = recordOf(value);
  return {
    id: numberOf(row.id),
    at: numberOf(row.at),
    recipient: textOf(row.recipient),
    kind: textOf(row.kind),
    delivery: textOf(row.delivery),
    item: itemOf(row.item),
    mob: numberOf(row.mob),
    mobName: textOf(row.mobName),
    zone: numberOf(row.zone),
    zoneName: textOf(row.zoneName),
    room: numberOf(row.room),
    roomName: textOf(row.roomName),
  };
}

function legacyOf(value: unknown): LootLegacySummary {
  const summary = recordOf(value);
  return {
    id: numberOf(summary.id),
    at: numberOf(summary.at),
    actor: textOf(summary.actor),
    room: numberOf(summary.room),
    message: textOf(summary.message),
  };
}

/** Asks the game for one page of its drop history. */
export async function lootHistoryRequest(
  session: BuilderSession,
  filter: LootHistoryFilter,
): Promise<LootHistoryReply> {
  if (!isConnectedImplementor(session) || !session.request) throw new Error(HISTORY_NEEDS_IMPLEMENTOR);
  const { events } = directReply(await session.request('Builder.Forge.History', lootHistoryParams(filter)));
  const result = findPackage(events, 'Builder.Result')?.data;
  if (result?.ok === false) throw new Error(messageOf(result, HISTORY_DENIED));
  const reply = findPackage(events, 'Builder.Forge.History')?.data;
  if (!reply || !Array.isArray(reply.rows) || !Array.isArray(reply.legacy))
    throw new Error(HISTORY_NOT_PROVIDED);
  const { nextBefore, lastError } = reply;
  return {
    rows: reply.rows.map(rowOf),
    legacy: reply.legacy.map(legacyOf),
    more: reply.more === true,
    ...(typeof nextBefore === 'number' && { nextBefore }),
    ...(typeof lastError === 'string' && lastError !== '' && { lastError }),
  };
}

/** The filter form's fields as typed. */
export interface LootFilterForm {
  readonly search: string;
  readonly kind: LootKind;
  readonly quality: string;
  readonly mob: string;
  readonly item: string;
}

const MAX_NUMBER = 9999999;

/** A typed whole number within `min` … `max`, or undefined for anything else. */
function formNumber(text: string, min: number, max: number): number | undefined {
  const value = /^\d+$/.test(text.trim()) ? Number(text) : NaN;
  return value >= min && value <= max ? value : undefined;
}

/** The filter the form applies: search and kind, with quality, mob and item when set; no paging cursor. */
export function appliedLootFilter(form: LootFilterForm): LootHistoryFilter {
  const quality = formNumber(form.quality, 1, 6);
  const mob = formNumber(form.mob, 0, MAX_NUMBER);
  const item = formNumber(form.item, 0, MAX_NUMBER);
  return {
    search: form.search.slice(0, SEARCH_LIMIT),
    kind: form.kind,
    ...(quality !== undefined && { quality }),
    ...(mob !== undefined && { mob }),
    ...(item !== undefined && { item }),
  };
}

/** The filter for the page older than `reply`, same filter otherwise. */
export const olderLootFilter = (filter: LootHistoryFilter, reply: LootHistoryReply): LootHistoryFilter => ({
  ...filter,
  before: reply.nextBefore,
});

/** The filter for the newest page: the same filter without a cursor. */
export function newestLootFilter(filter: LootHistoryFilter): LootHistoryFilter {
  const { before: _before, ...newest } = filter;
  return newest;
}

/** The line over the table: how many drops, and the game's recording warning when it has one. */
export const lootResultsLine = (reply: LootHistoryReply): string =>
  `${reply.rows.length} drops shown, newest first.` +
  (reply.lastError !== undefined ? ` Recording warning: ${reply.lastError}` : '');

/** Whether the older log summaries show: only on the newest page, and only when there are some. */
export const showsLegacy = (filter: LootHistoryFilter, reply: LootHistoryReply): boolean =>
  filter.before === undefined && reply.legacy.length > 0;

export const lootDeliveryLine = (row: LootHistoryRow): string => `${row.kind} · ${row.delivery}`;
export const lootItemHeading = (item: LootItem): string => `${item.name} #${item.vnum}`;

export const lootQualityLine = (item: LootItem): string =>
  `${lootQualityName(item.quality)} · ML ${item.minLevel ?? '—'}`;

/** The item's rolled stats: its non-zero affects, signed. */
export function lootAffectsLine(item: LootItem): string {
  const shown = item.affects.filter((affect) => affect.modifier !== 0);
  if (shown.length === 0) return 'No stat applies';
  const signed = (modifier: number) => (modifier > 0 ? `+${modifier}` : String(modifier));
  return shown.map((affect) => `${signed(affect.modifier)} ${lootStatName(affect.location)}`).join(', ');
}

const WEAPON = 5;
const ARMOR = 9;

/** The weapon's dice or the armor's base, by item type; undefined for other types. */
export function lootBaseLine(item: LootItem): string | undefined {
  if (item.type === WEAPON) return `Weapon dice: ${item.values[1] ?? 0}d${item.values[2] ?? 0}`;
  if (item.type === ARMOR) return `Base armor: ${item.values[0] ?? 0}`;
  return undefined;
}

export const lootSourceLines = (row: LootHistoryRow): readonly string[] => [
  `${row.mobName} #${row.mob}`,
  `${row.zoneName} #${row.zone}`,
  `${row.roomName} #${row.room}`,
];
