/**
 * The account packages as the window reads them. Each record is checked field by field; an entry the game
 * sent in a shape the window cannot show is left out rather than half shown.
 */
import { isJsonRecord, isWhole } from '../../common/jsonShape';
import { parseInspectionRef } from '../../session/engineInspectionRef';
import type { InspectionRef } from '../../session/gameLine';

export interface AccountSummary {
  /** Empty when the character belongs to no account. */
  readonly account: string;
  readonly members: readonly string[];
  readonly bank: number;
  readonly atBank: boolean;
  readonly atVault: boolean;
  readonly used: number;
  readonly slots: number;
  readonly nextSlotsCost: number;
  readonly forgeShards?: number;
}

export interface CarriedItem {
  readonly n: number;
  readonly item: string;
  readonly use?: string;
  readonly target?: string;
  readonly eligible: boolean;
  readonly reason?: string;
  readonly vnum?: number;
  readonly inspectionRef?: InspectionRef;
}

export interface VaultItem {
  readonly n: number;
  readonly slot: string;
  readonly level: number;
  readonly item: string;
  readonly stats: string;
  readonly classMask?: number;
  readonly inspectionRef?: InspectionRef;
}

export interface ItemPage<T> {
  readonly items: readonly T[];
  readonly more: boolean;
  readonly page: number;
}

const text = (value: unknown): string => (typeof value === 'string' ? value : '');
const whole = (value: unknown): number => (isWhole(value) ? value : 0);
const optionalText = (value: unknown) => (typeof value === 'string' && value !== '' ? value : undefined);

export function readSummary(data: unknown): AccountSummary {
  const record = isJsonRecord(data) ? data : {};
  const members = Array.isArray(record.members) ? record.members.filter((m) => typeof m === 'string') : [];
  return {
    account: text(record.account),
    members,
    bank: whole(record.bank),
    atBank: record.at_bank === true,
    atVault: record.at_vault === true,
    used: whole(record.used),
    slots: whole(record.slots),
    nextSlotsCost: whole(record.next_slots_cost),
    ...(isWhole(record.forge_shards) ? { forgeShards: record.forge_shards } : {}),
  };
}

function readPage<T>(data: unknown, item: (entry: Readonly<Record<string, unknown>>) => T | undefined) {
  const record = isJsonRecord(data) ? data : {};
  const entries = Array.isArray(record.items) ? record.items : [];
  return {
    items: entries.flatMap((entry) => {
      const read = isJsonRecord(entry) ? item(entry) : undefined;
      return read === undefined ? [] : [read];
    }),
    more: record.more === true,
    page: whole(record.page),
  };
}

export function readCarriedPage(data: unknown): ItemPage<CarriedItem> {
  return readPage(data, (entry) => {
    if (!isWhole(entry.n) || typeof entry.item !== 'string') return undefined;
    const use = optionalText(entry.use);
    const reason = optionalText(entry.reason);
    const inspectionRef = parseInspectionRef(entry.inspectionRef);
    return {
      n: entry.n,
      item: entry.item,
      ...(use ? { use, target: text(entry.target) } : {}),
      eligible: entry.eligible === true,
      ...(reason ? { reason } : {}),
      ...(isWhole(entry.vnum) ? { vnum: entry.vnum } : {}),
      ...(inspectionRef ? { inspectionRef } : {}),
    };
  });
}

export function readVaultPage(data: unknown): ItemPage<VaultItem> {
  return readPage(data, (entry) => {
    if (!isWhole(entry.n) || typeof entry.item !== 'string') return undefined;
    const inspectionRef = parseInspectionRef(entry.inspectionRef);
    return {
      n: entry.n,
      slot: text(entry.slot),
      level: whole(entry.level),
      item: entry.item,
      stats: text(entry.stats),
      ...(isWhole(entry.class_mask) ? { classMask: entry.class_mask } : {}),
      ...(inspectionRef ? { inspectionRef } : {}),
    };
  });
}
