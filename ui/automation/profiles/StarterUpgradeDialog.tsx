import { useEffect, useRef } from 'react';
import { ModalDialog } from '../../components/ModalDialog';

export interface StarterUpgradeDialogProps {
  /** The starter's offer name, like "Monk". */
  readonly offerName: string;
  /** The name the new starter would be added under. */
  readonly copyName: string;
  readonly onAnswer: (answer: 'keep' | 'copy' | 'replace') => void;
}

/** Asks once what to do about newer starter rules for a starter profile the user has changed. */
export function StarterUpgradeDialog({ offerName, copyName, onAnswer }: StarterUpgradeDialogProps) {
  const keep = useRef<HTMLButtonElement>(null);
  useEffect(() => keep.current?.focus(), []);
  const title = `New ${offerName} starter rules`;
  return (
    <ModalDialog title={title} role="alertdialog" className="confirm">
      <div className="modal-body">
        <p>
          This update has a newer starter autopilot for the {offerName} profile. Yours has your own changes,
          so it was left as it is.
        </p>
        <ul>
          <li>
            <strong>Use the new rules</strong> replaces the autopilot rules in your {offerName} profile. Your
            requests, triggers and aliases stay. The new rules start switched off.
          </li>
          <li>
            <strong>Add as a separate profile</strong> keeps your profile exactly as it is and adds the new
            starter as “{copyName}” to try.
          </li>
          <li>
            <strong>Keep mine</strong> changes nothing.
          </li>
        </ul>
        <p className="hint">
          You won’t be asked again about these rules. You can change your profiles any time under Profiles.
        </p>
        <div className="confirm-actions">
          <button type="button" ref={keep} onClick={() => onAnswer('keep')}>
            Keep mine
          </button>
          <button type="button" onClick={() => onAnswer('copy')}>
            Add as a separate profile
          </button>
          <button type="button" className="primary" onClick={() => onAnswer('replace')}>
            Use the new rules
          </button>
        </div>
      </div>
    </ModalDialog>
  );
}
