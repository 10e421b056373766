/**
 * The chooser a character pop-out offers for "Another character": the saved names, a new login, and a new
 * login whose name (and, in the desktop app, password) is offered for saving. The main window does the
 * replacing.
 */
import { useRef, type KeyboardEvent } from 'react';
import { loadCharacterNames } from '../../session/characterNames';
import { ModalBackdrop } from '../../components/ModalBackdrop';

export interface AnotherCharacterProps {
  readonly desktop: boolean;
  /** A saved name, or none for a new login, and whether to offer saving. */
  readonly onChoose: (name: string | undefined, offerSave: boolean) => void;
  readonly onClose: () => void;
}

const savedName = /^[A-Za-z]{2,20}$/;

export function AnotherCharacter({ desktop, onChoose, onClose }: AnotherCharacterProps) {
  const names = loadCharacterNames().filter((name) => savedName.test(name));
  const list = useRef<HTMLDivElement>(null);
  const choices: { label: string; name?: string; offerSave: boolean }[] = [
    ...names.map((name) => ({ label: name, name, offerSave: false })),
    { label: 'New character', offerSave: false },
    {
      label: desktop ? 'New character with save option' : 'New character and remember name',
      offerSave: true,
    },
  ];

  // Up and Down go round the choices.
  const move = (event: KeyboardEvent<HTMLDivElement>) => {
    if (event.key !== 'ArrowDown' && event.key !== 'ArrowUp') return;
    const buttons = Array.from(list.current?.querySelectorAll('button.chooser-choice') ?? []);
    const at = buttons.findIndex((button) => button === document.activeElement);
    const next = (at + (event.key === 'ArrowDown' ? 1 : -1) + buttons.length) % buttons.length;
    (buttons[next] as HTMLElement | undefined)?.focus();
    event.preventDefault();
  };

  return (
    <ModalBackdrop className="chooser-back" onKeyDown={move}>
      <div className="modal chooser" role="dialog" aria-modal="true" aria-label="Another character">
        <div className="modal-head">
          <h2>Another character</h2>
          <button type="button" className="modal-close" onClick={onClose}>
            Close
          </button>
        </div>
        <div className="modal-body" ref={list}>
          <p className="chooser-hint">
            Replace this character window with a saved name or a new login. Use ↑/↓ and Enter.
          </p>
          {choices.map((choice, at) => (
            <button
              key={choice.label}
              type="button"
              className="chooser-choice"
              // The first saved name, else "New character", takes the focus.
              autoFocus={at === 0}
              onClick={() => {
                onChoose(choice.name, choice.offerSave);
                onClose();
              }}
            >
              {choice.label}
            </button>
          ))}
        </div>
      </div>
    </ModalBackdrop>
  );
}
