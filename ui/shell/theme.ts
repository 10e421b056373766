/**
 * The colour theme, a per-user setting stored under "theme" and followed by every window. The stylesheet
 * picks its colours from the attribute data-theme of the document's root element: none follows the
 * platform's light or dark preference.
 */
import { useCallback, useEffect, useLayoutEffect, useState } from 'react';
import { onStoredKeyChange, readStoredJson, writeStoredJson } from './storage';
import { storageKeys } from './storageKeys';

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

const storedTheme = (): ThemeName => normalizeTheme(readStoredJson(storageKeys.theme, 'system'));

/**
 * This window's theme and its setter. The theme is applied to the document before the page is painted,
 * written back whenever it is set (so a stored value that is not a theme becomes "system" in storage), and
 * read again when another window changes it.
 */
export function useTheme(): readonly [ThemeName, (theme: ThemeName) => void] {
  const [theme, setThemeState] = useState(storedTheme);

  useLayoutEffect(() => {
    applyTheme(theme);
    writeStoredJson(storageKeys.theme, theme);
  }, [theme]);

  useEffect(() => onStoredKeyChange(storageKeys.theme, () => setThemeState(storedTheme())), []);

  const setTheme = useCallback((next: ThemeName) => setThemeState(normalizeTheme(next)), []);
  return [theme, setTheme] as const;
}
