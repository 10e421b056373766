/**
 * The pop-outs as the main window's layout meets them: which are open, how each is named on the buttons
 * that raise it, and the operations the layout's pop-out buttons call.
 */
import type { PopoutKind } from '../popoutKind';
import type { ReopenedPopout } from '../layout';

/** Key of an open pop-out: its kind, or "pane:" and the window id for a character pop-out. */
export type PopoutKey = Exclude<PopoutKind, 'operations'>;

export interface PopoutControls {
  /** The pop-outs whose windows are open. */
  readonly open: ReadonlySet<PopoutKey>;
  /**
   * Opens the pop-out, or raises it when open, and remembers `layoutKey` for the next start. Where no
   * pop-out can be opened the buttons that would call it are disabled.
   */
  readonly openWindow?: (kind: PopoutKey, title: string, layoutKey: ReopenedPopout) => void;
  /** Brings an open pop-out to the front. */
  readonly raise?: (key: PopoutKey) => void;
}

const fixedLabels: Record<string, string> = {
  chat: 'Chat',
  frames: 'Frames',
  guide: 'Guide',
  map: 'Map',
  'room-map': 'Room map',
};

/** How buttons name an open pop-out: its kind's label, or the character's name for a character pop-out. */
export function popoutLabel(key: PopoutKey, names: ReadonlyMap<string, string>): string {
  const fixed = fixedLabels[key];
  if (fixed !== undefined) return fixed;
  return names.get(key.slice('pane:'.length)) || 'Character';
}
