/**
 * How the main window's parts read the frame they are handed, each part drawn again only when what it
 * reads changes: the character windows, their sessions and names, the side panel's facts, the media and
 * the pop-outs with the operations on them.
 */
import { useMemo } from 'react';
import { useStore } from '../../components/useStore';
import { mediaSessions, type MediaSessions } from '../../media/mediaSessions';
import type { GameSession } from '../../session/gameSession';
import { useSessionNames } from '../useSessionNames';
import type { WindowsState } from './characterWindows';
import type { ClientPrefs } from '../../foundation/prefs';
import type { LayoutSettings } from '../layout';
import type { MainFrame } from './mainFrame';
import type { OpenTools } from './openTools';
import type { PopoutControls } from './popouts';
import type { SidePanelProps } from '../../panels/SidePanel';

/** The windows, the master and the focused window, without the game for new windows. */
export type WindowList = Pick<WindowsState, 'windows' | 'masterId' | 'focusId'>;

/** The windows, the master and the focused window: a new value only when one of them changes. */
export function useWindowList(frame: MainFrame): WindowList {
  const windows = useStore(frame.windows, (source) => source.state.windows);
  const masterId = useStore(frame.windows, (source) => source.state.masterId);
  const focusId = useStore(frame.windows, (source) => source.state.focusId);
  return useMemo(() => ({ windows, masterId, focusId }), [windows, masterId, focusId]);
}

/** The sessions of the windows in grid order; a new list only when the windows change. */
export function useSessions(frame: MainFrame): readonly GameSession[] {
  const windows = useStore(frame.windows, (source) => source.state.windows);
  return useMemo(() => windows.map((window) => window.session), [windows]);
}

/** Window id to the character's name (or "Character " and its place before a login). */
export function useNames(frame: MainFrame): ReadonlyMap<string, string> {
  return useSessionNames(useSessions(frame));
}

/** The open pop-outs, and opening or raising one. */
export function usePopoutControls(frame: MainFrame): PopoutControls {
  const open = useStore(frame.popouts, (popouts) => popouts.open);
  return useMemo(
    () => ({
      open,
      openWindow: (kind, title, layoutKey) => void frame.openPopoutWindow(kind, title, layoutKey),
      raise: (key) => void frame.popouts.raise(key),
    }),
    [frame, open],
  );
}

/** The side panel's facts, which the combat overlay's panels show too. */
export function usePanelFacts(frame: MainFrame): SidePanelProps {
  const { masterId, focusId } = useWindowList(frame);
  const sessions = useSessions(frame);
  const settings = useStore(frame.sidePanel, (sidePanel) => sidePanel.frames);
  return useMemo(
    () => ({
      sessions,
      masterId,
      focusId,
      settings,
      meters: frame.meters,
      gold: frame.gold,
      onFocusCharacter: (id: string) => frame.focusCharacter(id),
    }),
    [frame, sessions, masterId, focusId, settings],
  );
}

/** Whose music and sounds the main window plays. */
export function useMediaSessions(frame: MainFrame): MediaSessions {
  const music = useStore(frame.windows, (windows) => mediaSessions(windows.state).music);
  const sound = useStore(frame.windows, (windows) => mediaSessions(windows.state).sound);
  return useMemo(() => ({ music, sound }), [music, sound]);
}

/** What the main window's root hands its parts: the frame, the open tools and the window's own settings. */
export interface MainWindowPart {
  readonly frame: MainFrame;
  readonly tools: OpenTools;
  readonly prefs: ClientPrefs;
  readonly setPrefs: (prefs: ClientPrefs) => void;
  readonly layout: LayoutSettings;
  readonly setLayout: (change: Partial<LayoutSettings>) => void;
}
