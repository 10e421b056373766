/**
 * Steps and texts the save pipelines share: the game's message inside a sentence, how a batch's answer reads,
 * and the deferred edits sent one by one after a batch.
 */
import type { BatchValidation, FieldEdit, PrototypeRecord } from './prototypeRecord';
import { isJsonRecord } from '../../common/jsonShape';
import type { BuilderClient } from '../../session/builder/builderClient';
import { REQUEST_REFUSED } from '../../session/builder/builderReplies';
import { set } from '../../session/builder/prototypeRequests';

export const GAME_REJECTED_DRAFT = 'The game rejected this draft.';

/** The game's message without its closing full stops, for a sentence that goes on after it. */
export const embedded = (message: string): string => message.trim().replace(/\.+$/, '');

export const labelOf = (edit: FieldEdit): string => edit.label ?? edit.field;

export const errorText = (error: unknown): string => (error instanceof Error ? error.message : String(error));

/** "<label>: <message>" of an edit the game refused or that failed on the way. */
export const failureText = (edit: FieldEdit, message: string): string =>
  `${labelOf(edit)}: ${embedded(message || REQUEST_REFUSED)}`;

/** A validation as the engine sent it, with anything unreadable left out. */
export function readValidation(value: unknown): BatchValidation {
  const data = isJsonRecord(value) ? value : {};
  const errors = Array.isArray(data.errors) ? data.errors : [];
  const revisions = isJsonRecord(data.revisions) ? data.revisions : {};
  return {
    ok: data.ok === true,
    errors: errors.flatMap((error: unknown) =>
      isJsonRecord(error) && typeof error.message === 'string' ? [{ message: error.message }] : [],
    ),
    changes: data.changes,
    revisions: Object.fromEntries(
      Object.entries(revisions).filter((entry): entry is [string, number] => Number.isSafeInteger(entry[1])),
    ),
  };
}

export const NO_CHANGES_VALIDATED: BatchValidation = { ok: true, errors: [], changes: [], revisions: {} };

export const revisionKey = (kind: string, vnum: number): string => `${kind}:${vnum}`;

export const plural = (count: number, word: string): string => `${count} ${word}${count === 1 ? '' : 's'}`;

/**
 * Sends the deferred edits in order and stops at the first the game refuses or that fails on the way; gives
 * that failure's text and the edits not saved.
 */
export async function sendDeferred(
  client: BuilderClient,
  record: PrototypeRecord,
  deferred: readonly FieldEdit[],
): Promise<{ failure: string | undefined; pending: FieldEdit[] }> {
  for (const [index, edit] of deferred.entries()) {
    let failure: string | undefined;
    try {
      const result = await set(client, record.kind, record.vnum, edit);
      if (!result.ok) failure = failureText(edit, result.message);
    } catch (error) {
      failure = failureText(edit, errorText(error));
    }
    if (failure !== undefined) return { failure, pending: deferred.slice(index) };
  }
  return { failure: undefined, pending: [] };
}
