import type { ReactNode } from 'react';
import type { BuilderClient } from '../../session/builder/builderClient';
import type { BuilderMeta } from '../../session/builder/prototypeRequests';
import { CopyButtons } from '../lifecycle/CopyDialog';
import type { CopyMode } from '../lifecycle/copyPrototype';
import { DeleteButton } from '../lifecycle/DeleteDialog';
import { HistoryButtons, HistoryPanel } from '../lifecycle/HistoryPanel';
import type { HistoryState } from '../lifecycle/revisionHistory';
import type { HistoryView, PrototypeRef } from '../lifecycle/revisionRules';
import { SpecialProceduresEditor } from '../loot/SpecialProceduresEditor';
import { isFieldLocked } from '../model/fieldAvailability';
import type { PrototypeKind, PrototypeRecord, RevisionEntry } from '../model/prototypeRecord';
import type { ProcedureCatalogue } from './buildWorkbench';
import type { OpenPrototype } from './unsavedWork';

export const PICK_SOMETHING =
  'Pick something on the left to edit it, or make a new one. Save changes checks the draft and reports any errors.';
export const SAVE_NOTE =
  'Save changes validates and saves your draft, then reads the saved values back from the game. Errors leave your draft available to correct.';
export const PROCEDURES_LOCKED =
  'Special-procedure editing is unavailable for this prototype. The direct engine has not represented these source-game procedures yet.';

const kindTitles: Record<PrototypeKind, string> = { room: 'Room', mob: 'Mob', obj: 'Object' };

export interface PrototypeEditorProps {
  readonly open: OpenPrototype | null;
  readonly status: string;
  readonly busy: boolean;
  readonly draftHasEdits: boolean;
  /** The engine's reasons the last save was refused, while they belong to the edits shown. */
  readonly errors: readonly string[];
  readonly client: BuilderClient;
  readonly meta: BuilderMeta | null;
  /** The session speaks the engine interface: revisions, locked fields and the save note apply. */
  readonly direct: boolean;
  readonly catalogue: ProcedureCatalogue;
  readonly history: HistoryState | null;
  readonly lastDeleted: PrototypeRef | undefined;
  /** The form of the prototype's kind, drawn over the draft. */
  readonly form?: ReactNode;
  /** The game-scripts panel of the prototype, at the foot of the column. */
  readonly scripts?: ReactNode;
  readonly onDraft: (draft: PrototypeRecord) => void;
  readonly onSave: () => void;
  readonly onUndo: () => void;
  readonly onCopy: (mode: CopyMode) => void;
  readonly onDelete: () => void;
  readonly onHistory: (view: HistoryView) => void;
  readonly onRestore: (entry: RevisionEntry) => void;
  readonly onCloseHistory: () => void;
}

/** The Build window's right column: the open prototype's actions, its form and its special procedures. */
export function PrototypeEditor(props: PrototypeEditorProps) {
  const { open, status, busy, draftHasEdits, errors, direct, history, lastDeleted } = props;
  const panel = history && (
    <HistoryPanel
      state={history}
      busy={busy}
      draftHasEdits={draftHasEdits}
      onRestore={props.onRestore}
      onClose={props.onCloseHistory}
    />
  );
  const deleted = direct ? lastDeleted : undefined;
  if (!open)
    return (
      <div className="build-form">
        <p role="status">{status || PICK_SOMETHING}</p>
        {deleted && (
          <div className="build-actions">
            <HistoryButtons lastDeleted={deleted} disabled={busy} onShow={props.onHistory} />
          </div>
        )}
        {panel}
      </div>
    );
  const { draft } = open;
  const ref = { kind: draft.kind, vnum: draft.vnum };
  return (
    <div className="build-form">
      <h3>
        {kindTitles[draft.kind]} #{draft.vnum}
      </h3>
      <p role="status" className="build-status">
        {status}
      </p>
      <div className="build-actions">
        <CopyButtons kind={draft.kind} disabled={busy || draftHasEdits} onChoose={props.onCopy} />
        <DeleteButton disabled={busy} onClick={props.onDelete} />
        <button type="button" disabled={busy || !draftHasEdits} onClick={props.onUndo}>
          Undo changes
        </button>
        {direct && (
          <HistoryButtons
            open={ref}
            lastDeleted={
              deleted && (deleted.kind !== ref.kind || deleted.vnum !== ref.vnum) ? deleted : undefined
            }
            disabled={busy}
            onShow={props.onHistory}
          />
        )}
        <button type="button" className="primary" disabled={busy || !draftHasEdits} onClick={props.onSave}>
          {busy ? 'Saving…' : 'Save changes'}
        </button>
      </div>
      {direct && <p className="build-note">{SAVE_NOTE}</p>}
      {panel}
      {errors.length > 0 && (
        <div className="build-errors" role="alert">
          <h4>Could not save</h4>
          <ul>
            {errors.map((error) => (
              <li key={error}>{error}</li>
            ))}
          </ul>
        </div>
      )}
      {props.form}
      {isFieldLocked(draft, 'specs', direct) ? (
        <p className="build-note">{PROCEDURES_LOCKED}</p>
      ) : (
        // The editor has no switch of its own; the fieldset keeps its controls still while a save runs.
        <fieldset className="build-procedures" disabled={busy}>
          <SpecialProceduresEditor
            key={`procedures ${draft.kind}:${draft.vnum}`}
            kind={draft.kind}
            value={draft.specs}
            catalog={props.catalogue.catalog}
            error={props.catalogue.error || undefined}
            onChange={(specs) => props.onDraft({ ...draft, specs })}
            builder={props.client}
            namedValues={props.meta?.object_values === true}
            itemType={draft.kind === 'obj' ? draft.type : undefined}
            bossStats={draft.kind === 'mob' ? draft : undefined}
          />
        </fieldset>
      )}
      {props.scripts}
    </div>
  );
}
