/**
 * The request sequences of the scripts tab, each ending in the record and lists it reloaded and the one
 * sentence the tab shows. A failure never takes the builder's draft away: the tab keeps what it holds and
 * shows the sentence.
 */
import type { BuilderClient } from '../../session/builder/builderClient';
import {
  dgAttach,
  dgAttachments,
  dgDetach,
  dgDisable,
  dgEnable,
  dgErrors,
  dgGet,
  dgHistory,
  dgHistoryGet,
  dgHistoryRestore,
  dgSave,
  dgStage,
  dgValidate,
} from '../../session/builder/scriptRequests';
import { errorText } from '../model/saveSteps';
import { checkDgScript } from './dgChecker';
import { hostCommandNames, type ScriptCommandInfo } from './dgWords';
import { validateGuided } from './guided/validateGuided';
import type { GuidedModel } from './guided/guidedModel';
import { guidedNeedsWord, MODIFIER_BIT } from './scriptEvents';
import {
  readAttachment,
  readDiagnostics,
  readRevision,
  readRuntimeError,
  readTriggerRecord,
  scriptHostOf,
  type ScriptDiagnostics,
  type ScriptRevision,
  type ScriptRuntimeError,
  type TriggerAttachment,
  type TriggerRecord,
} from './triggerRecord';

const counted = (n: number, one: string, many: string) => `${n} ${n === 1 ? one : many}`;

/** The host's label in lower case, as the tab's sentences name it. */
export const hostWord = (host: number): string => scriptHostOf(host).label.toLowerCase();

/** Everything the tab holds of an opened script besides its draft. */
export interface ScriptDetails {
  readonly attachments: readonly TriggerAttachment[];
  readonly errors: readonly ScriptRuntimeError[];
  readonly history: readonly ScriptRevision[];
}

export const noDetails: ScriptDetails = { attachments: [], errors: [], history: [] };

export const getScript = async (client: BuilderClient, vnum: number): Promise<TriggerRecord> =>
  readTriggerRecord(await dgGet(client, vnum), vnum);

export const getAttachments = async (client: BuilderClient, vnum: number) =>
  (await dgAttachments(client, vnum)).map(readAttachment);
export const getErrors = async (client: BuilderClient, vnum: number) =>
  (await dgErrors(client, vnum)).map(readRuntimeError);
export const getHistory = async (client: BuilderClient, vnum: number) =>
  (await dgHistory(client, vnum)).map(readRevision);
export const getRevision = async (client: BuilderClient, vnum: number, revision: number) =>
  readRevision(await dgHistoryGet(client, vnum, revision));

/** The record and, once it has been saved, its attachments, runtime errors and history. */
export async function openRecord(
  client: BuilderClient,
  vnum: number,
): Promise<{ record: TriggerRecord } & ScriptDetails> {
  const record = await getScript(client, vnum);
  if (record.draft_revision <= 0) return { record, ...noDetails };
  const [attachments, errors, history] = await Promise.all([
    getAttachments(client, vnum),
    getErrors(client, vnum),
    getHistory(client, vnum),
  ]);
  return { record, attachments, errors, history };
}

/** A record the game has never saved and that holds no text: the tab starts it as a new guided script. */
export const isNewRecord = (record: TriggerRecord): boolean =>
  record.draft_revision <= 0 && record.source === '';

/** Why the draft cannot be saved, or nothing. The checker judges it with the host's own commands, as the editor does. */
export function saveProblem(
  record: TriggerRecord,
  commands: readonly ScriptCommandInfo[],
): string | undefined {
  if (record.name.trim() === '' || record.source.trim() === '' || (record.events & ~MODIFIER_BIT) === 0)
    return 'Name, at least one event, and script text are required.';
  const kind = scriptHostOf(record.host).kind;
  const errors = checkDgScript(record.source, hostCommandNames(commands, kind), kind).length;
  if (errors > 0) return `Fix ${counted(errors, 'source error', 'source errors')} before saving.`;
  return undefined;
}

/** What a sequence ends with: the sentence, and the records it reloaded. */
export interface ScriptOutcome {
  readonly message: string;
  readonly record?: TriggerRecord;
  readonly history?: readonly ScriptRevision[];
  readonly attachments?: readonly TriggerAttachment[];
  /** Whether the game's copy changed, so the list and catalogs load again. */
  readonly changed: boolean;
}

