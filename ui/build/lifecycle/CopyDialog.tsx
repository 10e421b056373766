import { useState } from 'react';
import type { PrototypeKind } from '../model/prototypeRecord';
import type { CopyMode } from './copyPrototype';
import { DigitsField } from './DigitsField';
import { FormActions, LifecycleDialog } from './LifecycleDialog';
import { copyActions, copyDialogText, copyDialogTitle } from './stageCopy';
import './lifecycle.css';

export interface CopyButtonsProps {
  readonly kind: PrototypeKind;
  /** An action is running, or the draft has edits a copy would replace: no copy can start. */
  readonly disabled: boolean;
  readonly onChoose: (mode: CopyMode) => void;
}

/** The buttons that start staging a copy into the open prototype. */
export function CopyButtons({ kind, disabled, onChoose }: CopyButtonsProps) {
  return (
    <>
      {copyActions(kind).map(({ mode, label }) => (
        <button key={mode} type="button" disabled={disabled} onClick={() => onChoose(mode)}>
          {label}
        </button>
      ))}
    </>
  );
}

export interface CopyDialogProps {
  readonly kind: PrototypeKind;
  readonly mode: CopyMode;
  /** The open prototype, which receives the copy. */
  readonly vnum: number;
  readonly busy: boolean;
  /** Why the last try did not stage, shown under the number. */
  readonly message?: string;
  readonly onCopy: (source: string) => void;
  readonly onCancel: () => void;
}

/** Asks which prototype to copy from. */
export function CopyDialog({ kind, mode, vnum, busy, message, onCopy, onCancel }: CopyDialogProps) {
  const [source, setSource] = useState('');
  return (
    <LifecycleDialog title={copyDialogTitle(mode, vnum)} role="dialog" onClose={onCancel}>
      <form
        className="modal-body"
        onSubmit={(event) => {
          event.preventDefault();
          if (!busy) onCopy(source);
        }}
      >
        <p>{copyDialogText(kind, mode)}</p>
        <label className="lifecycle-field">
          Source number <DigitsField autoFocus value={source} onValueChange={setSource} />
        </label>
        {message && (
          <p className="lifecycle-error" role="alert">
            {message}
          </p>
        )}
        <FormActions submit="Copy" busy={busy} onCancel={onCancel} />
      </form>
    </LifecycleDialog>
  );
}
