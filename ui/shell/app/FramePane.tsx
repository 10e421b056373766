/**
 * One character window of the grid with the frame's operations for it. A pane draws again when what it is
 * given changes; its profile line follows the automation store, and its combat overlay the party, on
 * their own.
 */
import { memo, useCallback, useMemo } from 'react';
import { CharacterPane, type PaneAutopilot, type PaneCharacter } from '../../character/CharacterPane';
import type { CommandInputElement } from '../../character/CommandLine';
import { useSessionValue } from '../../character/viewHooks';
import { useStore } from '../../components/useStore';
import { quietCombatOn, type ClientPrefs } from '../../foundation/prefs';
import { CombatHud } from '../../panels/CombatHud';
import type { ProfilesStore } from '../../automation/profileRecords';
import type { GameSession } from '../../session/gameSession';
import { isBuilder } from './buildRequests';
import { usePanelFacts } from './frameReads';
import type { MainFrame } from './mainFrame';
import type { OpenTools } from './openTools';
import { ProfileLine } from './ProfileLine';
import { slotKey } from './popoutWindows';
import type { ShownPane } from './shownWindows';

/** The Auto switch of a window's character, over the store `store` reads. */
function paneAutopilot(frame: MainFrame, session: GameSession, store: () => ProfilesStore): PaneAutopilot {
  return {
    isOn: (name: string) => store().auto[name.toLowerCase()] === true,
    hasRules: () => frame.profiles.hasAutopilotRules(session),
    onSwitch: (name: string, on: boolean) => frame.switchAuto(name, on),
  };
}

/** The profile line of a window, drawn again with every change of the automation store. */
function FrameProfileLine({
  frame,
  session,
  character,
}: {
  readonly frame: MainFrame;
  readonly session: GameSession;
  readonly character: PaneCharacter;
}) {
  const store = useStore(frame.profiles, (profiles) => profiles.store);
  const autopilot = useMemo(() => paneAutopilot(frame, session, () => store), [frame, session, store]);
  // The frame refuses a store that brings in a pattern which could freeze the client; the player reads why.
  const onStore = useCallback(
    (next: ProfilesStore) =>
      void frame.updateStore(next).catch((error: unknown) => frame.banner((error as Error).message)),
    [frame],
  );
  return <ProfileLine {...character} store={store} onStore={onStore} autopilot={autopilot} />;
}

/** The master's combat overlay, whose panels show the party as the side panel does. */
function FrameCombatHud({
  frame,
  session,
  prefs,
  onPrefs,
}: {
  readonly frame: MainFrame;
  readonly session: GameSession;
  readonly prefs: ClientPrefs;
  readonly onPrefs: (prefs: ClientPrefs) => void;
}) {
  const panel = usePanelFacts(frame);
  return (
    <CombatHud
      session={session}
      sessions={panel.sessions}
      focusId={panel.focusId}
      frames={panel.settings}
      onFocusCharacter={panel.onFocusCharacter}
      settings={prefs.combatHud}
      onChange={(combatHud) => onPrefs({ ...prefs, combatHud })}
    />
  );
}

export interface FramePaneProps {
  readonly frame: MainFrame;
  readonly tools: OpenTools;
  readonly pane: ShownPane;
  /** Grid slot of the window, counting from 1. */
  readonly slot: number;
  readonly names: ReadonlyMap<string, string>;
  readonly masterId: string | null;
  readonly prefs: ClientPrefs;
  readonly onPrefs: (prefs: ClientPrefs) => void;
  readonly showInput: boolean;
  readonly screenReader: boolean;
}

export const FramePane = memo(function FramePane({
  frame,
  tools,
  pane,
  slot,
  names,
  masterId,
  prefs,
  onPrefs,
  showInput,
  screenReader,
}: FramePaneProps) {
  const { id, session } = pane.window;
  // The Settings dialog is open: login announcements wait.
  const settingsOpen = useStore(tools, (source) => source.state.settings !== null);
  // The profile line draws the Auto switch from the store it follows; the pane's reads the store as it is.
  const autopilot = useMemo(
    () => paneAutopilot(frame, session, () => frame.profiles.store),
    [frame, session],
  );
  const focusCommandLine = useCallback(() => frame.commandLines.focus(id), [frame, id]);
  // In build mode a builder's game text opens what its references name in the client's editors.
  const builder = useSessionValue(session, isBuilder);
  const openReference = useCallback(
    (kind: string, vnum: number, raw: string) => frame.buildRequests.openReference(id, kind, vnum, raw),
    [frame, id],
  );
  const registerInput = useCallback(
    (element: CommandInputElement | null) => frame.commandLines.register(id, element),
    [frame, id],
  );
  const profileLine = useCallback(
    (character: PaneCharacter) => <FrameProfileLine frame={frame} session={session} character={character} />,
    [frame, session],
  );
  const link = pane.linked && {
    choices: pane.linked.map((member) => ({
      id: member.id,
      name: names.get(member.id) ?? member.id,
      master: member.id === masterId,
    })),
    onChoose: (chosen: string) => frame.focusCharacter(chosen),
  };
  return (
    <CharacterPane
      session={session}
      label={names.get(id) ?? id}
      master={id === masterId}
      focused={pane.focused}
      hidden={pane.hidden}
      showInput={showInput}
      showAll={prefs.followersShowAll || pane.linked !== undefined}
      announce={screenReader && !pane.hidden}
      channelsInMud={prefs.channelsInMud}
      quietCombat={quietCombatOn(prefs)}
      deferLoginAnnouncement={settingsOpen}
      overlay={
        id === masterId && prefs.combatHud.enabled ? (
          <FrameCombatHud frame={frame} session={session} prefs={prefs} onPrefs={onPrefs} />
        ) : undefined
      }
      link={link || undefined}
      onRef={prefs.buildMode && builder ? openReference : undefined}
      autopilot={autopilot}
      profileLine={profileLine}
      onFocus={() => frame.windows.focus(id)}
      onMakeMaster={() => frame.windows.makeMaster(id)}
      onPopout={() =>
        void frame.openPopoutWindow(`pane:${id}`, names.get(id) ?? `Character ${slot}`, slotKey(slot))
      }
      onClose={() => frame.closeCharacter(id)}
      onReconnect={() => void frame.login.reconnectCharacter(id)}
      onAnotherCharacter={() => frame.login.openChooser(id)}
      onQuitClient={() => frame.quit()}
      focusCommandLine={focusCommandLine}
      registerInput={registerInput}
    />
  );
});