/** Saves the draft as it stands, then reloads it; the checks come first, from `saveProblem`. */
export async function saveDraft(
  client: BuilderClient,
  record: TriggerRecord,
  history: readonly ScriptRevision[],
): Promise<ScriptOutcome> {
  try {
    await dgSave(client, record);
  } catch (error) {
    return { message: `Not saved: ${errorText(error)}. Your draft is retained.`, changed: false };
  }
  try {
    const saved = await getScript(client, record.vnum);
    const reloaded = await getHistory(client, record.vnum).catch(() => history);
    return {
      message:
        saved.active_revision > 0
          ? 'Saved. Players still get the version that was already on until you choose Turn on this version.'
          : "Draft saved. It won't run until you turn it on.",
      record: saved,
      history: reloaded,
      changed: true,
    };
  } catch (error) {
    return {
      message: `Draft saved. Refresh failed: ${errorText(error)}. Reopen this script to reload its saved version.`,
      changed: true,
    };
  }
}

/** Stages the draft and asks the game to check it; its problems become the editor's server issues. */
export async function checkSyntax(
  client: BuilderClient,
  record: TriggerRecord,
): Promise<{ message: string; diagnostics?: ScriptDiagnostics }> {
  try {
    await dgStage(client, record);
    const diagnostics = readDiagnostics(await dgValidate(client, record.vnum));
    return {
      diagnostics,
      message:
        diagnostics.errors > 0
          ? `${counted(diagnostics.errors, 'server validation error.', 'server validation errors.')}`
          : 'The game reports no structural errors. This does not execute the script.',
    };
  } catch (error) {
    return { message: errorText(error) };
  }
}

/** Turns the saved draft on or off; a dirty draft must be saved first. */
export async function setActive(
  client: BuilderClient,
  record: TriggerRecord,
  on: boolean,
  dirty: boolean,
): Promise<ScriptOutcome> {
  if (dirty) return { message: 'Save the draft before enabling or disabling it.', changed: false };
  try {
    await (on ? dgEnable : dgDisable)(client, record.vnum);
    const reloaded = await getScript(client, record.vnum);
    return {
      message: on
        ? 'Turned on: players now get this saved version.'
        : 'Turned off; the saved version is kept.',
      record: reloaded,
      changed: true,
    };
  } catch (error) {
    return { message: errorText(error), changed: false };
  }
}

/** Whether the tab offers "Turn on this version": the clean draft is not the revision players get. */
export const offersTurnOnVersion = (record: TriggerRecord, dirty: boolean): boolean =>
  !dirty && record.active_revision > 0 && record.active_revision !== record.draft_revision;

const isPositiveWhole = (text: string) => /^\d+$/.test(text.trim()) && Number(text) > 0;

/** What keeps a guided script from "Save and turn on", in the order the builder meets it. */
export function guidedProblemList(record: TriggerRecord, model: GuidedModel, target: string): string[] {
  return [
    ...(record.name.trim() === '' ? ['Give the script a name.'] : []),
    ...validateGuided(model, guidedNeedsWord(model.event), record.events & ~MODIFIER_BIT),
    ...(isPositiveWhole(target) ? [] : [`Choose which ${hostWord(record.host)} it runs on (step 4).`]),
  ];
}

/** The problems as the tab's message line shows them; empty when nothing is in the way. */
export const guidedProblems = (record: TriggerRecord, model: GuidedModel, target: string): string =>
  guidedProblemList(record, model, target).join(' ');

/** Saves the guided draft when it changed, puts it on the target, turns it on and reloads what it shows. */
export async function saveAndTurnOn(
  client: BuilderClient,
  record: TriggerRecord,
  saved: TriggerRecord | undefined,
  changed: boolean,
  target: number,
): Promise<ScriptOutcome & { saved?: boolean; details?: ScriptDetails }> {
  let wrote = false;
  try {
    if (!saved || changed) {
      await dgSave(client, record);
      wrote = true;
    }
    const attachments = await getAttachments(client, record.vnum);
    if (!attachments.some((a) => a.host === record.host && a.target === target))
      await dgAttach(client, record.vnum, record.host, target, 0);
    await dgEnable(client, record.vnum);
    const opened = await openRecord(client, record.vnum);
    return {
      message: `Saved and turned on for ${hostWord(record.host)} #${target}. Try it in the game.`,
      record: opened.record,
      details: opened,
      changed: true,
      saved: true,
    };
  } catch (error) {
    return { message: `Not finished: ${errorText(error)}. Your work is kept.`, changed: wrote, saved: wrote };
  }
}

