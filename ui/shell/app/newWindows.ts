/**
 * What a window that got a new character does first: a new window whose slot the layout lists opens
 * straight into its pop-out; any other puts the keyboard focus into its command line shortly after.
 */
import type { ReopenedPopout } from '../layout';
import { windowById, type CharacterWindows } from './characterWindows';
import { modalLayerShown } from '../../components/modalLayers';
import { slotKey } from './popoutWindows';

/** How long a new window waits before its command line takes the keyboard focus. */
const newWindowFocusDelayMs = 50;

export interface NewWindowActions {
  /** The layout's pop-outs to reopen, as they are now. */
  readonly reopened: () => readonly ReopenedPopout[];
  /** Opens the window of grid slot `slot` (counting from 1) in its pop-out. */
  readonly popOut: (id: string, slot: number) => void;
  /** Puts the keyboard focus into the window's command line. */
  readonly focus: (id: string) => void;
}

/** Follows the windows for as long as they live. */
export function followNewWindows(windows: CharacterWindows, actions: NewWindowActions): void {
  /** The session each window had at the last change, to notice new and replaced characters. */
  let known = new Map<string, unknown>();
  windows.onChange(() => {
    const sessions = new Map(windows.state.windows.map((window) => [window.id, window.session]));
    let slot = 0;
    for (const [id, session] of sessions) {
      slot += 1;
      if (known.get(id) === session) continue;
      if (!known.has(id) && actions.reopened().includes(slotKey(slot))) {
        actions.popOut(id, slot);
        continue;
      }
      setTimeout(() => {
        if (windowById(windows.state, id)?.session === session && !modalLayerShown()) actions.focus(id);
      }, newWindowFocusDelayMs);
    }
    known = sessions;
  });
}
