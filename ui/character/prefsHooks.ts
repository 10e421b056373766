/**
 * What the player chose for how the views look and behave: the stored preferences and the colour scheme the
 * page draws in, each followed as it changes in this window or another.
 */
import { useEffect, useState } from 'react';
import { loadPrefs, prefsStorageKey, type ClientPrefs } from '../foundation/prefs';
import { onStoredKeyChange } from '../foundation/storage';
import { onWindowEvent, windowEvents } from '../foundation/windowEvents';

/**
 * Calls `listener` whenever the preferences may have changed: saved in this window ("mud-prefs") or in
 * another (a storage change of the preferences, or of all storage). Returns the function that stops it.
 */
export function onPrefsChange(listener: () => void): () => void {
  const stopWindow = onWindowEvent(windowEvents.prefs, listener);
  const stopStorage = onStoredKeyChange(prefsStorageKey, listener);
  return () => {
    stopWindow();
    stopStorage();
  };
}

/** The stored preferences, read again on every change. */
export function useClientPrefs(): ClientPrefs {
  const [prefs, setPrefs] = useState(loadPrefs);
  useEffect(() => onPrefsChange(() => setPrefs(loadPrefs())), []);
  return prefs;
}

const prefersDark = () => window.matchMedia?.('(prefers-color-scheme: dark)').matches ?? false;
const colourScheme = () =>
  `${document.documentElement.getAttribute('data-theme') ?? 'system'} ${prefersDark()}`;

/**
 * Which colours the page draws in: the theme on the document's root and the platform's light or dark
 * preference, as one value that changes whenever either does.
 */
export function useColourScheme(): string {
  const [scheme, setScheme] = useState(colourScheme);
  useEffect(() => {
    const reread = () => setScheme(colourScheme());
    const observer = new MutationObserver(reread);
    observer.observe(document.documentElement, { attributes: true, attributeFilter: ['data-theme'] });
    const platform = window.matchMedia?.('(prefers-color-scheme: dark)');
    platform?.addEventListener('change', reread);
    reread();
    return () => {
      observer.disconnect();
      platform?.removeEventListener('change', reread);
    };
  }, []);
  return scheme;
}
