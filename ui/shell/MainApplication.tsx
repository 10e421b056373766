/**
 * What the main window shows, in rows: the toolbar, the bars that have something to say, the stage (the
 * character windows beside the side panel) and the docked chat, with the login dialogs, the tool windows
 * and the notices over them. The state lives in one `MainFrame` made when the page starts; each part
 * follows the parts of it that it draws, so this root only places them and holds the window's settings.
 * In a browser on a narrow screen the same pieces become one view at a time.
 */
import './app/frame.css';
import './app/mainWindow.css';
import { useMemo } from 'react';
import { useStore } from '../components/useStore';
import { ToolWindowsFillScreen } from '../components/toolWindowPlacement';
import { isDesktop } from '../host';
import { useMainWindowBackup } from './backup/mainWindowBackup';
import { useBars } from './app/Bars';
import { CharacterStage } from './app/CharacterStage';
import { ChatDock } from './app/ChatDock';
import { useDockOpen } from './app/dockOpen';
import { FrameSettings } from './app/FrameSettings';
import { FrameToolbar } from './app/FrameToolbar';
import { LoginDialogs } from './app/LoginDialogs';
import { mainWindowRows, mainWindowStyle } from './app/mainWindowRows';
import { useNarrowScreen, useNarrowView } from './app/narrowScreen';
import { useDockSwitches } from './app/dockSwitches';
import { useOpenTools } from './app/openTools';
import { SidePanelDock } from './app/SidePanelDock';
import { StarterUpgradeOffers } from './app/StarterUpgradeOffers';
import { ToastRegion } from './app/ToastRegion';
import { ToolWindows } from './app/ToolWindows';
import { useMainFrame } from './app/useMainFrame';
import { useMainLayout, useMainPrefs } from './mainWindowSettings';
import type { ThemeName } from './theme';

export interface MainApplicationProps {
  readonly theme: ThemeName;
  readonly onTheme: (theme: ThemeName) => void;
}

export function MainApplication({ theme, onTheme }: MainApplicationProps) {
  const [prefs, setPrefs] = useMainPrefs();
  const [layout, setLayout] = useMainLayout();
  const [dockOpen, setDockOpen] = useDockOpen();
  const frame = useMainFrame(prefs, layout, setLayout);
  const tools = useOpenTools(frame);
  const backup = useMainWindowBackup(frame, { prefs, setPrefs, layout, setLayout });
  const viewport = useNarrowScreen(!isDesktop);
  const narrow = viewport !== null;
  const focusId = useStore(frame.windows, (windows) => windows.state.focusId);
  const windowCount = useStore(frame.windows, (windows) => windows.state.windows.length);
  const narrowView = useNarrowView(narrow, focusId, windowCount);
  const view = narrow ? narrowView.view : null;
  const switches = useDockSwitches(narrow, narrowView, setDockOpen, setLayout);
  const popouts = useStore(frame.popouts, (source) => source.open);
  const rows = useMemo(
    () => mainWindowRows(view, dockOpen, layout, popouts),
    [view, dockOpen, layout, popouts],
  );
  const bars = useBars(frame, backup.bar);
  // Each part is drawn again only when what it is given changes: a change of a store the root follows
  // for the bars and the backup leaves the others alone.
  const part = { frame, tools, prefs, setPrefs, layout, setLayout };

  return (
    <ToolWindowsFillScreen.Provider value={narrow}>
      <div
        className={['app', !isDesktop && 'browser', narrow && 'mobile'].filter(Boolean).join(' ')}
        style={mainWindowStyle(bars.length, view, viewport)}
        data-mobile-view={view ?? undefined}
        data-mobile-keyboard={viewport?.keyboard ? 'true' : undefined}
      >
        <FrameToolbar
          {...part}
          onShowFrames={rows.framesPoppedOut || rows.dockShown ? undefined : switches.showFrames}
          onShowChat={rows.chatPoppedOut || rows.chatShown ? undefined : switches.showChat}
          toolsOpen={narrowView.toolsOpen}
          onToolsOpen={narrowView.setToolsOpen}
        />
        {bars}
        <main
          className={rows.dockShown ? 'stage with-side-panel' : 'stage'}
          style={
            rows.dockShown && !narrow
              ? { gridTemplateColumns: `minmax(0, 1fr) 6px ${layout.dockWidth}px` }
              : undefined
          }
        >
          <CharacterStage
            {...part}
            view={view}
            onView={switches.chooseView}
            framesPoppedOut={rows.framesPoppedOut}
            chatPoppedOut={rows.chatPoppedOut}
          />
          {rows.dockShown && (
            <SidePanelDock
              {...part}
              arrangement={rows.arrangement}
              roomMapOpen={rows.roomMapOpen}
              narrow={narrow}
              onHide={switches.hideFrames}
            />
          )}
        </main>
        {rows.chatShown && <ChatDock {...part} narrow={narrow} onHide={switches.hideChat} />}
        <LoginDialogs login={frame.login} desktop={isDesktop} />
        <StarterUpgradeOffers
          store={() => frame.profiles.store}
          updateStore={(store) => frame.updateStore(store)}
        />
        <ToolWindows {...part} />
        <FrameSettings
          {...part}
          theme={theme}
          onTheme={onTheme}
          backupText={backup.currentText}
          restore={backup.applyRestored}
        />
        <ToastRegion toasts={frame.toasts} />
      </div>
    </ToolWindowsFillScreen.Provider>
  );
}
