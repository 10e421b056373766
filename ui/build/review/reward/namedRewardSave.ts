/**
 * Creating new named Mythic gear for a boss, step by step: the receipt first, then the item under its
 * creation token, its save, and its link to the boss at the boss size's default chance. Every stage is
 * stored as soon as it is reached, so a retry after any failure (a lost reply, a reconnect, a closed
 * window) continues the same item: the same token and number go to the game again, a saved item is not
 * saved twice, and a boss that already lists the item is not linked again.
 */
import { indexRewardApplies, keepBranchFlatPools, validateRewardItem } from './rewardDraft';
import {
  creationToken,
  removeReceipt,
  storeReceipt,
  type NamedRewardReceipt,
  type ReceiptKey,
  type RewardProgress,
} from './rewardReceipt';
import type { GearOptions } from './gearOptions';
import { isFieldUnavailable } from '../../model/fieldAvailability';
import { saveDraftGuarded } from '../../model/guardedSave';
import { parsePrototypeRecord } from '../../model/prototypeData';
import { diffPrototype } from '../../model/prototypeDiff';
import type { MobRecord, ObjectRecord } from '../../model/prototypeRecord';
import { mergeReadBack } from '../../model/readBack';
import type { BuilderClient } from '../../../session/builder/builderClient';
import { create, get, set, type BuilderMeta } from '../../../session/builder/prototypeRequests';

export const NO_FREE_NUMBER =
  'This zone has no free object number. Free or allocate a number in Build first.';
export const BOSS_SIZE_NEEDED = 'Save a boss size on the updated game before adding a reward.';
export const BOSS_SIZE_CHANGED = 'The boss group size changed. Reopen creation to review its target.';
export const CREATED_ITEM_MISSING = 'The game did not return the created item.';
export const REFRESH_FIRST = 'Refresh the saved item result before continuing.';
export const READ_BACK_NOT_OBJECT = 'The item read-back was not an object.';
export const BOSS_READ_FAILED = 'Boss read-back failed.';
export const SAVED_OR_BOSS_UNAVAILABLE = 'Saved item or boss is unavailable.';
export const INVALID_SAVED_DRAFT = 'Invalid saved draft.';

export const cannotResume = (vnum: number) =>
  `The game created #${vnum} but cannot safely resume this request. Open that item in Build; update the game before creating another.`;
export const itemChangedAfterSave = (vnum: number) =>
  `Item #${vnum} changed after it was saved. Refresh and review the saved reward before linking it.`;
export const bossChangedBeforeLink = (vnum: number) =>
  `Boss settings changed. Item #${vnum} is saved but unlinked. Refresh the boss before linking it.`;
export const sizeNeededBeforeLink = (vnum: number) =>
  `Item #${vnum} is saved. Set a boss group size before linking it.`;
export const linkRefused = (vnum: number, message: string) =>
  `Item #${vnum} is saved but its drop still needs linking. ${message}`;
export const linkUnverified = (vnum: number) =>
  `Item #${vnum} is saved; the drop could not be verified. Retry to check it.`;
export const refreshedNote = (bossSize: number | null | undefined) =>
  `Saved values refreshed. Boss size is ${bossSize ?? 'unset'} characters. Unfinished edits are restaged over the saved item; review the remaining draft before continuing.`;

/** The record of `kind` read from the game, or null when what came back is not one. */
async function readRecord(client: BuilderClient, kind: 'obj', vnum: number): Promise<ObjectRecord | null>;
async function readRecord(client: BuilderClient, kind: 'mob', vnum: number): Promise<MobRecord | null>;
async function readRecord(client: BuilderClient, kind: 'obj' | 'mob', vnum: number) {
  const payload = await get(client, kind, vnum);
  try {
    const record = parsePrototypeRecord(payload);
    return record.kind === kind && record.vnum === vnum ? record : null;
  } catch {
    return null;
  }
}

const dropsOf = (boss: MobRecord) => boss.mythics ?? (boss.mythic ? [boss.mythic] : []);
const linksItem = (boss: MobRecord, vnum: number) => dropsOf(boss).some((drop) => drop.source === vnum);
const linkable = (boss: MobRecord) => !isFieldUnavailable(boss, 'mythic') && boss.bossSize != null;
const sameRecord = (a: ObjectRecord, b: ObjectRecord) => JSON.stringify(a) === JSON.stringify(b);

/**
 * Saves the created item (unless already saved) and links it to the boss; reports every new stage to
 * `onProgress` before going on. Gives the finished stages, or throws the sentence of the step that failed.
 */
export async function saveNamedReward(
  client: BuilderClient,
  start: RewardProgress,
  meta: BuilderMeta,
  onProgress: (progress: RewardProgress) => void,
): Promise<RewardProgress> {
  let progress = start;
  const { vnum } = progress;
  if (progress.refreshRequired) throw new Error(REFRESH_FIRST);
  if (!progress.itemSaved) {
    const draft = keepBranchFlatPools(progress.draft, meta, progress.original);
    const saved = await saveDraftGuarded(client, progress.original, draft, meta);
    if (saved.original.kind !== 'obj' || saved.draft.kind !== 'obj') throw new Error(READ_BACK_NOT_OBJECT);
    progress = saved.refreshRequired
      ? { ...progress, refreshRequired: true, pending: saved.pending }
      : {
          ...progress,
          original: saved.original,
          draft: saved.draft,
          itemSaved: saved.complete,
          pending: saved.pending,
        };
    onProgress(progress);
    if (!progress.itemSaved) throw new Error(saved.message);
  }

  const item = await readRecord(client, 'obj', vnum);
  if (!item || item.revision !== progress.original.revision || !sameRecord(item, progress.original))
    throw new Error(itemChangedAfterSave(vnum));

  const bossVnum = progress.mobOriginal.vnum;
  const boss = await readRecord(client, 'mob', bossVnum);
  if (!boss) throw new Error(BOSS_READ_FAILED);
  if (linksItem(boss, vnum)) return progress;
  if (boss.revision !== progress.mobOriginal.revision) throw new Error(bossChangedBeforeLink(vnum));
  if (!linkable(boss)) throw new Error(sizeNeededBeforeLink(vnum));
  const linked = await set(client, 'mob', bossVnum, {
    field: 'mythic',
    value: `add ${vnum} default`,
    label: 'new named reward',
  });
  if (!linked.ok) throw new Error(linkRefused(vnum, linked.message));
  const after = await readRecord(client, 'mob', bossVnum);
  if (!after || !linksItem(after, vnum)) throw new Error(linkUnverified(vnum));
  return progress;
}

