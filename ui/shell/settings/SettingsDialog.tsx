/**
 * The Settings dialog: every preference of the client, the theme, the typing mode, the side panel and its
 * frames, the game's music and sounds, and the places for backup, sync, updates and the version history.
 * It keeps only the selected tab; everything else comes from its inputs on every render, so a change made in
 * another window shows at once. Every change takes effect and is saved at once: there is no apply step.
 */
import './settings.css';
import { useId, useRef, useState, type ReactNode } from 'react';
import { WhatsNewTab } from '../../guide/WhatsNewTab';
import { MediaSettingsPanel, type SettingsSession } from '../../media/MediaSettingsPanel';
import type { FramesSettings } from '../../character/framesSettings';
import { clientVersion } from '../../foundation/clientIdentity';
import { ToolWindow } from '../../components/ToolWindow';
import type { DockSection, LayoutSettings } from '../layout';
import type { ClientPrefs } from '../../foundation/prefs';
import type { ThemeName } from '../theme';
import { AccessibilityTab } from './AccessibilityTab';
import { AutomationTab, BuilderTab } from './AutomationTab';
import { DisplayTab } from './DisplayTab';
import { FrameSettingsPanel, type DockShown } from './FrameSettingsPanel';
import { settingsTabs, tabIndexAfterKey, type SettingsTab } from './settingsTabs';
import { TypingGroup } from './TypingGroup';
import { UpdatePanel } from './UpdatePanel';
import { WindowsTab } from './WindowsTab';

export interface SettingsDialogProps {
  readonly prefs: ClientPrefs;
  readonly onPrefs: (prefs: ClientPrefs) => void;
  readonly theme: ThemeName;
  readonly onTheme: (theme: ThemeName) => void;
  /** The tab shown first; "general" when absent. */
  readonly start?: SettingsTab;
  readonly frames: FramesSettings;
  readonly onFrames: (frames: FramesSettings) => void;
  /** The names of the open character windows. */
  readonly characterNames: readonly string[];
  readonly dock: DockShown;
  readonly onDockToggle: (section: DockSection) => void;
  /** The account-sync and backup panels. */
  readonly backup?: ReactNode;
  readonly inputMode: LayoutSettings['inputMode'];
  readonly onInputMode: (mode: LayoutSettings['inputMode']) => void;
  /** The master window's session, whose music settings the audio tab changes. */
  readonly musicSession: SettingsSession | undefined;
  /** The session whose sound settings the audio tab changes. */
  readonly soundSession: SettingsSession | undefined;
  readonly onClose: () => void;
}

function TabContent({ tab, props }: { readonly tab: SettingsTab; readonly props: SettingsDialogProps }) {
  const { prefs, onPrefs } = props;
  switch (tab) {
    case 'general':
      return (
        <>
          <UpdatePanel />
          <TypingGroup
            prefs={prefs}
            onPrefs={onPrefs}
            inputMode={props.inputMode}
            onInputMode={props.onInputMode}
          />
        </>
      );
    case 'audio':
      return <MediaSettingsPanel musicSession={props.musicSession} soundSession={props.soundSession} />;
    case 'display':
      return <DisplayTab prefs={prefs} onPrefs={onPrefs} theme={props.theme} onTheme={props.onTheme} />;
    case 'accessibility':
      return <AccessibilityTab prefs={prefs} onPrefs={onPrefs} />;
    case 'windows':
      return <WindowsTab prefs={prefs} onPrefs={onPrefs} characterNames={props.characterNames} />;
    case 'frames':
      return (
        <FrameSettingsPanel
          settings={props.frames}
          characterNames={props.characterNames}
          onChange={props.onFrames}
          dock={props.dock}
          onDockToggle={props.onDockToggle}
        />
      );
    case 'automation':
      return <AutomationTab prefs={prefs} onPrefs={onPrefs} />;
    case 'sync':
      return <>{props.backup}</>;
    case 'builder':
      return <BuilderTab prefs={prefs} onPrefs={onPrefs} />;
    case 'about':
      return <WhatsNewTab />;
  }
}

export function SettingsDialog(props: SettingsDialogProps) {
  const [tab, setTab] = useState<SettingsTab>(props.start ?? 'general');
  const tabButtons = useRef<(HTMLButtonElement | null)[]>([]);
  const ids = useId();

  const select = (index: number) => {
    const [key] = settingsTabs[index] ?? settingsTabs[0];
    setTab(key);
    tabButtons.current[index]?.focus();
  };

  return (
    <ToolWindow id="settings">
      <section
        className="modal settings-dialog settings-window"
        role="dialog"
        aria-label="Settings"
        onKeyDown={(event) => {
          if (event.key !== 'Escape') return;
          event.preventDefault();
          props.onClose();
        }}
      >
        <header className="modal-head">
          <h2>
            Settings <small className="settings-version">version {clientVersion}</small>
          </h2>
          <button type="button" className="primary" onClick={props.onClose}>
            Done
          </button>
        </header>
        <div className="settings-main">
          <div
            role="tablist"
            aria-label="Settings sections"
            aria-orientation="vertical"
            className="settings-tabs"
          >
            {settingsTabs.map(([key, text], index) => (
              <button
                key={key}
                ref={(element) => {
                  tabButtons.current[index] = element;
                }}
                type="button"
                role="tab"
                id={`${ids}-tab-${key}`}
                aria-controls={`${ids}-panel`}
                aria-selected={key === tab}
                tabIndex={key === tab ? 0 : -1}
                onClick={() => setTab(key)}
                onKeyDown={(event) => {
                  const next = tabIndexAfterKey(index, event.key);
                  if (next === undefined) return;
                  event.preventDefault();
                  select(next);
                }}
              >
                {text}
              </button>
            ))}
          </div>
          <div
            className="settings-panel"
            role="tabpanel"
            // A section longer than the dialog scrolls; from the keyboard too, when it holds no control.
            tabIndex={0}
            id={`${ids}-panel`}
            aria-labelledby={`${ids}-tab-${tab}`}
          >
            <TabContent tab={tab} props={props} />
          </div>
        </div>
      </section>
    </ToolWindow>
  );
}
