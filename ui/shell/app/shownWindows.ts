/**
 * Which character windows the grid shows, and how: every window normally; only the active one in
 * screen-reader mode; in linked play one pane for the whole linked group, showing its focused member.
 */
import { linkedPlaySessions, type LinkedPlayPrefs } from '../../character/commandLine';
import { maxCharacterWindows, windowById, type CharacterWindow, type WindowsState } from './characterWindows';

export interface ShownPane {
  readonly window: CharacterWindow;
  /** The window counts as focused: the focused window, the linked group's pane, or the active window. */
  readonly focused: boolean;
  /** Rendered but not shown (screen-reader mode: every window but the active one). */
  readonly hidden: boolean;
  /** The linked group this pane stands for; absent outside linked play. */
  readonly linked?: readonly CharacterWindow[];
}

export interface ShownWindows {
  readonly panes: readonly ShownPane[];
  /** How many panes the grid lays out. */
  readonly count: number;
  /** Screen-reader mode: the window played now. */
  readonly active?: CharacterWindow;
}

/** The window played in screen-reader mode: the focused one, else the master, else the first. */
export function pickSession(
  windows: readonly CharacterWindow[],
  state: Pick<WindowsState, 'focusId' | 'masterId'>,
): CharacterWindow | undefined {
  return windowById({ windows }, state.focusId) ?? windowById({ windows }, state.masterId) ?? windows[0];
}

export function shownWindows(
  state: Pick<WindowsState, 'windows' | 'focusId' | 'masterId'>,
  prefs: LinkedPlayPrefs,
  screenReader: boolean,
): ShownWindows {
  const { windows, focusId, masterId } = state;
  if (screenReader) {
    const active = pickSession(windows, state);
    const panes = windows.map((window) => ({
      window,
      focused: window === active,
      hidden: window !== active,
    }));
    return { panes, count: Math.min(1, windows.length), active };
  }
  const reference = windowById(state, focusId) ?? windows[0];
  const group = linkedPlaySessions(
    windows.map((window) => window.session),
    prefs,
    maxCharacterWindows,
    reference?.session,
  );
  const members = windows.filter((window) => group.includes(window.session));
  const representative =
    members.find((window) => window.id === focusId) ??
    members.find((window) => window.id === masterId) ??
    members[0];
  const panes = windows
    .filter((window) => !members.includes(window) || window === representative)
    .map((window) => ({
      window,
      focused: window.id === focusId || window === representative,
      hidden: false,
      ...(window === representative && { linked: members }),
    }));
  return { panes, count: panes.length };
}
