import { useEffect, useRef, useState } from 'react';
import { ConfirmDialog } from '../../components/ConfirmDialog';
import { ToolWindow } from '../../components/ToolWindow';
import { BuilderClient } from '../../session/builder/builderClient';
import type { BuilderSession } from '../../session/builder/builderSession';
import { errorText } from '../model/saveSteps';
import {
  checkRename,
  choiceOptions,
  commitLabel,
  fieldDisplayText,
  fieldPlaceholder,
  fieldTooltip,
  filterFields,
  isDirty,
  loadPlayer,
  playerLayout,
  setPlayerField,
  type FieldGroup,
  type PlayerField,
  type PlayerRecord,
} from './playerRecord';
import './staff.css';

export interface PlayerEditorProps {
  /** The implementor's session the editor reads and sets the record through. */
  readonly session: BuilderSession;
  /** The character to edit. */
  readonly name: string;
  readonly onClose: () => void;
}

interface Rename {
  readonly field: PlayerField;
  readonly name: string;
  readonly question: string;
}

type Edits = Readonly<Record<string, string>>;

const without = (edits: Edits, field: string): Edits => {
  const { [field]: _dropped, ...rest } = edits;
  return rest;
};

interface FieldRowProps {
  readonly field: PlayerField;
  readonly name: string;
  readonly edit: string | undefined;
  readonly onEdit: (text: string | undefined) => void;
  readonly onSend: (field: PlayerField, value: unknown) => void;
  readonly onCommit: (field: PlayerField) => void;
}

function FieldRow({ field, name, edit, onEdit, onSend, onCommit }: FieldRowProps) {
  const tooltip = fieldTooltip(name, field);
  if (field.kind === 'toggle') {
    return (
      <label className="player-row player-toggle" title={tooltip}>
        <input
          type="checkbox"
          checked={field.value === true}
          onChange={(event) => onSend(field, event.target.checked)}
        />
        {field.label}
      </label>
    );
  }
  if (field.kind === 'choice') {
    const options = choiceOptions(field);
    const current = fieldDisplayText(field);
    return (
      <label className="player-row" title={tooltip}>
        <span>{field.label}</span>
        <select value={current} onChange={(event) => onSend(field, event.target.value)}>
          {!options.includes(current) && <option value={current}>{current}</option>}
          {options.map((option) => (
            <option key={option} value={option}>
              {option}
            </option>
          ))}
        </select>
      </label>
    );
  }
  const dirty = isDirty(field, edit);
  return (
    <div className="player-row" title={tooltip}>
      <label>
        <span>{field.label}</span>
        <input
          type="text"
          inputMode={field.kind === 'number' ? 'numeric' : undefined}
          value={edit ?? fieldDisplayText(field)}
          placeholder={field.value === null ? fieldPlaceholder(field) : undefined}
          spellCheck={false}
          autoComplete="off"
          onChange={(event) => onEdit(event.target.value)}
          onBlur={() => {
            if (field.kind === 'number' && edit !== undefined && edit.trim() === '') onEdit(undefined);
          }}
          onKeyDown={(event) => {
            if (event.key === 'Enter' && dirty) {
              event.preventDefault();
              onCommit(field);
            } else if (event.key === 'Escape' && edit !== undefined) {
              event.preventDefault();
              event.stopPropagation();
              onEdit(undefined);
            }
          }}
        />
      </label>
      {dirty && (
        <button type="button" onClick={() => onCommit(field)}>
          {commitLabel(field)}
        </button>
      )}
    </div>
  );
}

/**
 * An implementor's editor of one player character's stored values: every field saves at once, a rename is
 * checked and confirmed first. Fields group by section in two columns, the flags at full width below.
 */
