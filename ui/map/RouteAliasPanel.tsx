/** A route as aliases: the game's "*" form to copy, and a client alias saved in the character's profile. */
import { useState } from 'react';

export interface RouteAliasPanelProps {
  readonly commands: readonly string[];
  /** Saves a client alias; resolves with the profile's name or rejects with the sentence. Absent where saving is impossible. */
  readonly saveAlias?: (name: string, commands: readonly string[]) => Promise<string>;
}

const NOTE =
  'The game alias uses * between commands. Both aliases open mapped doors and keep sending commands if blocked. Unlock locked doors first.';

export function RouteAliasPanel({ commands, saveAlias }: RouteAliasPanelProps) {
  const [copyNote, setCopyNote] = useState('');
  const [copyFailed, setCopyFailed] = useState(false);
  const [form, setForm] = useState(false);
  const [name, setName] = useState('');
  const [busy, setBusy] = useState(false);
  const [saved, setSaved] = useState('');
  const [failure, setFailure] = useState('');
  if (commands.length === 0) return null;
  const gameAlias = commands.join('*');
  const count = `${commands.length} command${commands.length === 1 ? '' : 's'}`;

  const copy = async () => {
    try {
      if (!navigator.clipboard) throw new Error('No clipboard.');
      await navigator.clipboard.writeText(gameAlias);
      setCopyFailed(false);
      setCopyNote(`Copied ${count}. Paste after alias <name> in the game.`);
    } catch {
      setCopyNote('Could not copy directions. Select and copy the text below.');
      setCopyFailed(true);
    }
  };

  const save = async () => {
    if (!saveAlias) return;
    const trimmed = name.trim();
    setBusy(true);
    setFailure('');
    try {
      const profile = await saveAlias(trimmed, commands);
      setSaved(`Saved "${trimmed}" in the ${profile} profile.`);
      setForm(false);
    } catch (error) {
      setFailure(error instanceof Error ? error.message : String(error));
    } finally {
      setBusy(false);
    }
  };

  return (
    <div className="route-alias">
      <button type="button" onClick={() => void copy()}>
        Copy for game alias
      </button>
      {saveAlias && (
        <button type="button" onClick={() => setForm(true)}>
          Save route as client alias
        </button>
      )}
      {copyNote && <p role="status">{copyNote}</p>}
      {copyFailed && (
        <textarea
          readOnly
          aria-label="Directions for game alias"
          value={gameAlias}
          onFocus={(event) => event.currentTarget.select()}
        />
      )}
      {form && (
        <form
          onSubmit={(event) => {
            event.preventDefault();
            void save();
          }}
        >
          <label>
            Alias name{' '}
            <input
              value={name}
              maxLength={63}
              spellCheck={false}
              onChange={(event) => setName(event.target.value)}
            />
          </label>
          <button type="submit" disabled={busy || name.trim() === ''}>
            {busy ? 'Saving…' : 'Save alias'}
          </button>
          <button type="button" onClick={() => setForm(false)}>
            Cancel
          </button>
        </form>
      )}
      {saved && <p role="status">{saved}</p>}
      {failure && <p role="alert">{failure}</p>}
      <p className="note">{NOTE}</p>
    </div>
  );
}
