/**
 * The "frames" pop-out: the side panel over the mirrored characters, with the master's mini map on top and
 * meters of its own. The main window owns the frame settings and who is master and focused; a click that
 * focuses a character is told to it.
 */
import { useEffect, useState } from 'react';
import { MiniMap } from '../../map/views/MiniMap';
import { CombatMeters } from '../../panels/combatMeters';
import { normalizeFrames } from '../../character/framesSettings';
import { statusName } from '../../session/sessionData';
import { SidePanel } from '../../panels/SidePanel';
import type { MainWindowMirror } from '../hub/mainWindowMirror';
import { FrameSettingsButton } from '../settings/FrameSettingsButton';
import { FrameSettingsDialog } from '../settings/FrameSettingsDialog';
import { useMirroredSessions, usePanelSessions } from './popoutMirror';

export function FramesPopout({ mirror }: { readonly mirror: MainWindowMirror }) {
  const sessions = useMirroredSessions(mirror);
  const panelSessions = usePanelSessions(mirror);
  const [meters] = useState(() => new CombatMeters());
  useEffect(() => {
    const stops = sessions.map((session) => meters.attach(session));
    return () => stops.forEach((stop) => stop());
  }, [meters, sessions]);
  const [settingsOpen, setSettingsOpen] = useState(false);
  const state = mirror.state;
  const masterId = state?.masterId ?? null;
  const settings = normalizeFrames(state?.frames);
  return (
    <div className="frames-popout">
      <div className="side-panel-head" role="group" aria-label="Side panel layout">
        <FrameSettingsButton onClick={() => setSettingsOpen(true)} />
      </div>
      <MiniMap sessions={sessions} viewId={masterId} />
      <SidePanel
        sessions={panelSessions}
        masterId={masterId}
        focusId={state?.focusId ?? null}
        settings={settings}
        meters={meters}
        onFocusCharacter={(id) => mirror.tell({ t: 'focus', id })}
      />
      {settingsOpen && (
        <FrameSettingsDialog
          settings={settings}
          characterNames={sessions.flatMap((session) => statusName(session.data) ?? [])}
          // The main window owns the settings: it keeps the change and announces it back to every pop-out.
          onChange={(frames) => mirror.tell({ t: 'frames', frames })}
          onClose={() => setSettingsOpen(false)}
        />
      )}
    </div>
  );
}