export function PlayerEditor({ session, name: requested, onClose }: PlayerEditorProps) {
  const client = useRef<BuilderClient | null>(null);
  const [record, setRecord] = useState<PlayerRecord | null>(null);
  const [loadError, setLoadError] = useState('');
  const [edits, setEdits] = useState<Edits>({});
  const [query, setQuery] = useState('');
  const [message, setMessage] = useState('');
  const [error, setError] = useState('');
  const [sending, setSending] = useState(false);
  const [rename, setRename] = useState<Rename | null>(null);
  const name = record?.name ?? requested;

  useEffect(() => {
    const own = new BuilderClient(session);
    client.current = own;
    loadPlayer(own, requested).then(
      (loaded) => {
        if (!own.isDisposed) setRecord(loaded);
      },
      (failure: unknown) => {
        if (!own.isDisposed) setLoadError(errorText(failure));
      },
    );
    return () => {
      own.dispose();
      if (client.current === own) client.current = null;
    };
  }, [session, requested]);

  const send = async (field: PlayerField, value: unknown) => {
    const own = client.current;
    if (!own || sending) return;
    setSending(true);
    setError('');
    try {
      const change = await setPlayerField(own, name, field, value);
      if (own.isDisposed) return;
      if (change.record) setRecord(change.record);
      if (!change.keepEdit) setEdits((now) => without(now, field.field));
      setMessage(change.message);
    } catch (failure) {
      if (!own.isDisposed) setError(errorText(failure));
    } finally {
      if (!own.isDisposed) setSending(false);
    }
  };

  const commit = (field: PlayerField) => {
    const edit = edits[field.field];
    if (edit === undefined) return;
    if (field.field !== 'name') {
      void send(field, edit);
      return;
    }
    const check = checkRename(name, edit);
    if (check.kind === 'invalid') setError(check.error);
    else if (check.kind === 'same') setEdits((now) => without(now, field.field));
    else setRename({ field, name: check.name, question: check.question });
  };

  const group = (each: FieldGroup) => (
    <section
      key={`${each.section}:${each.fields[0]?.field ?? ''}`}
      className="player-group"
      aria-label={each.section}
    >
      <h3>{each.section}</h3>
      {each.fields.map((field) => (
        <FieldRow
          key={field.field}
          field={field}
          name={name}
          edit={edits[field.field]}
          onEdit={(text) =>
            setEdits((now) =>
              text === undefined ? without(now, field.field) : { ...now, [field.field]: text },
            )
          }
          onSend={(changed, value) => void send(changed, value)}
          onCommit={commit}
        />
      ))}
    </section>
  );

  const layout = record ? playerLayout(filterFields(record.fields, query)) : null;

  return (
    <ToolWindow id="player-editor">
      <section className="modal staff-window player-editor" role="dialog" aria-label={`Edit ${name}`}>
        <header className="modal-head">
          <h2>Edit {name}</h2>
          <input
            type="search"
            className="player-find"
            aria-label="Find a stat"
            placeholder="Find a stat"
            value={query}
            onChange={(event) => setQuery(event.target.value)}
          />
          <span className="staff-grow" />
          <button type="button" onClick={onClose}>
            Close
          </button>
        </header>
        <div className="modal-body">
          {message !== '' ? (
            <p role="status">{message}</p>
          ) : (
            <p className="staff-quiet">
              Saves at once, like <b>set {name} &lt;field&gt; &lt;value&gt;</b>. Abilities are base values
              before equipment.
            </p>
          )}
          {(error || loadError) !== '' && (
            <p role="alert" className="staff-error">
              {error || loadError}
            </p>
          )}
          {layout ? (
            <fieldset className="player-fields" disabled={sending} aria-label={`Fields of ${name}`}>
              <div className="player-columns">
                <div className="player-column">{layout.columns[0].map(group)}</div>
                <div className="player-column">{layout.columns[1].map(group)}</div>
              </div>
              {layout.fullWidth.map(group)}
            </fieldset>
          ) : (
            loadError === '' && <p role="status">Loading {name}…</p>
          )}
        </div>
      </section>
      {rename && (
        <ConfirmDialog
          title="Rename character"
          yes="Rename"
          onNo={() => setRename(null)}
          onYes={() => {
            setRename(null);
            void send(rename.field, rename.name);
          }}
        >
          <p>{rename.question}</p>
        </ConfirmDialog>
      )}
    </ToolWindow>
  );
}
