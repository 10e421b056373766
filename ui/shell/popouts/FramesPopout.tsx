/**
 * The "frames" pop-out: the side panel over the mirrored characters, with the master's mini map on top and
 * meters of its own. The main window owns the frame settings and who is master and focused; a click that
 * focuses a character is told to it.
 */
import { useEffect, useState } from 'react';
import { MiniMap } from '../../map/views/MiniMap';
import { CombatMeters } from '../../session/combatMeters';
import { normalizeFrames } from '../../session/framesSettings';
import { SidePanel } from '../../session/SidePanel';
import type { MainWindowMirror } from '../hub/mainWindowMirror';
import { useMirroredSessions, usePanelSessions } from './popoutMirror';

export function FramesPopout({ mirror }: { readonly mirror: MainWindowMirror }) {
  const sessions = useMirroredSessions(mirror);
  const panelSessions = usePanelSessions(mirror);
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
