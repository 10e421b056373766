/**
 * The browser's narrow-screen mode. Phones resize the visual viewport, not the window, when the on-screen
 * keyboard opens or the address bar slides away, so the layout follows the visual viewport and learns from
 * the difference whether a keyboard is up.
 */
import { useEffect, useLayoutEffect, useState } from 'react';

/** Where narrow mode starts. */
export const narrowQuery = '(max-width: 900px)';

/** The six views a narrow screen switches between. */
export type NarrowView = 'play' | 'map' | 'party' | 'room' | 'meters' | 'chat';

/** A window this much taller than its visual viewport has an on-screen keyboard open. */
const keyboardGap = 140;
/** The smallest height the layout is given, so that a collapsed viewport never folds the page to nothing. */
const minimumHeight = 160;

export interface NarrowViewport {
  /** Whole pixels, at least 160. */
  readonly height: number;
  /** Whole pixels, at least 0. */
  readonly top: number;
  readonly keyboard: boolean;
}

/** The viewport the layout follows; the window itself where the browser has no visual viewport. */
export function narrowViewport(
  innerHeight: number,
  visual: { readonly height: number; readonly offsetTop: number } | null,
): NarrowViewport {
  const height = Math.max(minimumHeight, Math.round(visual?.height ?? innerHeight));
  return {
    height,
    top: Math.max(0, Math.round(visual?.offsetTop ?? 0)),
    keyboard: innerHeight - height > keyboardGap,
  };
}

/** The narrow query; none where the page cannot evaluate media queries, which then never counts as narrow. */
function narrowMedia(): MediaQueryList | null {
  return typeof window.matchMedia === 'function' ? window.matchMedia(narrowQuery) : null;
}

function measure(): NarrowViewport {
  return narrowViewport(window.innerHeight, window.visualViewport);
}

/**
 * The viewport while narrow mode is on (browser only, while the narrow query matches), else null. While on,
 * the document element carries data-mobile-client and the viewport's height and top as style variables.
 */
export function useNarrowScreen(browser: boolean): NarrowViewport | null {
  const [matches, setMatches] = useState(() => browser && narrowMedia()?.matches === true);
  const [viewport, setViewport] = useState(measure);

  useEffect(() => {
    const query = browser ? narrowMedia() : null;
    if (!query) return;
    const follow = () => setMatches(query.matches);
    follow();
    query.addEventListener('change', follow);
    return () => query.removeEventListener('change', follow);
  }, [browser]);

  useEffect(() => {
    if (!matches) return;
    const follow = () => setViewport(measure());
    follow();
    const visual = window.visualViewport;
    window.addEventListener('resize', follow);
    visual?.addEventListener('resize', follow);
    visual?.addEventListener('scroll', follow);
    return () => {
      window.removeEventListener('resize', follow);
      visual?.removeEventListener('resize', follow);
      visual?.removeEventListener('scroll', follow);
    };
  }, [matches]);

  useLayoutEffect(() => {
    if (!matches) return;
    const root = document.documentElement;
    root.dataset.mobileClient = 'true';
    root.style.setProperty('--mobile-client-height', `${viewport.height}px`);
    root.style.setProperty('--mobile-client-top', `${viewport.top}px`);
    return () => {
      delete root.dataset.mobileClient;
      root.style.removeProperty('--mobile-client-height');
      root.style.removeProperty('--mobile-client-top');
    };
  }, [matches, viewport]);

  return matches ? viewport : null;
}

/**
 * The narrow view and whether the tools menu is open. Both go back to the start (view "play", menu closed)
 * whenever narrow mode starts or ends, the focused window changes or the number of windows changes.
 */
export function useNarrowView(narrow: boolean, focusId: string | null, windowCount: number) {
  const [view, setView] = useState<NarrowView>('play');
  const [toolsOpen, setToolsOpen] = useState(false);
  const [seen, setSeen] = useState({ narrow, focusId, windowCount });
  if (seen.narrow !== narrow || seen.focusId !== focusId || seen.windowCount !== windowCount) {
    // Adjusting state while rendering: the reset shows in the same paint as the change that caused it.
    setSeen({ narrow, focusId, windowCount });
    setView('play');
    setToolsOpen(false);
  }
  return { view, setView, toolsOpen, setToolsOpen };
}