export interface RewardCreation {
  readonly client: BuilderClient;
  readonly meta: BuilderMeta;
  readonly key: ReceiptKey;
  readonly options: GearOptions;
  /** The boss's number. */
  readonly mob: number;
  readonly receipt: NamedRewardReceipt | null;
  /** The draft as the panel holds it now. */
  readonly draft: ObjectRecord;
  /** Called with the receipt each time it is stored. */
  readonly onReceipt: (receipt: NamedRewardReceipt) => void;
  readonly newToken?: () => string;
}

/** The receipt before anything is sent: the boss as read now, a new token and the zone's next number. */
async function firstReceipt(creation: RewardCreation, draft: ObjectRecord): Promise<NamedRewardReceipt> {
  const { client, options, mob } = creation;
  if (options.nextVnum === null || options.zone === null) throw new Error(NO_FREE_NUMBER);
  const boss = await readRecord(client, 'mob', mob);
  if (!boss || !linkable(boss)) throw new Error(BOSS_SIZE_NEEDED);
  if (boss.bossSize !== options.bossSize) throw new Error(BOSS_SIZE_CHANGED);
  const token = (creation.newToken ?? creationToken)();
  return { token, zone: options.zone, vnum: options.nextVnum, boss, draft };
}

/**
 * Creates, saves and links the reward, or continues the one the receipt holds. Gives the item's number once
 * it is linked and the receipt is removed; throws the failed step's sentence, keeping the receipt.
 */
export async function createNamedReward(creation: RewardCreation): Promise<number> {
  const { client, meta, key } = creation;
  const draft = indexRewardApplies(creation.draft, meta);
  const problem = validateRewardItem(draft, meta);
  if (problem) throw new Error(problem);
  const keep = (next: NamedRewardReceipt) => {
    storeReceipt(key, next);
    creation.onReceipt(next);
    return next;
  };

  let receipt = creation.receipt ?? keep(await firstReceipt(creation, draft));
  const created = await create(client, 'obj', receipt.zone, receipt.vnum, receipt.token);
  if (!created.ok) throw new Error(created.message);
  if (created.creationToken !== receipt.token || created.vnum !== receipt.vnum)
    throw new Error(cannotResume(created.vnum));

  if (!receipt.progress) {
    const item = await readRecord(client, 'obj', receipt.vnum);
    if (!item) throw new Error(CREATED_ITEM_MISSING);
    receipt = keep({
      ...receipt,
      progress: {
        vnum: receipt.vnum,
        original: item,
        draft: { ...receipt.draft, vnum: receipt.vnum, revision: item.revision },
        itemSaved: false,
        mobOriginal: receipt.boss,
        refreshRequired: false,
        pending: [],
      },
    });
  }
  const stored = receipt.progress;
  if (!stored) throw new Error(CREATED_ITEM_MISSING);
  const start: RewardProgress = stored.itemSaved
    ? stored
    : { ...stored, draft: { ...draft, vnum: receipt.vnum, revision: stored.original.revision } };
  const current = receipt;
  await saveNamedReward(client, start, meta, (progress) => keep({ ...current, progress }));
  removeReceipt(key);
  return receipt.vnum;
}

/**
 * Reads the saved item and boss again after a save that could not be confirmed: the draft is restaged over
 * the saved item. Gives the new receipt (already stored) and the note to show.
 */
export async function refreshNamedReward(
  client: BuilderClient,
  key: ReceiptKey,
  receipt: NamedRewardReceipt,
  meta: BuilderMeta,
): Promise<{ receipt: NamedRewardReceipt; note: string }> {
  const progress = receipt.progress;
  if (!progress) throw new Error(SAVED_OR_BOSS_UNAVAILABLE);
  let item: ObjectRecord | null;
  let boss: MobRecord | null;
  try {
    item = await readRecord(client, 'obj', progress.vnum);
    boss = await readRecord(client, 'mob', progress.mobOriginal.vnum);
  } catch {
    throw new Error(SAVED_OR_BOSS_UNAVAILABLE);
  }
  if (!item || !boss) throw new Error(SAVED_OR_BOSS_UNAVAILABLE);
  let draft: ObjectRecord;
  try {
    const edits =
      progress.pending.length > 0 ? progress.pending : diffPrototype(progress.original, progress.draft, meta);
    const merged = mergeReadBack(item, progress.draft, edits);
    if (merged.kind !== 'obj') throw new Error(INVALID_SAVED_DRAFT);
    draft = merged;
  } catch {
    throw new Error(INVALID_SAVED_DRAFT);
  }
  const next: NamedRewardReceipt = {
    ...receipt,
    progress: { ...progress, original: item, draft, mobOriginal: boss, refreshRequired: false, pending: [] },
  };
  storeReceipt(key, next);
  return { receipt: next, note: refreshedNote(boss.bossSize) };
}
