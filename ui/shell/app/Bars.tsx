/** The bars under the toolbar: each a status region that shows while it has something to say. */
import type { ReactElement } from 'react';
import { useSessions } from './frameReads';
import type { MainFrame } from './mainFrame';
import type { MigrationEntry } from './toolAccess';
import { desktopUpdateHost, useUpdateOffer, type InstallStatus, type UpdateInfo } from './updateOffer';
import { useToolbarFacts } from './useToolbarFacts';

export interface UpdateBarProps {
  readonly update: UpdateInfo;
  readonly status: InstallStatus;
  readonly onInstall: () => void;
  readonly onLater: () => void;
}

export function UpdateBar({ update, status, onInstall, onLater }: UpdateBarProps) {
  const working = status === 'working';
  return (
    <div className="bar update-bar" role="status">
      <p>
        <strong>Version {update.version} is ready.</strong>{' '}
        {update.notes || 'Installing it restarts the client, so finish what you are doing first.'}
      </p>
      {typeof status === 'object' && <p className="bar-error">{status.error}</p>}
      <button type="button" className="primary" disabled={working} onClick={onInstall}>
        {working ? 'Updating…' : 'Restart and update'}
      </button>
      <button type="button" disabled={working} onClick={onLater}>
        Later
      </button>
    </div>
  );
}

/** A settings backup found at the first start: this client's own, or the earlier client's. */
export interface BackupOffer {
  readonly earlierClient: boolean;
  /** When the backup was saved, as the user reads dates. */
  readonly date: string;
  /** What the backup holds, in a few words. */
  readonly summary: string;
}

export interface BackupBarProps {
  readonly offer: BackupOffer;
  readonly onRestore: () => void;
  readonly onStartFresh: () => void;
}

export function BackupBar({ offer, onRestore, onStartFresh }: BackupBarProps) {
  return (
    <div className="bar backup-bar" role="status">
      <p>
        <strong>
          {offer.earlierClient
            ? `Your Varnholt Client settings from ${offer.date} were found`
            : `A settings backup from ${offer.date} was found`}
        </strong>{' '}
        ({offer.summary}).
      </p>
      <button type="button" className="primary" onClick={onRestore}>
        {offer.earlierClient ? 'Import them' : 'Restore it'}
      </button>
      <button type="button" onClick={onStartFresh}>
        Start fresh
      </button>
    </div>
  );
}

export function MigrationBar({ entries }: { readonly entries: readonly MigrationEntry[] }) {
  return (
    <div className="bar migration-status" role="status" aria-label="Engine migration support">
      <strong>Some engine features are still being migrated.</strong>
      <ul>
        {entries.map((entry) => (
          <li key={entry.name}>{entry.text}</li>
        ))}
      </ul>
    </div>
  );
}

/**
 * The bars that have something to say now, in their order: the update, the backup offer `backupBar` and
 * the engine migration, which follows the windows' engines for itself.
 */
export function useBars(frame: MainFrame, backupBar: ReactElement | null): ReactElement[] {
  const updates = useUpdateOffer(desktopUpdateHost);
  const { migration } = useToolbarFacts(useSessions(frame));
  const bars = [
    updates.update && (
      <UpdateBar
        key="update"
        update={updates.update}
        status={updates.status}
        onInstall={updates.install}
        onLater={updates.later}
      />
    ),
    backupBar,
    migration.length > 0 && <MigrationBar key="migration" entries={migration} />,
  ];
  return bars.filter((bar): bar is ReactElement => typeof bar === 'object' && bar !== null);
}
