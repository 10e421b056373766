/**
 * The unsaved work the Build window guards: the open prototype's draft and whatever the views it hosts
 * report. Views report a dirty flag (a draft of their own) and a busy flag (a request running) by name; a
 * reconnect leaves those flags alone, so a view's draft stays guarded until the builder discards it.
 */
import type { BuilderMeta } from '../../session/builder/prototypeRequests';
import type { PrototypeRecord, StagedCopy } from '../model/prototypeRecord';
import type { StagedProposal } from '../review/reviewPage';
import { windowEdits } from '../model/windowSave';

export interface ViewWork {
  readonly dirty: boolean;
  readonly busy: boolean;
}

/** What each hosted view last reported, by the view's name. */
export type ViewWorks = ReadonlyMap<string, ViewWork>;

/** The prototype open in the window: its saved record, the draft and a staged copy. */
export interface OpenPrototype {
  readonly saved: PrototypeRecord;
  readonly draft: PrototypeRecord;
  readonly staged: StagedCopy | null;
  /** An item suggestion staged from the Review Desk; its save is checked against the desk first. */
  readonly proposal?: StagedProposal | null;
}

export interface WindowWork {
  /** A save, load or lifecycle action of the window is running. */
  readonly busy: boolean;
  readonly draftHasEdits: boolean;
  readonly views: ViewWorks;
}

/** "blocked": nothing may happen now; "ask": confirm dropping the unsaved work first; "go": nothing to lose. */
export type GuardDecision = 'blocked' | 'ask' | 'go';

export function guardDecision({ busy, draftHasEdits, views }: WindowWork): GuardDecision {
  const flags = [...views.values()];
  if (busy || flags.some((view) => view.busy)) return 'blocked';
  return draftHasEdits || flags.some((view) => view.dirty) ? 'ask' : 'go';
}

/** The views' flags once the builder has chosen to discard their drafts. */
export const discardedViews = (views: ViewWorks): ViewWorks =>
  new Map([...views].map(([name, work]) => [name, { ...work, dirty: false }]));

/**
 * The edits a save of the open prototype would send, as one comparable text. A draft the edit model cannot
 * turn into edits (it throws a sentence) still holds the builder's changes, so it counts as edited.
 */
export function editsFingerprint(open: OpenPrototype | null, meta: BuilderMeta | null): string {
  if (!open) return '';
  try {
    const edits = windowEdits(open.saved, open.draft, open.staged, meta);
    return edits.length > 0 ? JSON.stringify(edits) : '';
  } catch (error) {
    return `unsaveable: ${error instanceof Error ? error.message : String(error)}`;
  }
}
