import { ConfirmDialog } from '../../components/ConfirmDialog';
import { deleteConsequences } from './deleteConsequences';
import {
  DELETE_TOOLTIP,
  deleteBlockedTitle,
  deleteEffect,
  deleteTitle,
  nameOf,
  type DeleteCheck,
} from './deletePrototype';
import { kindWord } from './kindWords';
import { LifecycleDialog } from './LifecycleDialog';
import './lifecycle.css';

export function DeleteButton({ disabled, onClick }: { disabled: boolean; onClick: () => void }) {
  return (
    <button type="button" title={DELETE_TOOLTIP} disabled={disabled} onClick={onClick}>
      Delete…
    </button>
  );
}

export interface DeleteDialogProps {
  readonly check: DeleteCheck;
  /** The session is on the engine interface, which keeps a deleted prototype's snapshot. */
  readonly directApi: boolean;
  readonly busy: boolean;
  readonly onDelete: () => void;
  readonly onClose: () => void;
}

/**
 * What deleting the prototype would take with it, confirmed by typing its number; or, when the game will
 * not delete it, why not.
 */
export function DeleteDialog({ check, directApi, busy, onDelete, onClose }: DeleteDialogProps) {
  if (check.uses.blocked.trim() !== '') return <DeleteBlocked check={check} onClose={onClose} />;
  const word = kindWord(check.kind);
  return (
    <ConfirmDialog
      title={deleteTitle(check)}
      yes={busy ? 'Deleting…' : `Delete this ${word}`}
      typed={String(check.vnum)}
      danger
      busy={busy}
      onYes={onDelete}
      onNo={onClose}
    >
      <p className="lifecycle-text">
        <b>{nameOf(check)}</b> {deleteEffect(directApi)}
      </p>
      <ul className="lifecycle-consequences">
        {deleteConsequences(check.kind, check.uses).map((sentence) => (
          <li key={sentence}>{sentence}</li>
        ))}
      </ul>
    </ConfirmDialog>
  );
}

function DeleteBlocked({ check, onClose }: { check: DeleteCheck; onClose: () => void }) {
  return (
    <LifecycleDialog title={deleteBlockedTitle(check.kind)} role="alertdialog" onClose={onClose}>
      <div className="modal-body">
        <p>
          <b>{nameOf(check)}</b> #{check.vnum}
        </p>
        <p>{check.uses.blocked}</p>
        <div className="confirm-actions">
          <button type="button" className="primary" autoFocus onClick={onClose}>
            OK
          </button>
        </div>
      </div>
    </LifecycleDialog>
  );
}
