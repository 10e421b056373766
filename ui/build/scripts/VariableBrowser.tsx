import { useId, useMemo, useState } from 'react';
import {
  dgVariableSnippet,
  fieldsForHost,
  inVariableCategory,
  variableCategories,
  type DgVariableSnippet,
  type ScriptFieldInfo,
  type VariableCategory,
} from './dgVariables';
import type { DgHost } from './dgWords';
import '../forms/fields/fields.css';
import './variableBrowser.css';

export interface VariableBrowserProps {
  readonly host: DgHost;
  /** The game's whole field catalog; the browser shows the fields a script on `host` may read. */
  readonly fields: readonly ScriptFieldInfo[];
  /** Inserts a variable where the builder was typing; without it, the rows copy to the clipboard instead. */
  readonly onInsert?: (snippet: DgVariableSnippet) => void;
}

const matches = (field: ScriptFieldInfo, query: string) =>
  query === '' || `${field.name} ${field.description}`.toLowerCase().includes(query);

/**
 * The game's variables a script on this host can read, by category and search, each inserted into the text
 * being written or copied for pasting elsewhere.
 */
export function VariableBrowser({ host, fields, onInsert }: VariableBrowserProps) {
  const listId = useId();
  const [category, setCategory] = useState<VariableCategory>('All');
  const [query, setQuery] = useState('');
  const [note, setNote] = useState('');
  const hostFields = useMemo(() => fieldsForHost(fields, host), [fields, host]);
  const search = query.trim().toLowerCase();
  const shown = hostFields.filter((field) => inVariableCategory(field, category) && matches(field, search));

  const copy = async (text: string) => {
    try {
      await navigator.clipboard.writeText(text);
      setNote(`Copied ${text}.`);
    } catch {
      setNote(`Copy ${text} by hand`);
    }
  };

  return (
    <details className="variable-browser">
      <summary>Variables you can use ({hostFields.length})</summary>
      <p className="form-hint">
        Put a variable in percent signs and the game fills it in when the script runs:{' '}
        <code>%actor.name%</code> becomes the player&apos;s name. <code>actor</code> is whoever set the script
        off; <code>self</code> is the creature, item or room that the script is on. Conditions use them too,
        as in <code>if %actor.level% &gt;= 10</code>.
        {host === 'obj' &&
          " In a wielded item's fight event, actor is the player wielding it and victim is their current opponent."}
      </p>
      <div className="flag-chips" role="group" aria-label="Variable categories">
        {variableCategories.map((name) => (
          <button
            key={name}
            type="button"
            className="flag-chip"
            aria-pressed={category === name}
            onClick={() => setCategory(name)}
          >
            {name} ({hostFields.filter((field) => inVariableCategory(field, name)).length})
          </button>
        ))}
      </div>
      <input
        type="search"
        className="variable-browser__search"
        aria-label="Find a variable, like level or gold"
        placeholder="Find a variable, like level or gold"
        aria-controls={listId}
        value={query}
        onChange={(event) => setQuery(event.target.value)}
      />
      {note !== '' && (
        <p className="form-hint" role="status">
          {note}
        </p>
      )}
      <ul className="variable-browser__list" id={listId}>
        {shown.map((field) => {
          const snippet = dgVariableSnippet(field.name);
          return (
            <li key={field.name}>
              <code>{snippet.label}</code>
              <span className="variable-browser__about">{field.description}</span>
              {onInsert ? (
                <button
                  type="button"
                  aria-label={`Insert ${snippet.label}`}
                  onClick={() => onInsert(snippet)}
                >
                  Insert
                </button>
              ) : (
                <button
                  type="button"
                  aria-label={`Copy ${snippet.label}`}
                  onClick={() => void copy(snippet.text)}
                >
                  Copy
                </button>
              )}
            </li>
          );
        })}
      </ul>
      {shown.length === 0 && (
        <p className="form-hint">
          {hostFields.length > 0
            ? 'No variable matches that.'
            : "The game's variable list has not loaded yet."}
        </p>
      )}
    </details>
  );
}