/** Why an attachment order cannot be sent, or nothing. */
export const orderProblem = (order: string): string | undefined =>
  /^\d+$/.test(order.trim()) && Number(order) <= 10_000
    ? undefined
    : 'Attachment order must be a whole number from 0 to 10000.';

/** Attaches the script to a target, or sends a new order for one it is already on. */
export async function attachTo(
  client: BuilderClient,
  record: TriggerRecord,
  target: number,
  order: string,
  updating: boolean,
): Promise<ScriptOutcome> {
  const problem = orderProblem(order);
  if (problem) return { message: problem, changed: false };
  try {
    await dgAttach(client, record.vnum, record.host, target, Number(order));
    const attachments = await getAttachments(client, record.vnum);
    return {
      message: updating
        ? `Updated order for #${target}.`
        : `Attached to ${hostWord(record.host)} #${target}.`,
      attachments,
      changed: false,
    };
  } catch (error) {
    return { message: errorText(error), changed: false };
  }
}

export async function detachFrom(
  client: BuilderClient,
  record: TriggerRecord,
  target: number,
): Promise<ScriptOutcome> {
  try {
    await dgDetach(client, record.vnum, record.host, target);
    return {
      message: `Detached from #${target}.`,
      attachments: await getAttachments(client, record.vnum),
      changed: false,
    };
  } catch (error) {
    return { message: errorText(error), changed: false };
  }
}

export async function restoreRevision(
  client: BuilderClient,
  vnum: number,
  revision: number,
): Promise<ScriptOutcome> {
  try {
    await dgHistoryRestore(client, vnum, revision);
    const [record, history] = await Promise.all([getScript(client, vnum), getHistory(client, vnum)]);
    return {
      message: `Revision ${revision} restored as a new draft. The active script was not changed.`,
      record,
      history,
      changed: true,
    };
  } catch (error) {
    return { message: errorText(error), changed: false };
  }
}

/** The line of a viewed revision that names its events, number and match. */
export const revisionSummary = (revision: ScriptRevision): string =>
  `Events: ${revision.events ?? 0} · numeric setting: ${revision.numeric ?? 0} · match: ${revision.argument || '(none)'}`;

/** A runtime error as the tab lists it, the time in the builder's own zone. */
export const runtimeErrorText = (error: ScriptRuntimeError): string =>
  `${new Date(error.when * 1000).toLocaleString()} · revision ${error.revision} · room #${error.room}: ${error.message}`;

export const runtimeErrorCount = (count: number): string =>
  count === 0 ? 'No recent runtime errors for this script.' : counted(count, 'recent error', 'recent errors');

/** The draft with another script's content copied in; a saved draft keeps its host, so the two must match. */
export function copyInto(draft: TriggerRecord, from: TriggerRecord): TriggerRecord | string {
  if (draft.draft_revision > 0 && from.host !== draft.host)
    return "A saved script's host cannot change. Choose a script of the same host, or Duplicate it.";
  return {
    ...draft,
    name: from.name,
    events: from.events,
    numeric: from.numeric,
    argument: from.argument,
    source: from.source,
    host: draft.draft_revision > 0 ? draft.host : from.host,
  };
}

/** The draft's content moved to a free number as a new unsaved script, or why the number is taken. */
export async function duplicateTo(
  client: BuilderClient,
  draft: TriggerRecord,
  vnum: number,
): Promise<{ record: TriggerRecord; saved: TriggerRecord } | string> {
  try {
    const there = await getScript(client, vnum);
    if (there.draft_revision > 0) return 'That trigger number is now in use. Reload the list and try again.';
    return {
      saved: there,
      record: { ...draft, vnum, zone: there.zone, draft_revision: 0, active_revision: 0 },
    };
  } catch (error) {
    return errorText(error);
  }
}

export const copiedMessage = (vnum: number): string => `Copied into draft #${vnum}. Save when ready.`;
