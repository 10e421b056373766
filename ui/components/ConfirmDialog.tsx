import { useState, type ReactNode } from 'react';
import { ModalDialog } from './ModalDialog';

export interface ConfirmDialogProps {
  readonly title: string;
  readonly children?: ReactNode;
  /** The label of the button that confirms. */
  readonly yes: string;
  /** The label of the button that declines. */
  readonly no?: string;
  /** A word the user must type before confirming, for actions that cannot be undone. */
  readonly typed?: string;
  /** Shows the confirming button as a warning. */
  readonly danger?: boolean;
  /** The action is running: confirming is not possible. */
  readonly busy?: boolean;
  readonly onYes: () => void;
  readonly onNo: () => void;
}

/**
 * Asks the user to confirm an action, on the confirmation layer above every other layer. A press on the
 * backdrop or Escape declines. When a word must be typed, the confirming button stays disabled until the
 * field holds exactly that word (surrounding spaces aside).
 */
export function ConfirmDialog({
  title,
  children,
  yes,
  no = 'Cancel',
  typed,
  danger = false,
  busy = false,
  onYes,
  onNo,
}: ConfirmDialogProps) {
  const [entered, setEntered] = useState('');
  const allowed = !busy && (typed === undefined || entered.trim() === typed);

  return (
    <ModalDialog title={title} role="alertdialog" className="confirm" onClose={onNo}>
      <div className="modal-body">
        {children}
        {typed !== undefined && (
          <div className="confirm-typed">
            <p>
              Type <b>{typed}</b> to confirm
            </p>
            <input
              type="text"
              autoFocus
              spellCheck={false}
              aria-label={`Type ${typed} to confirm`}
              value={entered}
              onChange={(event) => setEntered(event.target.value)}
              onKeyDown={(event) => {
                if (event.key !== 'Enter' || !allowed) return;
                event.preventDefault();
                onYes();
              }}
            />
          </div>
        )}
        <div className="confirm-actions">
          <button type="button" autoFocus={typed === undefined} onClick={onNo}>
            {no}
          </button>
          <button type="button" className={danger ? 'danger' : 'primary'} disabled={!allowed} onClick={onYes}>
            {yes}
          </button>
        </div>
      </div>
    </ModalDialog>
  );
}
