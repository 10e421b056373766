/**
 * The Settings dialog over the main window while it is open, with the backup panels: it follows the open
 * tools, the side panel's settings and the windows for itself.
 */
import { memo } from 'react';
import { useStore } from '../../components/useStore';
import type { MainWindowBackup } from '../backup/mainWindowBackup';
import { lazyPart } from '../lazyPart';
import type { ThemeName } from '../theme';
import { dockSwitches, dockToggled } from './dockArrangement';
import { useMediaSessions, useNames, useSessions, useWindowList, type MainWindowPart } from './frameReads';

// Settings come in with their first opening; the backup pages with the first visit to them.
const SettingsDialog = lazyPart('settings', () =>
  import('../settings/SettingsDialog').then((m) => m.SettingsDialog),
);
const AccountSyncPanel = lazyPart('account sync', () =>
  import('../backup/AccountSyncPanel').then((m) => m.AccountSyncPanel),
);
const BackupPanel = lazyPart('backup', () => import('../backup/BackupPanel').then((m) => m.BackupPanel));

export interface FrameSettingsProps extends MainWindowPart {
  readonly theme: ThemeName;
  readonly onTheme: (theme: ThemeName) => void;
  /** The current backup document. */
  readonly backupText: MainWindowBackup['currentText'];
  readonly restore: MainWindowBackup['applyRestored'];
}

export const FrameSettings = memo(function FrameSettings({
  frame,
  tools,
  layout,
  setLayout,
  backupText,
  restore,
  ...props
}: FrameSettingsProps) {
  const start = useStore(tools, (source) => source.state.settings);
  const frames = useStore(frame.sidePanel, (sidePanel) => sidePanel.frames);
  const { focusId, masterId } = useWindowList(frame);
  const sessions = useSessions(frame);
  const names = useNames(frame);
  const media = useMediaSessions(frame);
  if (start === null) return null;
  return (
    <SettingsDialog
      prefs={props.prefs}
      onPrefs={props.setPrefs}
      theme={props.theme}
      onTheme={props.onTheme}
      start={start}
      frames={frames}
      onFrames={(next) => frame.updateFrames(next)}
      characterNames={[...names.values()]}
      dock={dockSwitches(layout)}
      onDockToggle={(section) => setLayout(dockToggled(layout, section))}
      backup={
        <>
          <AccountSyncPanel
            sessions={sessions}
            names={names}
            startId={focusId ?? masterId}
            text={backupText}
            restore={restore}
          />
          <BackupPanel text={backupText} restore={restore} />
        </>
      }
      inputMode={layout.inputMode}
      onInputMode={(inputMode) => setLayout({ inputMode })}
      musicSession={media.music}
      soundSession={media.sound}
      onClose={() => tools.closeSettings()}
    />
  );
});
