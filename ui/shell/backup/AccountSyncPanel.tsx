/**
 * "Sync settings with your game account": the settings document kept on the game account of a logged-in
 * character, sent there or loaded from there after a review, with an undo copy of the last load. Every
 * answer is checked against a generation number, so a reply that arrives after the character, its
 * connection or the chosen window changed never touches the panel.
 */
import { useCallback, useEffect, useRef, useState } from 'react';
import { useSessionsValue } from '../../character/viewHooks';
import { ConfirmDialog } from '../../components/ConfirmDialog';
import { sameItems } from '../../components/useStore';
import {
  accountRequest,
  errorMessage,
  isLoggedIn,
  sessionIdentity,
  type AccountSession,
} from '../../session/accountRequest';
import { formatSavedDate, parseSettingsBackup, summarizeBackup, type ParsedBackup } from './settingsBackup';

/** The most a settings text on the account may hold, in UTF-8 bytes. */
export const maxAccountSettingsBytes = 1024 * 1024;

export const accountSyncTexts = {
  noAccount: 'This character has no account. Use account create or account join in the game first.',
  changedAccount: 'This character changed accounts. Refresh before syncing.',
  nothingStored: 'No client settings have been stored on this account yet.',
  tooLarge: "Your settings exceed the account's 1 MB limit. Reduce large scripts or triggers before syncing.",
  changedCharacter: 'The selected character changed. Please try again.',
  changedSettings:
    'The stored settings changed. Choose Sync settings from account again to review the latest copy.',
  undone: 'Your previous settings were restored. Autopilot switches remain off.',
  synced: (account: string) =>
    `Settings synced to ${account}. On your other computer, choose Sync settings from account.`,
  loaded: (account: string) =>
    `Settings loaded from ${account}. Autopilot switches are off; your rules are ready to enable when you want them.`,
} as const;

/** A character window as the panel sees it. */
export interface SyncWindow extends AccountSession {
  readonly id: string;
  onData(listener: () => void): () => void;
}

export interface AccountSyncPanelProps {
  readonly sessions: readonly SyncWindow[];
  /** Window id to the name shown. */
  readonly names: ReadonlyMap<string, string>;
  /** The window chosen first: the focused one, else the master. */
  readonly startId: string | null;
  readonly text: () => string;
  readonly restore: (backup: ParsedBackup) => Promise<void>;
}

/** The last "Account.ClientSettings" answer. */
interface AccountInfo {
  readonly account: string;
  readonly settings: string;
  readonly saved: string;
}

interface Review {
  readonly direction: 'to' | 'from';
  readonly windowId: string;
  readonly identity: string;
  readonly account: string;
  readonly text: string;
  readonly backup: ParsedBackup;
}

const textOf = (value: unknown) => (typeof value === 'string' ? value : '');
const infoOf = (data: Readonly<Record<string, unknown>>): AccountInfo => ({
  account: textOf(data.account),
  settings: textOf(data.settings),
  saved: textOf(data.saved),
});

const settingsOf = (session: AccountSession) =>
  accountRequest(session, 'Account.ClientSettings.Get', 'Account.ClientSettings').then(infoOf);

const identities = (sessions: readonly SyncWindow[]) => sessions.map(sessionIdentity);

/** Draws again when the identity of any window changes. */
function useIdentities(sessions: readonly SyncWindow[]): void {
  useSessionsValue(sessions, identities, sameItems);
}

