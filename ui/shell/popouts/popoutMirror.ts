/**
 * The pop-out page's connection to its main window: one `MainWindowMirror` for the page's life, the page's
 * redraws on each of its changes, and the library source following the character in focus.
 */
import { useEffect, useMemo } from 'react';
import { isDesktop } from '../../host';
import { followLibrarySource } from '../../map/librarySource';
import type { HudSession } from '../../panels/CombatHud';
import { onPrefsChange } from '../../character/prefsHooks';
import { MainWindowMirror } from '../hub/mainWindowMirror';
import type { SessionMirror } from '../hub/sessionMirror';
import { openWindowChannel } from '../hub/windowChannel';
import { windowChannelName } from '../windowIdentity';
import { loadPrefs } from '../../foundation/prefs';
import { closeCurrentWindow } from './openPopout';
import { useStore, useSubscription } from '../../components/useStore';

let pageMirror: MainWindowMirror | undefined;

/**
 * The page's one mirror, made on first use. It lives outside React: its hello goes out when it is made,
 * and a render that React throws away must not leave a second one listening.
 */
function thisPagesMirror(): MainWindowMirror {
  pageMirror ??= new MainWindowMirror(openWindowChannel(windowChannelName(isDesktop)), () => {
    void closeCurrentWindow().catch(() => undefined);
  });
  return pageMirror;
}

/** The mirror of the main window; the page closes itself when the main window says goodbye. */
export function useMainWindowMirror(): MainWindowMirror {
  const mirror = thisPagesMirror();
  useStore(mirror, (source) => source.version);
  useEffect(
    () =>
      followLibrarySource(
        () => ({
          sessions: [...mirror.sessions.values()],
          focusId: mirror.state?.focusId ?? null,
          masterId: mirror.state?.masterId ?? null,
        }),
        (changed) => mirror.onChange(changed),
      ),
    [mirror],
  );
  return mirror;
}

/** The mirror the views of a single-character pop-out follow: the focused window, else the master. */
export function viewedMirror(mirror: MainWindowMirror): SessionMirror | undefined {
  const state = mirror.state;
  if (!state) return undefined;
  const { focusId, masterId } = state;
  return (
    (focusId === null ? undefined : mirror.sessions.get(focusId)) ??
    (masterId === null ? undefined : mirror.sessions.get(masterId))
  );
}

/** The mirrored sessions in window order, the same list while the windows stay the same. */
export function useMirroredSessions(mirror: MainWindowMirror): readonly SessionMirror[] {
  const ids = mirror.state?.sessionIds ?? [];
  const key = ids.join(' ');
  return useMemo(
    () => ids.flatMap((id) => mirror.sessions.get(id) ?? []),
    // The list follows the ids; the mirrors themselves are kept per id.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [mirror, key],
  );
}

/**
 * A mirrored character as the side panel and the combat overlay act through it, with the player's command
 * separator: a click's commands are split and its target words escaped here, as the main window does for
 * its own sessions.
 */
const panelSession = (session: SessionMirror, separator: string): HudSession => ({
  id: session.id,
  get target() {
    return session.target;
  },
  separator,
  get data() {
    return session.data;
  },
  onData: (listener) => session.onData(listener),
  onCombat: (listener) => session.onCombat(listener),
  send: (text) => session.send(text),
});

const storedSeparator = () => loadPrefs().separator;

/** The mirrored sessions as the frames act through them, the same list while windows and separator stay. */
export function usePanelSessions(mirror: MainWindowMirror): readonly HudSession[] {
  const sessions = useMirroredSessions(mirror);
  const separator = useSubscription(onPrefsChange, storedSeparator);
  return useMemo(() => sessions.map((session) => panelSession(session, separator)), [sessions, separator]);
}
