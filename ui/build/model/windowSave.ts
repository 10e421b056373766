/**
 * The Build window's "Save changes": the draft's differences go to the game (on the engine interface as one
 * validated, revision-checked batch followed by the deferred fields; over telnet field by field), then the
 * record is read back. Whatever did not save stays in the draft, and the status sentence says what happened.
 */
import { checkWindowDraft } from './draftChecks';
import { diffPrototype, isDeferred } from './prototypeDiff';
import { parsePrototypeRecord } from './prototypeData';
import type { BatchOperation, FieldEdit, PrototypeRecord, StagedCopy } from './prototypeRecord';
import { mergeReadBack } from './readBack';
import { clearFulfilledExitMarks } from './roomDiff';
import {
  embedded,
  errorText,
  labelOf,
  NO_CHANGES_VALIDATED,
  plural,
  readValidation,
  revisionKey,
  sendDeferred,
  GAME_REJECTED_DRAFT,
} from './saveSteps';
import { reviewRequest } from '../review/reviewRequest';
import type { StagedProposal } from '../review/reviewPage';
import type { BuilderClient } from '../../session/builder/builderClient';
import { commitBatch, validateBatch } from '../../session/builder/directRequests';
import { get, set, type BuilderMeta } from '../../session/builder/prototypeRequests';

export const PROPOSAL_ITEM_CHANGED =
  'This item changed while you were reviewing the proposal. Reopen it from Review Desk before saving.';
export const COPY_SOURCE_CHANGED =
  'The copy source changed since you selected it. Undo and copy it again before saving.';
export const BATCH_NOT_COMMITTED =
  'The engine did not commit this batch. Your draft is kept; retry Save changes.';
const READ_BACK_LABEL = 'read-back verification';

export interface WindowSave {
  readonly client: BuilderClient;
  readonly saved: PrototypeRecord;
  readonly draft: PrototypeRecord;
  readonly staged: StagedCopy | null;
  readonly proposal: StagedProposal | null;
  /** The game's catalogues; a view that has none yet passes null. */
  readonly meta: BuilderMeta | null;
  readonly directApi: boolean;
}

export interface WindowSaveResult {
  readonly saved: PrototypeRecord;
  readonly draft: PrototypeRecord;
  readonly staged: StagedCopy | null;
  readonly proposal: StagedProposal | null;
  readonly status: string;
  /** The engine's validation messages for the "Could not save" box; empty when there is none to show. */
  readonly errors: readonly string[];
  /** The game changed, so the prototype list should be read again. */
  readonly refreshList: boolean;
}

const NO_META: BuilderMeta = {
  dirs: [],
  sectors: [],
  room_flags: [],
  positions: [],
  action: [],
  affects: [],
  wear: [],
  item_types: [],
  extra: [],
  extra2: [],
  wear_spells: [],
  apply: [],
};

/** The edits a save sends: a staged copy first, then the differences from what the copy will leave. */
export function windowEdits(
  saved: PrototypeRecord,
  draft: PrototypeRecord,
  staged: StagedCopy | null,
  meta: BuilderMeta | null,
): FieldEdit[] {
  const copy = staged ? [{ field: staged.mode, value: String(staged.source), label: 'Copy prototype' }] : [];
  return [...copy, ...diffPrototype(staged?.base ?? saved, draft, meta ?? NO_META)];
}

/** Saves the draft of a Build window view; never throws, the result's status says what happened. */
export async function saveWindowDraft(save: WindowSave): Promise<WindowSaveResult> {
  const unchanged = keptAsItWas(save, '');
  let edits: FieldEdit[];
  try {
    edits = windowEdits(save.saved, save.draft, save.staged, save.meta);
  } catch (error) {
    return { ...unchanged, status: errorText(error) };
  }
  const refused = checkWindowDraft(save.draft, edits, save.meta ?? NO_META);
  if (refused !== undefined) return { ...unchanged, status: refused };
  return save.directApi ? saveOverEngine(save, edits) : saveOverTelnet(save, edits);
}

/** The result of a save that changed nothing in the game. */
function keptAsItWas(save: WindowSave, status: string, errors: readonly string[] = []): WindowSaveResult {
  const { saved, draft, staged, proposal } = save;
  return { saved, draft, staged, proposal, status, errors, refreshList: false };
}

interface Stopped {
  readonly status: string;
  readonly errors?: readonly string[];
}