export function AccountSyncPanel({ sessions, names, startId, text, restore }: AccountSyncPanelProps) {
  const [chosenId, setChosenId] = useState<string | null>(startId ?? sessions[0]?.id ?? null);
  const [info, setInfo] = useState<AccountInfo | null>(null);
  const [busy, setBusy] = useState(() => {
    const first = sessions.find((session) => session.id === chosenId);
    return first !== undefined && isLoggedIn(first);
  });
  const [message, setMessage] = useState('');
  const [error, setError] = useState('');
  const [review, setReview] = useState<Review | null>(null);
  /**
   * A review closed because its character or connection changed: the user is told why the question went
   * away until they ask for something again, however often the connection changes meanwhile.
   */
  const [reviewDropped, setReviewDropped] = useState(false);
  const [undo, setUndo] = useState<ParsedBackup | null>(null);
  const [refreshes, setRefreshes] = useState(0);
  const generation = useRef(0);
  useIdentities(sessions);

  const chosen = sessions.find((session) => session.id === chosenId) ?? null;
  const identity = chosen ? sessionIdentity(chosen) : '';
  const loggedIn = chosen !== null && isLoggedIn(chosen);

  /**
   * Runs an asynchronous step, the panel already shown busy, whose results count only while the generation
   * stays the same; its end ends the busy state.
   */
  const step = useCallback(async (work: (live: () => boolean) => Promise<void>) => {
    const at = generation.current;
    const live = () => generation.current === at;
    try {
      await work(live);
    } catch (failure) {
      if (live()) setError(errorMessage(failure));
    } finally {
      if (live()) setBusy(false);
    }
  }, []);

  // A new window, identity or refresh starts over: what was shown belonged to the one before.
  const loadKey = JSON.stringify([chosenId, identity, refreshes]);
  const [shownKey, setShownKey] = useState(loadKey);
  if (shownKey !== loadKey) {
    setShownKey(loadKey);
    if (review) setReviewDropped(true);
    setInfo(null);
    setReview(null);
    setMessage('');
    setError('');
    setBusy(chosen !== null && isLoggedIn(chosen));
  }

  useEffect(() => {
    generation.current += 1;
    if (!chosen || !isLoggedIn(chosen)) return;
    void step(async (live) => {
      const account = textOf((await accountRequest(chosen, 'Account.Get', 'Account.Data')).account);
      if (!live()) return;
      if (account === '') {
        setMessage(accountSyncTexts.noAccount);
        return;
      }
      const loaded = await settingsOf(chosen);
      if (live()) setInfo(loaded);
    });
  }, [chosen, identity, refreshes, step]);

  const prepare = (direction: 'to' | 'from') => {
    if (!chosen || !info) return;
    setError('');
    setReviewDropped(false);
    setBusy(true);
    void step(async (live) => {
      const asked = identity;
      const current = await settingsOf(chosen);
      if (!live()) return;
      if (current.account !== info.account) throw new Error(accountSyncTexts.changedAccount);
      setInfo(current);
      const reviewed = direction === 'to' ? text() : current.settings;
      if (reviewed === '') throw new Error(accountSyncTexts.nothingStored);
      if (new TextEncoder().encode(reviewed).length > maxAccountSettingsBytes)
        throw new Error(accountSyncTexts.tooLarge);
      const backup = parseSettingsBackup(reviewed);
      if (typeof backup === 'string') throw new Error(backup);
      setReview({
        direction,
        windowId: chosen.id,
        identity: asked,
        account: current.account,
        text: reviewed,
        backup,
      });
    });
  };

  const confirm = (reviewed: Review) => {
    setReview(null);
    setError('');
    setBusy(true);
    void step(async (live) => {
      const session = sessions.find((candidate) => candidate.id === reviewed.windowId);
      if (!session || session.id !== chosenId || sessionIdentity(session) !== reviewed.identity)
        throw new Error(accountSyncTexts.changedCharacter);
      if (reviewed.direction === 'to') {
        const stored = infoOf(
          await accountRequest(session, 'Account.ClientSettings.Set', 'Account.ClientSettings', {
            settings: reviewed.text,
          }),
        );
        if (!live()) return;
        setInfo(stored);
        setMessage(accountSyncTexts.synced(stored.account));
        return;
      }
      const current = await settingsOf(session);
      if (!live()) return;
      if (current.account !== reviewed.account || current.settings !== reviewed.text)
        throw new Error(accountSyncTexts.changedSettings);
      const before = parseSettingsBackup(text());
      if (typeof before === 'string') throw new Error(before);
      await restore(reviewed.backup);
      if (!live()) return;
      setUndo(before);
      setMessage(accountSyncTexts.loaded(reviewed.account));
    });
  };

  const refresh = () => {
    setReviewDropped(false);
    setRefreshes((count) => count + 1);
  };

  const undoLoad = async () => {
    if (!undo) return;
    try {
      await restore(undo);
      setUndo(null);
      setMessage(accountSyncTexts.undone);
    } catch (failure) {
      setError(errorMessage(failure));
    }
  };

  return (
    <fieldset className="settings-group account-sync-panel">
      <legend>Sync settings with your game account</legend>
      <p className="hint">
        Move your setup between Mac and Windows: sync to your account on one computer, then sync from it on
        the other. This includes profiles, triggers, client aliases, autopilot rules, keys, saved character
        names, frame controls, display and layout preferences. Passwords and monitor positions stay on this
        computer. Saved pop-out windows reopen the next time you start the client.
      </p>
      <div className="settings-row">
        <label>
          Character{' '}
          <select
            aria-label="Settings account character"
            disabled={busy}
            value={chosenId ?? ''}
            onChange={(event) => {
              setReviewDropped(false);
              setChosenId(event.target.value);
            }}
          >
            {sessions.map((session) => (
              <option key={session.id} value={session.id}>
                {names.get(session.id) ?? session.id}
              </option>
            ))}
          </select>
        </label>
        <button type="button" disabled={busy || !chosen} onClick={refresh}>
          Refresh account settings
        </button>
      </div>
      {!loggedIn ? (
        <p className="hint">Log a character in to choose its account.</p>
      ) : (
        info && (
          <p>
            Account: <strong>{info.account}</strong> ·{' '}
            {info.saved ? `last synced ${formatSavedDate(info.saved)}` : 'no settings stored yet'}
          </p>
        )
      )}
      <div className="settings-buttons">
        <button type="button" disabled={!info || busy} onClick={() => prepare('to')}>
          Sync settings to account
        </button>
        <button type="button" disabled={!info?.settings || busy} onClick={() => prepare('from')}>
          Sync settings from account
        </button>
        {undo && (
          <button type="button" disabled={busy} onClick={() => void undoLoad()}>
            Undo last settings load
          </button>
        )}
      </div>
      {busy && <p role="status">Working…</p>}
      {message && <p role="status">{message}</p>}
      {(error || reviewDropped) && <p role="alert">{error || accountSyncTexts.changedCharacter}</p>}
      {review && (
        <ConfirmDialog
          title={
            review.direction === 'to'
              ? `Replace settings stored on ${review.account}?`
              : `Load settings from ${review.account}?`
          }
          yes={review.direction === 'to' ? 'Sync to account' : 'Load account settings'}
          onYes={() => confirm(review)}
          onNo={() => setReview(null)}
        >
          <p>
            {summarizeBackup(review.backup)} · saved {formatSavedDate(review.backup.saved)}.
          </p>
          <p>
            {review.direction === 'to'
              ? "This replaces the account's stored client setup. Your current client keeps running."
              : 'This replaces your setup on this computer. Connected characters stay logged in. Autopilot switches start off. You can undo the load here.'}
          </p>
        </ConfirmDialog>
      )}
    </fieldset>
  );
}
