import { useState } from 'react';
import { isJsonRecord } from '../../common/jsonShape';
import { useAccountResource } from './accountResource';
import type { AccountWindowSession } from './accountSession';

interface Alias {
  readonly name: string;
  readonly command: string;
}

function aliasesOf(value: unknown): Alias[] | undefined {
  if (!Array.isArray(value)) return undefined;
  return value.flatMap((entry) =>
    isJsonRecord(entry) && typeof entry.name === 'string' && typeof entry.command === 'string'
      ? [{ name: entry.name, command: entry.command }]
      : [],
  );
}

const emptyForm = { name: '', command: '', editing: false };

/** The aliases every character of the account shares: list, add, edit, remove, or copy a character's own. */
export function AccountAliasesSection({
  session,
  account,
  refresh,
}: {
  readonly session: AccountWindowSession;
  readonly account: string;
  readonly refresh: number;
}) {
  const resource = useAccountResource(session, account, 'Account.Aliases.Get', 'Account.Aliases', refresh);
  const [form, setForm] = useState(emptyForm);
  const [confirming, setConfirming] = useState(false);
  const aliases = aliasesOf(resource.data?.aliases) ?? [];
  const characterAliases = aliasesOf(resource.data?.characterAliases);
  const revision = resource.data?.revision;
  const character = typeof resource.data?.character === 'string' ? resource.data.character : '';
  const type = (change: Partial<typeof emptyForm>) => {
    resource.clearFeedback();
    setForm((before) => ({ ...before, ...change }));
  };
  const save = async () => {
    const saved = await resource.run(
      'Account.Aliases.Set',
      { name: form.name, command: form.command },
      `Saved ${form.name} for every member of ${account}.`,
    );
    if (saved) setForm(emptyForm);
  };
  const remove = async (name: string) => {
    const removed = await resource.run(
      'Account.Aliases.Delete',
      { name },
      `Removed ${name} from the account.`,
    );
    if (removed && form.editing && form.name === name) setForm(emptyForm);
  };
  const copy = async () => {
    const copied = await resource.run(
      'Account.Aliases.UseCharacter',
      { revision },
      `Copied ${character}'s aliases to ${account}.`,
    );
    if (copied) setConfirming(false);
  };
  return (
    <section className="account-section">
      <h3>Aliases for every character on {account}</h3>
      <p className="account-hint">
        A character&apos;s game alias takes priority over an account alias with the same name. The
        client&apos;s Aliases page remains separate.
      </p>
      <p className="account-hint">
        In the game: <code>account alias gts c &apos;group true sight&apos;</code>. Use{' '}
        <code>account alias</code> to list them, or <code>account alias gts</code> to remove one. Use{' '}
        <code>*</code> between commands; <code>$1</code> inserts the first argument and <code>$*</code>{' '}
        inserts all arguments.
      </p>
      {resource.error !== '' && (
        <p role="alert" className="account-error">
          {resource.error}
        </p>
      )}
      {resource.note !== '' && (
        <p role="status" className="account-note">
          {resource.note}
        </p>
      )}
      {resource.busy && <p className="account-hint">Loading account aliases…</p>}
      {characterAliases && revision !== undefined && (
        <button type="button" onClick={() => setConfirming(true)}>
          Use {character}&apos;s aliases for the account
        </button>
      )}
      {confirming && characterAliases && (
        <div className="account-confirm" role="group" aria-label="Copy aliases">
          <p>
            Replace all {aliases.length} account aliases with these {characterAliases.length} aliases from{' '}
            {character}? The character&apos;s own aliases stay as they are.
          </p>
          <table className="account-table">
            <thead>
              <tr>
                <th>Name</th>
                <th>Commands to copy</th>
              </tr>
            </thead>
            <tbody>
              {characterAliases.map((alias) => (
                <tr key={alias.name}>
                  <td>{alias.name}</td>
                  <td>{alias.command}</td>
                </tr>
              ))}
            </tbody>
          </table>
          <button type="button" disabled={resource.busy} onClick={() => void copy()}>
            Replace account aliases
          </button>
          <button type="button" onClick={() => setConfirming(false)}>
            Cancel
          </button>
          <button
            type="button"
            disabled={resource.busy}
            onClick={() =>
              void resource.run(
                'Account.Aliases.Get',
                {},
                'Aliases reloaded. Review the current list before copying.',
              )
            }
          >
            Reload aliases
          </button>
        </div>
      )}
      {aliases.length === 0 ? (
        !resource.busy && <p className="account-hint">No account aliases saved yet.</p>
      ) : (
        <table className="account-table">
          <thead>
            <tr>
              <th>Name</th>
              <th>Commands</th>
              <th>Manage</th>
            </tr>
          </thead>
          <tbody>
            {aliases.map((alias) => (
              <tr key={alias.name}>
                <td>{alias.name}</td>
                <td>
                  <code>{alias.command}</code>
                </td>
                <td>
                  <button type="button" onClick={() => type({ ...alias, editing: true })}>
                    Edit {alias.name}
                  </button>
                  <button type="button" disabled={resource.busy} onClick={() => void remove(alias.name)}>
                    Delete {alias.name}
                  </button>
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
      <form
        className="account-form"
        onSubmit={(event) => {
          event.preventDefault();
          void save();
        }}
      >
        <h4>{form.editing ? `Edit ${form.name}` : 'Add an account alias'}</h4>
        <label className="account-field">
          Alias name
          <input
            aria-label="Account alias name"
            maxLength={63}
            readOnly={form.editing}
            value={form.name}
            onChange={(event) => type({ name: event.target.value })}
          />
        </label>
        <label className="account-field">
          Commands
          <input
            aria-label="Account alias commands"
            maxLength={2047}
            placeholder="c 'group true sight'"
            value={form.command}
            onChange={(event) => type({ command: event.target.value })}
          />
        </label>
        <p className="account-hint">
          Smart quotes and pasted non-breaking spaces are converted to plain quotes and spaces when you save.
        </p>
        <button
          type="submit"
          disabled={resource.busy || form.name.trim() === '' || form.command.trim() === ''}
        >
          Save account alias
        </button>
        {form.editing && (
          <button type="button" onClick={() => setForm(emptyForm)}>
            Cancel edit
          </button>
        )}
      </form>
    </section>
  );
}
