import type { ReactNode } from 'react';
import { ModalDialog } from '../../components/ModalDialog';
import './lifecycle.css';

export interface LifecycleDialogProps {
  readonly title: string;
  /** "alertdialog" for a dialog that reports, "dialog" for one that asks. */
  readonly role: 'dialog' | 'alertdialog';
  readonly children: ReactNode;
  /** Escape or a press beside the dialog. */
  readonly onClose: () => void;
}

/** A small modal dialog of the lifecycle actions, on the confirmation layer; Escape closes it. */
export const LifecycleDialog = (props: LifecycleDialogProps) => (
  <ModalDialog {...props} className="lifecycle-dialog" />
);

export interface FormActionsProps {
  readonly submit: string;
  /** An action is running: the form cannot be submitted again. */
  readonly busy: boolean;
  readonly onCancel: () => void;
}

/** A form's "Cancel" and submit buttons, the submit last. */
export function FormActions({ submit, busy, onCancel }: FormActionsProps) {
  return (
    <div className="confirm-actions">
      <button type="button" onClick={onCancel}>
        Cancel
      </button>
      <button type="submit" className="primary" disabled={busy}>
        {submit}
      </button>
    </div>
  );
}
