/**
 * The character chooser: the saved names, each to connect (and in the desktop app to connect while saving
 * or updating its password) or to forget, and a new character with or without the offer to remember it.
 * Up and Down move through the choices, wrapping at both ends.
 */
import { useEffect, useRef, type KeyboardEvent } from 'react';
import { ModalBackdrop } from '../components/ModalBackdrop';

export interface CharacterChooserProps {
  /** Opened to replace a window's character ("Another character") rather than to add one. */
  readonly forWindow: boolean;
  readonly names: readonly string[];
  /** Desktop app: whether a password is stored, per saved name; a name without an answer is absent. */
  readonly marks: Readonly<Record<string, boolean>>;
  readonly desktop: boolean;
  readonly onConnect: (name: string, saveChosen: boolean) => void;
  readonly onForget: (name: string) => void;
  readonly onNewCharacter: (offerSave: boolean) => void;
  readonly onClose: () => void;
}

const desktopHint =
  'Choose a saved name, or decide whether a new character should offer to save its details after login. Use ↑/↓ and Enter.';
const browserHint =
  'Choose a saved name or connect another character. You enter the password each time; the web client remembers names only.';

/** The buttons Up and Down move between. */
const choiceSelector = '.chooser-choice';

export function CharacterChooser(props: CharacterChooserProps) {
  const { forWindow, names, marks, desktop, onConnect, onForget, onNewCharacter, onClose } = props;
  const dialog = useRef<HTMLDivElement>(null);

  const choices = () => Array.from(dialog.current?.querySelectorAll<HTMLButtonElement>(choiceSelector) ?? []);

  useEffect(() => {
    const frame = requestAnimationFrame(() => choices()[0]?.focus());
    return () => cancelAnimationFrame(frame);
  }, []);

  const moveFocus = (event: KeyboardEvent<HTMLDivElement>) => {
    if (event.key === 'Escape') {
      event.preventDefault();
      onClose();
      return;
    }
    if (event.key !== 'ArrowDown' && event.key !== 'ArrowUp') return;
    const buttons = choices();
    if (buttons.length === 0) return;
    event.preventDefault();
    const at = buttons.indexOf(document.activeElement as HTMLButtonElement);
    const step = event.key === 'ArrowDown' ? 1 : -1;
    const from = at === -1 ? (step === 1 ? -1 : 0) : at;
    buttons[(from + step + buttons.length) % buttons.length].focus();
  };

  return (
    <ModalBackdrop
      className="chooser-back"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) onClose();
      }}
      onKeyDown={moveFocus}
    >
      <div
        ref={dialog}
        className="modal chooser"
        role="dialog"
        aria-modal="true"
        aria-label="Choose character"
      >
        <div className="modal-head">
          <h2>{forWindow ? 'Another character' : 'Add character'}</h2>
          <button type="button" className="modal-close" onClick={onClose}>
            Close
          </button>
        </div>
        <div className="modal-body">
          <p className="chooser-hint">{desktop ? desktopHint : browserHint}</p>
          {names.length > 0 && (
            <ul className="chooser-names">
              {names.map((name) => (
                <li key={name}>
                  <button
                    type="button"
                    className="chooser-choice chooser-name"
                    onClick={() => onConnect(name, false)}
                  >
                    {name}
                  </button>
                  {desktop && (
                    <button type="button" onClick={() => onConnect(name, true)}>
                      {marks[name] === true ? 'Connect and update password' : 'Connect and save password'}
                    </button>
                  )}
                  <button type="button" aria-label={`Forget ${name}`} onClick={() => onForget(name)}>
                    Forget
                  </button>
                </li>
              ))}
            </ul>
          )}
          <div className="chooser-new">
            <button type="button" className="chooser-choice" onClick={() => onNewCharacter(false)}>
              New character
            </button>
            <button type="button" className="chooser-choice" onClick={() => onNewCharacter(true)}>
              {desktop ? 'New character with save option' : 'Connect and remember name'}
            </button>
          </div>
        </div>
      </div>
    </ModalBackdrop>
  );
}
