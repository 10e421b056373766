/**
 * After a character's first login: the offer to remember its name for the character menu and, in the
 * desktop app, to keep its password in the computer's credential store.
 */
import { useId } from 'react';
import { ModalBackdrop } from '../../components/ModalBackdrop';
import type { RememberOffer as Offer } from './characterLogin';

export interface RememberOfferProps {
  readonly offer: Offer;
  readonly desktop: boolean;
  readonly onSaveName: () => void;
  /** "Save name and password": shows the password field, or saves once it is shown. */
  readonly onSavePassword: () => void;
  readonly onPasswordChange: (password: string) => void;
  readonly onClose: () => void;
}

const desktopHint =
  'Save this name for the Add character menu? Saving a password is optional and uses this computer’s secure credential store, not settings or backups.';
const browserHint = 'Remember this name in this browser’s character menu? Your password is never saved.';

export function RememberOffer(props: RememberOfferProps) {
  const { offer, desktop, onSaveName, onSavePassword, onPasswordChange, onClose } = props;
  const fieldId = useId();
  const passwordMissing = offer.passwordShown && offer.password === '';

  return (
    <ModalBackdrop
      className="remember-back"
      onKeyDown={(event) => {
        if (event.key !== 'Escape') return;
        event.preventDefault();
        onClose();
      }}
    >
      <div className="modal remember" role="dialog" aria-modal="true" aria-label="Save character">
        <div className="modal-head">
          <h2>Remember {offer.name}?</h2>
        </div>
        <div className="modal-body">
          <p>{desktop ? desktopHint : browserHint}</p>
          {desktop && offer.passwordShown && (
            <div className="remember-password">
              <label htmlFor={fieldId}>Enter the password again to save it</label>
              <input
                id={fieldId}
                type="password"
                autoComplete="off"
                aria-label="Password to save"
                autoFocus
                value={offer.password}
                onChange={(event) => onPasswordChange(event.target.value)}
                onKeyDown={(event) => {
                  if (event.key !== 'Enter' || passwordMissing) return;
                  event.preventDefault();
                  onSavePassword();
                }}
              />
            </div>
          )}
          {offer.error !== '' && (
            <p className="remember-error" role="alert">
              {offer.error}
            </p>
          )}
          <div className="confirm-actions">
            <button type="button" className="primary" disabled={offer.saving} onClick={onSaveName}>
              Save name
            </button>
            {desktop && (
              <button type="button" disabled={passwordMissing || offer.saving} onClick={onSavePassword}>
                Save name and password
              </button>
            )}
            <button type="button" onClick={onClose}>
              Not now
            </button>
          </div>
          {!desktop && <p className="remember-note">Password saving is available in the desktop app only.</p>}
        </div>
      </div>
    </ModalBackdrop>
  );
}
