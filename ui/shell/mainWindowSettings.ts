/**
 * The main window's copies of the preferences and the layout, with the updates the main application makes.
 * Both are normalised on every path in, so nothing unchecked reaches the views.
 */
import { useCallback, useEffect, useLayoutEffect, useRef, useState } from 'react';
import { loadLayout, saveLayoutChange, type LayoutSettings } from './layout';
import {
  applyTermSize,
  loadPrefs,
  normalizePrefs,
  prefsStorageKey,
  savePrefs,
  type ClientPrefs,
} from '../foundation/prefs';
import { onStoredKeyChange } from '../foundation/storage';

/**
 * The main window's preferences: read once at start and again whenever another window changes them.
 * `setPrefs` lays the given record over the defaults (checking every field), replaces the copy and saves it.
 * The game text size reaches every view through the document's "--term-size".
 */
export function useMainPrefs(): readonly [ClientPrefs, (prefs: ClientPrefs) => void] {
  const [prefs, replacePrefs] = useState(loadPrefs);

  useEffect(() => onStoredKeyChange(prefsStorageKey, () => replacePrefs(loadPrefs())), []);

  useLayoutEffect(() => applyTermSize(prefs.fontSize), [prefs.fontSize]);

  const setPrefs = useCallback((next: ClientPrefs) => {
    const normalized = normalizePrefs(next);
    replacePrefs(normalized);
    savePrefs(normalized);
  }, []);
  return [prefs, setPrefs] as const;
}

/**
 * The main window's layout, read once at start. `setLayout` merges a partial change over the current
 * layout and stores the whole result.
 */
export function useMainLayout(): readonly [LayoutSettings, (change: Partial<LayoutSettings>) => void] {
  const [layout, replaceLayout] = useState(loadLayout);
  // Changes made in one event (several resizers at once) must build on each other, not on the last render.
  const current = useRef(layout);

  const setLayout = useCallback((change: Partial<LayoutSettings>) => {
    current.current = saveLayoutChange(current.current, change);
    replaceLayout(current.current);
  }, []);
  return [layout, setLayout] as const;
}
