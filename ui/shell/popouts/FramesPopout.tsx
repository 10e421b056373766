/**
 * The "frames" pop-out: the side panel over the mirrored characters, with the master's mini map on top and
 * meters of its own. The main window owns the frame settings and who is master and focused; a click that
 * focuses a character is told to it.
 */
import { useEffect, useMemo, useState, useSyncExternalStore } from 'react';
import { MiniMap } from '../../map/views/MiniMap';
import { CombatMeters } from '../../session/combatMeters';
import { normalizeFrames } from '../../session/framesSettings';
import { SidePanel, type PanelSession } from '../../session/SidePanel';
import { onPrefsChange } from '../../session/viewHooks';
import type { MainWindowMirror } from '../hub/mainWindowMirror';
import type { SessionMirror } from '../hub/sessionMirror';
import { loadPrefs } from '../prefs';
import { useMirroredSessions } from './popoutMirror';

/**
 * A mirrored character as the side panel acts through it, with the player's command separator: a click's
 * commands are split and its target words escaped here, as the main window does for its own sessions.
 */
const panelSession = (session: SessionMirror, separator: string): PanelSession => ({
  id: session.id,
  get target() {
    return session.target;
  },
  separator,
  get data() {
    return session.data;
  },
  onData: (listener) => session.onData(listener),
  send: (text) => session.send(text),
});

export function FramesPopout({ mirror }: { readonly mirror: MainWindowMirror }) {
  const sessions = useMirroredSessions(mirror);
  const separator = useSyncExternalStore(onPrefsChange, () => loadPrefs().separator);
  const panelSessions = useMemo(
    () => sessions.map((session) => panelSession(session, separator)),
    [sessions, separator],
  );
  const [meters] = useState(() => new CombatMeters());
  useEffect(() => {
    const stops = sessions.map((session) => meters.attach(session));
    return () => stops.forEach((stop) => stop());
  }, [meters, sessions]);
  const state = mirror.state;
  const masterId = state?.masterId ?? null;
  return (
    <div className="frames-popout">
      <MiniMap sessions={sessions} viewId={masterId} />
      <SidePanel
        sessions={panelSessions}
        masterId={masterId}
        focusId={state?.focusId ?? null}
        settings={normalizeFrames(state?.frames)}
        meters={meters}
        onFocusCharacter={(id) => mirror.tell({ t: 'focus', id })}
      />
    </div>
  );
}
