import { useState } from 'react';
import { isJsonRecord } from '../../common/jsonShape';
import { useAccountResource } from './accountResource';
import { characterLabel, type AccountWindowSession } from './accountSession';
import { PromptEditor, type PromptToken } from './PromptEditor';

function tokensOf(value: unknown): PromptToken[] {
  if (!Array.isArray(value)) return [];
  return value.flatMap((entry) =>
    isJsonRecord(entry) && typeof entry.token === 'string'
      ? [
          {
            token: entry.token,
            label: typeof entry.label === 'string' ? entry.label : entry.token,
            description: typeof entry.description === 'string' ? entry.description : '',
          },
        ]
      : [],
  );
}

const textOf = (value: unknown) => (typeof value === 'string' ? value : '');

/** The prompt saved on the account: edit, save, apply to the chosen character, or clear. */
export function AccountPromptSection({
  session,
  account,
  refresh,
}: {
  readonly session: AccountWindowSession;
  readonly account: string;
  readonly refresh: number;
}) {
  const resource = useAccountResource(session, account, 'Account.Prompt.Get', 'Account.Prompt', refresh);
  const saved = textOf(resource.data?.prompt);
  const active = textOf(resource.data?.activePrompt);
  // The text follows every reply; the player's edits live on top of the reply they started from.
  const [edit, setEdit] = useState<{ reply: unknown; text: string } | null>(null);
  const text = edit && edit.reply === resource.data ? edit.text : saved;
  const maxLength = typeof resource.data?.maxLength === 'number' ? resource.data.maxLength : 79;
  const name = characterLabel(session);
  const change = (next: string) => {
    resource.clearFeedback();
    setEdit({ reply: resource.data, text: next });
  };
  return (
    <section className="account-section">
      <h3>A shared prompt for {account}</h3>
      <p className="account-hint">
        Saving stores the prompt for your account. Apply it separately to each character that should use it.
        Text commands still work: <code>account prompt &lt;text&gt;</code> saves; <code>account prompt</code>{' '}
        applies.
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
      {resource.busy && <p className="account-hint">Working…</p>}
      <PromptEditor
        value={text}
        onChange={change}
        tokens={tokensOf(resource.data?.tokens)}
        maxLength={maxLength}
        disabled={resource.busy}
      />
      <div className="prompt-buttons">
        <button
          type="button"
          disabled={resource.busy || text.trim() === '' || text === saved}
          onClick={() =>
            void resource.run(
              'Account.Prompt.Set',
              { prompt: text },
              'Account prompt saved. Apply it below when ready.',
            )
          }
        >
          Save prompt to account
        </button>
        <button
          type="button"
          disabled={resource.busy || saved === ''}
          onClick={() =>
            void resource.run('Account.Prompt.Apply', {}, `Saved account prompt applied to ${name}.`)
          }
        >
          Apply saved prompt to {name}
        </button>
        <button
          type="button"
          disabled={resource.busy || saved === ''}
          onClick={() =>
            void resource.run(
              'Account.Prompt.Clear',
              {},
              'Saved account prompt cleared. Characters keep their active prompts.',
            )
          }
        >
          Clear saved prompt
        </button>
      </div>
      {text !== saved && (
        <p className="account-hint">
          Save your edits before applying them. Apply uses the saved account prompt.
        </p>
      )}
      <p className="account-hint">
        Active prompt on {name}: <code>{active === '' ? '(game default)' : active}</code>
      </p>
    </section>
  );
}
