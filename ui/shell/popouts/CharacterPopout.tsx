/**
 * A character window in its own window: the same pane as in the main grid, over the pop-out's mirror of
 * the session. Every action goes to the main window, which alone plays the character.
 */
import { useEffect, useState } from 'react';
import { isDesktop, loadWebviewWindows } from '../../host';
import { CharacterPane } from '../../character/CharacterPane';
import { CombatHud } from '../../panels/CombatHud';
import { normalizeFrames } from '../../character/framesSettings';
import { useClientPrefs } from '../../character/prefsHooks';
import type { MainWindowMirror } from '../hub/mainWindowMirror';
import { loadPrefs, quietCombatOn, savePrefs, screenReaderOn } from '../../foundation/prefs';
import { useSessionNames } from '../useSessionNames';
import { AnotherCharacter } from './AnotherCharacter';
import { closeCurrentWindow } from './openPopout';
import { popoutAutopilot } from './popoutAutopilot';
import { usePanelSessions } from './popoutMirror';
import { usePopoutTextSize } from './popoutTextSize';

export const characterClosedText = "That character's window was closed.";

/** The page title (and, in the desktop app, the window title) follows the character's name. */
function useWindowTitle(title: string): void {
  useEffect(() => {
    document.title = title;
    if (!isDesktop) return;
    void loadWebviewWindows()
      .then(({ currentWebviewWindow }) => currentWebviewWindow()?.setTitle(title))
      .catch(() => undefined);
  }, [title]);
}

const close = () => void closeCurrentWindow().catch(() => undefined);

export function CharacterPopout({ mirror, id }: { readonly mirror: MainWindowMirror; readonly id: string }) {
  const prefs = useClientPrefs();
  const onTextSize = usePopoutTextSize('pane');
  const [choosing, setChoosing] = useState(false);
  const panelSessions = usePanelSessions(mirror);
  const session = mirror.sessions.get(id);
  const sessions = mirror.state ? [...mirror.sessions.values()] : [];
  const names = useSessionNames(sessions);
  const name = session?.data.status ? names.get(id) : undefined;
  useWindowTitle(`${name ?? 'Character'} · Varnholt`);
  if (!session || !mirror.state) {
    return (
      <main className="popout-empty">
        <p>{characterClosedText}</p>
      </main>
    );
  }
  const { masterId, focusId, frames } = mirror.state;
  const tell = mirror.tell.bind(mirror);
  const hudSession = panelSessions.find((panelSession) => panelSession.id === id);
  // The master's pop-out carries the combat overlay the main window would draw over this character.
  const overlay = id === masterId && prefs.combatHud.enabled && hudSession && (
    <CombatHud
      session={hudSession}
      sessions={panelSessions}
      focusId={focusId}
      frames={normalizeFrames(frames)}
      settings={prefs.combatHud}
      // Read afresh: the main window may have changed other preferences since this window last read them.
      onChange={(combatHud) => savePrefs({ ...loadPrefs(), combatHud })}
      onFocusCharacter={(chosen) => tell({ t: 'focus', id: chosen })}
    />
  );
  return (
    <main className="popout popout-pane">
      <CharacterPane
        // A snapshot starts the pane's text again from the snapshot's lines.
        key={session.snapVersion}
        session={session}
        autopilot={popoutAutopilot(mirror.state, id, mirror)}
        label={names.get(id) ?? 'Character'}
        master={id === masterId}
        focused
        hidden={false}
        showInput
        showAll={prefs.followersShowAll}
        announce={screenReaderOn(prefs)}
        channelsInMud={prefs.channelsInMud}
        quietCombat={quietCombatOn(prefs)}
        deferLoginAnnouncement={false}
        overlay={overlay || undefined}
        onFocus={() => tell({ t: 'focus', id })}
        onMakeMaster={() => tell({ t: 'master', id })}
        onTextSize={onTextSize}
        onReconnect={() => tell({ t: 'reconnect', id })}
        onCloseCharacter={() => {
          tell({ t: 'close-character', id });
          close();
        }}
        onClose={close}
        onQuitClient={() => tell({ t: 'quit-client' })}
        onAnotherCharacter={() => setChoosing(true)}
        focusCommandLine={() => document.querySelector<HTMLElement>('.popout-pane .cmd')?.focus()}
      />
      {choosing && (
        <AnotherCharacter
          desktop={isDesktop}
          onChoose={(chosen, offerSave) =>
            tell({ t: 'replace-character', id, ...(chosen === undefined ? {} : { name: chosen }), offerSave })
          }
          onClose={() => setChoosing(false)}
        />
      )}
    </main>
  );
}
