/**
 * The colour theme, a per-user setting stored under "theme" and followed by every window. The stylesheet
 * picks its colours from the attribute data-theme of the document's root element: none follows the
 * platform's light or dark preference.
 */
import { useCallback, useLayoutEffect, useState } from 'react';
import { Listeners } from '../common/listeners';
import { onStoredKeyChange, readStoredJson, writeStoredJson } from '../foundation/storage';
import { storageKeys } from '../foundation/storageKeys';
import { onWindowEvent, windowEvents } from '../foundation/windowEvents';

export const themeNames = ['system', 'dark', 'light', 'forgebound', 'gilded-parchment'] as const;

export type ThemeName = (typeof themeNames)[number];

/** The theme a value names, exactly; anything else (absent, not text, another spelling) is "system". */
export function normalizeTheme(value: unknown): ThemeName {
  return themeNames.find((name) => name === value) ?? 'system';
}

/** Shows the theme in this document. */
export function applyTheme(theme: ThemeName): void {
  const root = document.documentElement;
  if (theme === 'system') root.removeAttribute('data-theme');
  else root.setAttribute('data-theme', theme);
}

/** The stored theme, as this window shows it. */
export const storedTheme = (): ThemeName => normalizeTheme(readStoredJson(storageKeys.theme, 'system'));

const themeWrites = new Listeners<[]>();

/** Calls `listener` after this window stored a theme; returns the function that stops it. */
export function onThemeStored(listener: () => void): () => void {
  return themeWrites.add(listener);
}

function storeTheme(theme: ThemeName): void {
  writeStoredJson(storageKeys.theme, theme);
  themeWrites.emit();
}

/**
 * The stored theme, stored again where the entry is missing or names no theme, so that every window reads
 * "system" from it. A valid entry is left alone: another window may store a newer one at any moment.
 */
function mendStoredTheme(): ThemeName {
  const stored = readStoredJson(storageKeys.theme, null);
  const theme = normalizeTheme(stored);
  if (stored !== theme) storeTheme(theme);
  return theme;
}

/**
 * This window's theme and its setter. The theme is applied to the document before the page is painted, and
 * read again when another window changes it or a settings restore in this window stored another. A window
 * stores only a theme chosen in it, or "system" in place of a stored value that is not a theme: storing
 * what it had followed from another window would, when the windows lag behind each other, put back an
 * older choice over a newer one.
 */
export function useTheme(): readonly [ThemeName, (theme: ThemeName) => void] {
  const [theme, setThemeState] = useState(storedTheme);

  useLayoutEffect(() => applyTheme(theme), [theme]);

  useLayoutEffect(() => {
    const reread = () => setThemeState(mendStoredTheme());
    reread();
    const stops = [
      onStoredKeyChange(storageKeys.theme, reread),
      onWindowEvent(windowEvents.settingsRestored, reread),
    ];
    return () => stops.forEach((stop) => stop());
  }, []);

  const setTheme = useCallback((next: ThemeName) => {
    const theme = normalizeTheme(next);
    storeTheme(theme);
    setThemeState(theme);
  }, []);
  return [theme, setTheme] as const;
}
