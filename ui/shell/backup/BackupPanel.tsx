/**
 * "Backup and moving to another computer": the backup file the desktop app keeps, downloads, a chosen file,
 * the clipboard and pasted text. Every restore is confirmed first and replaces the whole setup.
 */
import { useEffect, useRef, useState } from 'react';
import { ConfirmDialog } from '../../components/ConfirmDialog';
import { errorMessage } from '../../session/accountRequest';
import {
  copyToClipboard,
  downloadBackup,
  readBackupFile,
  readBackupText,
  readNativeBackup,
  type HostCall,
  type NativeBackup,
} from './backupFiles';
import { formatSavedDate, summarizeBackup, type ParsedBackup } from './settingsBackup';
import { invoke, isDesktop } from '../../host';

export const backupPanelTexts = {
  downloadStarted: 'Backup download started. Keep the file somewhere safe.',
  downloadFailed: 'The download could not start. Copy the backup text instead.',
  fileUnreadable: 'That file could not be read.',
  copied: 'Copied. Paste it into a file or a message to yourself.',
  copyByHand: 'Select the text below and copy it.',
  restored: 'Restored.',
} as const;

export interface BackupPanelProps {
  /** The current settings document. */
  readonly text: () => string;
  /** Restores a backup into the running client; throws the sentence when it cannot. */
  readonly restore: (backup: ParsedBackup) => Promise<void>;
  /** The desktop host's commands; null in a browser. */
  readonly host?: HostCall;
}

const desktopHost: HostCall = isDesktop ? (command) => invoke(command) : null;

export function BackupPanel({ text, restore, host = desktopHost }: BackupPanelProps) {
  const [own, setOwn] = useState<NativeBackup | null>(null);
  const [old, setOld] = useState<NativeBackup | null>(null);
  const [status, setStatus] = useState('');
  const [pasting, setPasting] = useState(false);
  const [pasted, setPasted] = useState('');
  const [asking, setAsking] = useState<ParsedBackup | null>(null);
  const chooser = useRef<HTMLInputElement>(null);

  useEffect(() => {
    let live = true;
    void readNativeBackup('this', host).then((found) => live && setOwn(found));
    void readNativeBackup('old', host).then((found) => live && setOld(found));
    return () => {
      live = false;
    };
  }, [host]);

  // The current document is built when asked for; a failure is a sentence like any other.
  const withText = (take: (current: string) => void) => {
    try {
      take(text());
    } catch (failure) {
      setStatus(errorMessage(failure));
    }
  };

  const download = () =>
    withText((current) => {
      try {
        downloadBackup(current);
        setStatus(backupPanelTexts.downloadStarted);
      } catch {
        setStatus(backupPanelTexts.downloadFailed);
      }
    });

  const copy = () =>
    withText((current) => {
      void copyToClipboard(current).then((copied) => {
        if (copied) {
          setStatus(backupPanelTexts.copied);
        } else {
          setPasting(true);
          setPasted(current);
          setStatus(backupPanelTexts.copyByHand);
        }
      });
    });

  const chooseFile = async (file: File | undefined) => {
    if (chooser.current) chooser.current.value = '';
    if (!file) return;
    try {
      setAsking(await readBackupFile(file));
      setStatus('');
    } catch (failure) {
      setStatus(
        failure instanceof Error && failure.message ? failure.message : backupPanelTexts.fileUnreadable,
      );
    }
  };

  const restorePasted = () => {
    try {
      setAsking(readBackupText(pasted));
    } catch (failure) {
      setStatus(errorMessage(failure));
    }
  };

  const confirm = async (backup: ParsedBackup) => {
    try {
      await restore(backup);
      setAsking(null);
      setPasting(false);
      setStatus(backupPanelTexts.restored);
    } catch (failure) {
      setAsking(null);
      setStatus(errorMessage(failure));
    }
  };

  return (
    <fieldset className="settings-group backup-panel">
      <legend>Backup and moving to another computer</legend>
      <p className="hint">
        Your saved character names, profiles, triggers, aliases, requests, autopilot rules, keys, frame
        settings and preferences are kept on this computer. Updating the client does not touch them. No
        passwords are part of them.
      </p>
      {host === null ? (
        <p className="hint">
          Settings are saved in this browser for this site. Clearing site data or using a different browser
          does not carry them over. Download a backup or sync settings to your game account before switching
          devices. Passwords are never included.
        </p>
      ) : own ? (
        <p className="hint">
          A copy is also written to <code>{own.path}</code> every time you change something (last written{' '}
          {formatSavedDate(own.backup.saved)}). Copy that file to the same folder on another computer and
          press Restore there.
        </p>
      ) : (
        <p className="hint">
          A copy is also written to <code>Documents/Varnholt New Client/settings-backup.json</code> the next
          time you change something.
        </p>
      )}
      <div className="settings-buttons">
        {own && (
          <button type="button" onClick={() => setAsking(own.backup)}>
            Restore from the backup file
          </button>
        )}
        {old && (
          <button type="button" title={old.path} onClick={() => setAsking(old.backup)}>
            Import from Varnholt Client
          </button>
        )}
        <button type="button" onClick={download}>
          Download settings backup
        </button>
        <button type="button" onClick={() => chooser.current?.click()}>
          Restore from a file…
        </button>
        <input
          ref={chooser}
          type="file"
          hidden
          accept="application/json,.json"
          aria-label="Choose a settings backup"
          onChange={(event) => void chooseFile(event.target.files?.[0])}
        />
        <button type="button" onClick={copy}>
          Copy everything as text
        </button>
        <button
          type="button"
          onClick={() => {
            setPasting(!pasting);
            setPasted('');
            setStatus('');
          }}
        >
          {pasting ? 'Hide' : 'Restore from text…'}
        </button>
      </div>
      {status && <p role="status">{status}</p>}
      {pasting && (
        <div className="backup-paste">
          <textarea
            rows={5}
            spellCheck={false}
            placeholder="Paste the backup text here"
            aria-label="Backup text"
            value={pasted}
            onChange={(event) => setPasted(event.target.value)}
          />
          <button type="button" className="primary" disabled={pasted.trim() === ''} onClick={restorePasted}>
            Restore this
          </button>
        </div>
      )}
      {asking && (
        <ConfirmDialog
          title="Replace your settings with this backup?"
          yes="Restore the backup"
          danger
          onYes={() => void confirm(asking)}
          onNo={() => setAsking(null)}
        >
          <p>
            The backup from {formatSavedDate(asking.saved)} holds {summarizeBackup(asking)}.
          </p>
          <p>Everything you have set up in this client now is replaced by it. Autopilot switches stay off.</p>
        </ConfirmDialog>
      )}
    </fieldset>
  );
}
