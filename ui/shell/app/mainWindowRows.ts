/**
 * The main window's rows and what they hold: whether the side panel and the docked chat show (not while
 * they have windows of their own; on a narrow screen only in their own views), how the side panel is
 * arranged, and the grid rows with the narrow screen's viewport.
 */
import type { CSSProperties } from 'react';
import type { LayoutSettings } from '../layout';
import { dockArrangement, narrowDockArrangement, type DockArrangement } from './dockArrangement';
import type { NarrowView, NarrowViewport } from './narrowScreen';
import type { PopoutKey } from './popouts';

export interface MainWindowRows {
  readonly dockShown: boolean;
  readonly chatShown: boolean;
  readonly framesPoppedOut: boolean;
  readonly chatPoppedOut: boolean;
  readonly roomMapOpen: boolean;
  readonly arrangement: DockArrangement;
}

/** `view` is the narrow screen's view, null where the screen is wide. */
export function mainWindowRows(
  view: NarrowView | null,
  dockOpen: boolean,
  layout: LayoutSettings,
  popouts: ReadonlySet<PopoutKey>,
): MainWindowRows {
  const framesPoppedOut = popouts.has('frames');
  const chatPoppedOut = popouts.has('chat');
  const roomMapOpen = popouts.has('room-map');
  const panelView = view !== null && view !== 'play' && view !== 'chat' ? view : null;
  return {
    dockShown: !framesPoppedOut && (view === null ? dockOpen : panelView !== null),
    chatShown: !chatPoppedOut && (view === null ? layout.chatOpen : view === 'chat'),
    framesPoppedOut,
    chatPoppedOut,
    roomMapOpen,
    arrangement: panelView ? narrowDockArrangement(panelView) : dockArrangement(layout, roomMapOpen),
  };
}

/** The root's grid rows (the toolbar, each bar, the stage and the chat) and the narrow screen's viewport. */
export function mainWindowStyle(
  bars: number,
  view: NarrowView | null,
  viewport: NarrowViewport | null,
): CSSProperties {
  return {
    // In the narrow "chat" view the chat takes the screen and the stage keeps only its controls.
    gridTemplateRows: [
      'auto',
      ...Array.from({ length: bars }, () => 'auto'),
      view === 'chat' ? 'auto minmax(0, 1fr)' : 'minmax(0, 1fr) auto',
    ].join(' '),
    ...(viewport && {
      height: `${viewport.height}px`,
      top: `${viewport.top}px`,
      '--mobile-height': `${viewport.height}px`,
      '--mobile-top': `${viewport.top}px`,
    }),
  } as CSSProperties;
}
