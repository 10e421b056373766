/**
 * Showing and hiding the side panel and the docked chat: on a wide screen their stored switches, on a
 * narrow one the view that shows them, where every change of view also closes the tools menu.
 */
import { useMemo } from 'react';
import type { LayoutSettings } from '../layout';
import type { NarrowView } from './narrowScreen';

export interface DockSwitches {
  readonly chooseView: (view: NarrowView) => void;
  readonly showFrames: () => void;
  readonly hideFrames: () => void;
  readonly showChat: () => void;
  readonly hideChat: () => void;
}

export interface NarrowViewSetters {
  readonly setView: (view: NarrowView) => void;
  readonly setToolsOpen: (open: boolean) => void;
}

/** The same functions until `narrow` changes. */
export function useDockSwitches(
  narrow: boolean,
  { setView, setToolsOpen }: NarrowViewSetters,
  setDockOpen: (open: boolean) => void,
  setLayout: (change: Partial<LayoutSettings>) => void,
): DockSwitches {
  return useMemo(() => {
    const chooseView = (view: NarrowView) => {
      setView(view);
      setToolsOpen(false);
    };
    return {
      chooseView,
      showFrames: () => (narrow ? chooseView('party') : setDockOpen(true)),
      hideFrames: () => (narrow ? chooseView('play') : setDockOpen(false)),
      showChat: () => (narrow ? chooseView('chat') : setLayout({ chatOpen: true })),
      hideChat: () => (narrow ? chooseView('play') : setLayout({ chatOpen: false })),
    };
  }, [narrow, setView, setToolsOpen, setDockOpen, setLayout]);
}
