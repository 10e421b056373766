/**
 * Whose media the main window plays: the master's music, and the sounds of the focused window, else the
 * master's, else the first window's.
 */
import type { GameSession } from '../session/gameSession';

interface WindowsView {
  readonly windows: readonly { readonly id: string; readonly session: GameSession }[];
  readonly masterId: string | null;
  readonly focusId: string | null;
}

export interface MediaSessions {
  readonly music: GameSession | undefined;
  readonly sound: GameSession | undefined;
}

export function mediaSessions(state: WindowsView): MediaSessions {
  const byId = (id: string | null) => state.windows.find((window) => window.id === id)?.session;
  const music = byId(state.masterId);
  return { music, sound: byId(state.focusId) ?? music ?? state.windows[0]?.session };
}
