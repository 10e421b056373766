import { useId, useState } from 'react';
import type { PrototypeKind } from '../model/prototypeRecord';
import { createHint } from './createPrototype';
import { DigitsField } from './DigitsField';
import { kindWord } from './kindWords';
import { FormActions } from './LifecycleDialog';
import { typedNumber } from './prototypeReads';
import './lifecycle.css';

/** What the builder asks to create: a number (else the next unused one) and a prototype to copy. */
export interface CreateChoice {
  readonly vnum?: number;
  readonly source?: number;
}

export interface NewPrototypeProps {
  readonly kind: PrototypeKind;
  readonly busy: boolean;
  /** Creates the prototype; resolves true once it exists, which closes and clears the form. */
  readonly onCreate: (choice: CreateChoice) => Promise<boolean>;
}

/** The list's "New" button and the small form it opens. */
export function NewPrototype({ kind, busy, onCreate }: NewPrototypeProps) {
  const [open, setOpen] = useState(false);
  if (!open)
    return (
      <button type="button" disabled={busy} onClick={() => setOpen(true)}>
        New {kindWord(kind)}
      </button>
    );
  return (
    <CreateForm
      kind={kind}
      busy={busy}
      onCreate={async (choice) => {
        if (await onCreate(choice)) setOpen(false);
      }}
      onCancel={() => setOpen(false)}
    />
  );
}

export interface CreateFormProps {
  readonly kind: PrototypeKind;
  readonly busy: boolean;
  readonly onCreate: (choice: CreateChoice) => void;
  readonly onCancel: () => void;
}

export function CreateForm({ kind, busy, onCreate, onCancel }: CreateFormProps) {
  const [number, setNumber] = useState('');
  const [source, setSource] = useState('');
  const hintId = useId();
  const word = kindWord(kind);
  const copying = typedNumber(source) !== undefined;
  return (
    <form
      className="lifecycle-create"
      aria-label={`New ${word}`}
      aria-describedby={hintId}
      onSubmit={(event) => {
        event.preventDefault();
        if (!busy) onCreate({ vnum: typedNumber(number), source: typedNumber(source) });
      }}
    >
      <label className="lifecycle-field">
        Number <DigitsField placeholder="next unused" value={number} onValueChange={setNumber} />
      </label>
      <label className="lifecycle-field">
        Copy from # <DigitsField placeholder="blank" value={source} onValueChange={setSource} />
      </label>
      <p id={hintId} className="lifecycle-hint">
        {createHint(kind)}
      </p>
      <FormActions
        submit={busy ? 'Creating…' : copying ? 'Create copy' : `Create ${word}`}
        busy={busy}
        onCancel={onCancel}
      />
    </form>
  );
}