/** Checks the proposal, validates and commits the batch; gives the stop when it did not commit. */
async function commitEdits(save: WindowSave, batch: readonly BatchOperation[]): Promise<Stopped | undefined> {
  const { client, draft, staged, proposal } = save;
  if (proposal) {
    const { key, proposalId, sourceFingerprint } = proposal;
    await reviewRequest(client.session, 'CheckProposal', { key, proposalId, sourceFingerprint });
  }
  const validation =
    batch.length > 0 ? readValidation(await validateBatch(client, batch)) : NO_CHANGES_VALIDATED;
  if (
    proposal &&
    batch.length > 0 &&
    validation.revisions[revisionKey('obj', draft.vnum)] !== proposal.objectRevision
  )
    return { status: PROPOSAL_ITEM_CHANGED };
  if (!validation.ok) {
    const errors = validation.errors.map((error) => error.message);
    return { status: errors.length > 0 ? errors.join('; ') : GAME_REJECTED_DRAFT, errors };
  }
  const sourceRevision = staged?.sourceRevision;
  if (
    staged &&
    sourceRevision !== undefined &&
    validation.revisions[revisionKey(draft.kind, staged.source)] !== sourceRevision
  )
    return { status: COPY_SOURCE_CHANGED };
  if (batch.length === 0) return undefined;
  const commit = await commitBatch(client, batch, validation.revisions);
  if (commit.committed) return undefined;
  const errors = readValidation(commit.validation).errors.map((error) => embedded(error.message));
  return {
    status:
      errors.length > 0
        ? `The saved values changed while saving: ${errors.join('; ')}. Your draft is kept; retry Save changes.`
        : BATCH_NOT_COMMITTED,
  };
}

async function saveOverEngine(save: WindowSave, edits: readonly FieldEdit[]): Promise<WindowSaveResult> {
  const { client, draft, meta } = save;
  const batchEdits = edits.filter((edit) => !isDeferred(edit));
  const batch = batchEdits.map(({ field, value }) => ({
    kind: draft.kind,
    vnum: draft.vnum,
    field,
    value: String(value),
  }));
  try {
    const stopped = await commitEdits(save, batch);
    if (stopped) return keptAsItWas(save, stopped.status, stopped.errors);
  } catch (error) {
    return keptAsItWas(save, errorText(error));
  }
  // Committed: the copy is applied and the proposal used, whatever happens next.
  const committed = { ...keptAsItWas(save, ''), staged: null, proposal: null, refreshList: true };
  const deferred = edits.filter(isDeferred);
  const { failure, pending } = await sendDeferred(client, draft, deferred);
  const sentCount = edits.length - pending.length;
  try {
    const readBack = parsePrototypeRecord(await get(client, draft.kind, draft.vnum));
    const merged = mergeReadBack(readBack, draft, pending);
    const remaining = meta ? diffPrototype(readBack, merged, meta) : pending;
    if (remaining.length === 0)
      return {
        ...committed,
        saved: readBack,
        draft: readBack,
        status: `Saved ${plural(sentCount, 'change')}. The editor shows the values stored by the game.`,
      };
    const still = failure ?? remaining.map(labelOf).join(', ');
    return {
      ...committed,
      saved: readBack,
      draft: merged,
      status: `Saved the other changes. Still needs saving: ${embedded(still)}. Your remaining edits are kept.`,
    };
  } catch (error) {
    const reason = embedded(errorText(error));
    if (pending.length === 0)
      return {
        ...committed,
        saved: draft,
        status: `Changes were saved, but the saved values could not be refreshed: ${reason}. Reopen this entry to confirm the result.`,
      };
    return {
      ...committed,
      status: `Some changes were saved; unfinished edits are kept, but the saved values could not be refreshed: ${reason}. Reopen this entry to confirm the result.`,
    };
  }
}

/** The record a reply carried, when it is this prototype's and readable. */
function recordOf(data: unknown, draft: PrototypeRecord): PrototypeRecord | undefined {
  try {
    const record = parsePrototypeRecord(data);
    return record.kind === draft.kind && record.vnum === draft.vnum ? record : undefined;
  } catch {
    return undefined;
  }
}

async function saveOverTelnet(save: WindowSave, edits: readonly FieldEdit[]): Promise<WindowSaveResult> {
  const { client, saved, meta } = save;
  let { draft, staged } = save;
  const recorded: string[] = [];
  let last: PrototypeRecord | undefined;
  let copyApplied = false;
  for (const edit of edits) {
    const result = await set(client, draft.kind, draft.vnum, edit).catch(() => undefined);
    if (result?.data !== undefined) last = recordOf(result.data, draft) ?? last;
    if (!result?.ok) {
      recorded.push(labelOf(edit));
      break;
    }
    if (staged && edit.field === staged.mode) copyApplied = true;
  }
  const readBack = await get(client, draft.kind, draft.vnum)
    .then(parsePrototypeRecord)
    .catch(() => undefined);
  if (readBack === undefined) recorded.push(READ_BACK_LABEL);
  const record = readBack ?? last;
  let newSaved = saved;
  if (record) {
    newSaved = record;
    if (record.kind === 'room' && draft.kind === 'room') draft = clearFulfilledExitMarks(record, draft);
    try {
      recorded.push(...diffPrototype(record, draft, meta ?? NO_META).map(labelOf));
    } catch (error) {
      recorded.push(errorText(error));
    }
    if (recorded.length === 0) {
      draft = record;
      staged = null;
    }
    if (copyApplied) staged = null;
  }
  const labels = [...new Set(recorded.map(embedded))];
  return {
    saved: newSaved,
    draft,
    staged,
    proposal: save.proposal,
    errors: [],
    refreshList: true,
    status:
      labels.length > 0
        ? `Some changes did not save or could not be verified: ${labels.join(', ')}. Your draft is kept; review it before retrying.`
        : `Saved and verified ${plural(edits.length, 'change')}.`,
  };
}
