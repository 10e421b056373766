/**
 * The save of the Review Desk's editors and of a new named reward: one prototype, checked against the
 * revision its editor opened, sent as one batch with the validated revisions, then read back. It refuses
 * rather than overwrite what another builder saved in between.
 */
import { changesMythicWeights } from './draftChecks';
import { isFieldUnavailable } from './fieldAvailability';
import { checkMobEdits } from './mobNumberLimits';
import { diffPrototype, isDeferred } from './prototypeDiff';
import { parsePrototypeRecord } from './prototypeData';
import type { FieldEdit, PrototypeRecord } from './prototypeRecord';
import { mergeReadBack } from './readBack';
import {
  embedded,
  errorText,
  GAME_REJECTED_DRAFT,
  labelOf,
  readValidation,
  revisionKey,
  sendDeferred,
} from './saveSteps';
import { mythicWeightsTotalValid, validateMythicProfile } from '../loot/mythicProfile';
import type { BuilderClient } from '../../session/builder/builderClient';
import { commitBatch, validateBatch } from '../../session/builder/directRequests';
import { get, type BuilderMeta } from '../../session/builder/prototypeRequests';

export const DRAFT_NOT_THIS_REVIEW = 'The draft does not match this review. Reopen it.';
export const WEIGHTS_NOT_WHOLE = 'Quality percentages must total 100%.';
export const NO_ITEM_REVISION = 'This game did not provide an item revision. Refresh before editing.';
export const CHANGED_SINCE_OPENED =
  'Someone changed this entry after you opened it. Your draft is kept; reopen the current saved values before applying it.';
export const CHANGED_DURING_VALIDATION =
  'This entry changed during validation. Your draft is kept. Refresh before saving.';
export const DRAFT_NOT_COMMITTED = 'The game did not commit this draft. Your edits are kept.';
export const SAVED_AS_STORED = 'Saved. These are the values now stored by the game.';

export interface GuardedSaveResult {
  /** The saved record after the save. */
  readonly original: PrototypeRecord;
  readonly draft: PrototypeRecord;
  /** The edits not saved. */
  readonly pending: readonly FieldEdit[];
  readonly complete: boolean;
  readonly message: string;
  readonly refreshRequired: boolean;
}

/** An edit this game version cannot take: the field is unavailable, or it is a profile the item cannot hold. */
function unavailableEdit(saved: PrototypeRecord, edits: readonly FieldEdit[]): FieldEdit | undefined {
  const profileLocked =
    saved.kind === 'obj' &&
    (saved.mythic_omitted === true ||
      isFieldUnavailable(saved, 'mythic_eligible') ||
      isFieldUnavailable(saved, 'mythic_profile'));
  return edits.find(
    (edit) => isFieldUnavailable(saved, edit.field) || (edit.field === 'mythic' && profileLocked),
  );
}

function draftProblem(draft: PrototypeRecord, edits: readonly FieldEdit[]): string | undefined {
  if (draft.kind === 'mob') return checkMobEdits(draft, edits);
  if (draft.kind !== 'obj' || draft.mythic_profile === null) return undefined;
  const invalid = validateMythicProfile(draft.mythic_profile);
  if (invalid) return invalid;
  return changesMythicWeights(edits) && !mythicWeightsTotalValid(draft.mythic_profile.weights)
    ? WEIGHTS_NOT_WHOLE
    : undefined;
}

/** Commits the batch under the revision the editor opened; gives the refusal when it did not commit. */
async function commitGuarded(client: BuilderClient, saved: PrototypeRecord, edits: readonly FieldEdit[]) {
  const current = parsePrototypeRecord(await get(client, saved.kind, saved.vnum));
  if (current.revision !== saved.revision) return CHANGED_SINCE_OPENED;
  const batch = edits
    .filter((edit) => !isDeferred(edit))
    .map(({ field, value }) => ({ kind: saved.kind, vnum: saved.vnum, field, value: String(value) }));
  if (batch.length === 0) return undefined;
  const validation = readValidation(await validateBatch(client, batch));
  if (!validation.ok) {
    const messages = validation.errors.map((error) => error.message);
    return messages.length > 0 ? messages.join('; ') : GAME_REJECTED_DRAFT;
  }
  if (validation.revisions[revisionKey(saved.kind, saved.vnum)] !== saved.revision)
    return CHANGED_DURING_VALIDATION;
  // The validated revisions travel with the commit: the engine refuses it if anything moved since.
  const commit = await commitBatch(client, batch, validation.revisions);
  if (commit.committed) return undefined;
  const messages = readValidation(commit.validation).errors.map((error) => error.message);
  return messages.length > 0 ? messages.join('; ') : DRAFT_NOT_COMMITTED;
}

/** Saves `draft` over `saved`, the record its editor opened; never throws. */
export async function saveDraftGuarded(
  client: BuilderClient,
  saved: PrototypeRecord,
  draft: PrototypeRecord,
  meta: BuilderMeta,
): Promise<GuardedSaveResult> {
  const kept = (message: string, pending: readonly FieldEdit[] = []): GuardedSaveResult => ({
    original: saved,
    draft,
    pending,
    complete: false,
    message,
    refreshRequired: false,
  });
  if (saved.kind !== draft.kind || saved.vnum !== draft.vnum) return kept(DRAFT_NOT_THIS_REVIEW);
  let edits: FieldEdit[];
  try {
    edits = diffPrototype(saved, draft, meta);
  } catch (error) {
    return kept(errorText(error));
  }
  const locked = unavailableEdit(saved, edits);
  if (locked)
    return kept(
      `${labelOf(locked)} is unavailable in this game version. Existing settings are preserved; no changes were saved.`,
      edits,
    );
  const problem = draftProblem(draft, edits);
  if (problem) return kept(problem, edits);
  if (!Number.isSafeInteger(saved.revision)) return kept(NO_ITEM_REVISION, edits);
  try {
    const refused = await commitGuarded(client, saved, edits);
    if (refused !== undefined) return kept(refused, edits);
  } catch (error) {
    return kept(errorText(error), edits);
  }

  const { failure, pending } = await sendDeferred(client, saved, edits.filter(isDeferred));
  try {
    const readBack = parsePrototypeRecord(await get(client, saved.kind, saved.vnum));
    const merged = mergeReadBack(readBack, draft, pending);
    return {
      original: readBack,
      draft: merged,
      pending,
      complete: failure === undefined,
      message:
        failure === undefined
          ? SAVED_AS_STORED
          : `Saved the other changes. Still needs saving: ${embedded(failure)}. Your remaining edits are kept.`,
      refreshRequired: false,
    };
  } catch (error) {
    return {
      ...kept(
        `Some or all changes were saved, but read-back failed: ${embedded(errorText(error))}. Refresh the saved result before trying another save.`,
        pending,
      ),
      refreshRequired: true,
    };
  }
}
