/**
 * The receipt of new named Mythic gear: the creation token, the item's number and every saved stage, kept in
 * browser storage per game, character and boss. It is the only guard against creating the item twice, so it
 * is trusted only once it reads back as written, and it is keyed by the engine's address (which a reconnect
 * keeps) rather than the window's session whenever there is one.
 */
import type { FieldEdit, MobRecord, ObjectRecord } from '../../model/prototypeRecord';
import { readStoredJson, writeStoredJson } from '../../../foundation/storage';
import { newMythicDraftKey } from '../../../foundation/storageKeys';
import type { BuilderSession } from '../../../session/builder/builderSession';
import { isJsonRecord } from '../../../common/jsonShape';

export const RECEIPT_NOT_STORED =
  'This browser could not keep the creation receipt, so a retry could create a second item. Free some browser storage or allow it for this client, then try again.';

/** The stages after the item exists. */
export interface RewardProgress {
  readonly vnum: number;
  /** The item as last read from the game. */
  readonly original: ObjectRecord;
  readonly draft: ObjectRecord;
  readonly itemSaved: boolean;
  /** The boss as read before linking; a boss changed since is not linked blindly. */
  readonly mobOriginal: MobRecord;
  readonly refreshRequired: boolean;
  /** Edits the last save could not apply. */
  readonly pending: readonly FieldEdit[];
}

export interface NamedRewardReceipt {
  readonly token: string;
  readonly zone: number;
  readonly vnum: number;
  /** The boss as read just before creation. */
  readonly boss: MobRecord;
  /** The item draft at the first save. */
  readonly draft: ObjectRecord;
  readonly progress?: RewardProgress;
}

export type ReceiptKey = ReturnType<typeof newMythicDraftKey>;

/** Where a character's receipt for a boss lives: per engine address when there is one, else per session. */
export const receiptKey = (
  session: Pick<BuilderSession, 'id' | 'gameApiUrl'>,
  character: string,
  boss: number,
): ReceiptKey => newMythicDraftKey(session.gameApiUrl ?? session.id, character, boss);

const TOKEN_BYTES = 16;

/** A creation token: sixteen bytes of the platform's secure random source as 32 lower-case hex digits. */
export function creationToken(
  random: (bytes: Uint8Array) => Uint8Array = (b) => crypto.getRandomValues(b),
): string {
  return [...random(new Uint8Array(TOKEN_BYTES))].map((byte) => byte.toString(16).padStart(2, '0')).join('');
}

const isWhole = (value: unknown): value is number => Number.isInteger(value);
const isRecordOf = (value: unknown, kind: string): boolean =>
  isJsonRecord(value) && value.kind === kind && isWhole(value.vnum);

function isProgress(value: unknown): value is RewardProgress {
  return (
    isJsonRecord(value) &&
    isWhole(value.vnum) &&
    isRecordOf(value.original, 'obj') &&
    isRecordOf(value.draft, 'obj') &&
    isRecordOf(value.mobOriginal, 'mob') &&
    typeof value.itemSaved === 'boolean' &&
    typeof value.refreshRequired === 'boolean' &&
    Array.isArray(value.pending)
  );
}

/** The stored receipt, or null when there is none or it is not one this client wrote. */
export function readReceipt(key: ReceiptKey): NamedRewardReceipt | null {
  const value = readStoredJson(key, null);
  if (
    !isJsonRecord(value) ||
    typeof value.token !== 'string' ||
    !/^[0-9a-f]{32}$/.test(value.token) ||
    !isWhole(value.zone) ||
    !isWhole(value.vnum) ||
    !isRecordOf(value.boss, 'mob') ||
    !isRecordOf(value.draft, 'obj') ||
    (value.progress !== undefined && !isProgress(value.progress))
  )
    return null;
  return value as unknown as NamedRewardReceipt;
}

/** Stores `receipt` and reads it back; throws `RECEIPT_NOT_STORED` when storage did not keep it. */
export function storeReceipt(key: ReceiptKey, receipt: NamedRewardReceipt): void {
  const text = JSON.stringify(receipt);
  writeStoredJson(key, receipt);
  if (JSON.stringify(readStoredJson(key, null)) !== text) throw new Error(RECEIPT_NOT_STORED);
}

/** Ends the receipt. */
export function removeReceipt(key: ReceiptKey): void {
  writeStoredJson(key, null);
}
