import { useId, type ReactNode } from 'react';
import { ModalBackdrop } from './ModalBackdrop';

export interface ModalDialogProps {
  readonly title: string;
  /** "alertdialog" for a dialog that reports or warns, "dialog" for one that asks for input. */
  readonly role: 'dialog' | 'alertdialog';
  /** Classes beside "modal" on the dialog's box. */
  readonly className: string;
  readonly children: ReactNode;
  /** Escape or a press beside the dialog; without it the dialog waits for one of its own buttons. */
  readonly onClose?: () => void;
}

/** A modal dialog on the confirmation layer: its title as a heading that names it, then its contents. */
export function ModalDialog({ title, role, className, children, onClose }: ModalDialogProps) {
  const titleId = useId();
  return (
    <ModalBackdrop
      className="confirm-back"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) onClose?.();
      }}
      onKeyDown={(event) => {
        if (event.key !== 'Escape' || !onClose) return;
        event.preventDefault();
        onClose();
      }}
    >
      <div className={`modal ${className}`} role={role} aria-modal="true" aria-labelledby={titleId}>
        <div className="modal-head">
          <h2 id={titleId}>{title}</h2>
        </div>
        {children}
      </div>
    </ModalBackdrop>
  );
}
