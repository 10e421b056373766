/**
 * Plain window events without payload that tell the current window about a settings change it made itself:
 * the platform's storage-change event only reaches the other windows.
 */
export const windowEvents = {
  /** Every save of `ClientPrefs`; the game text view re-reads them. */
  prefs: 'mud-prefs',
  /** The main window finished a settings restore; map views reload their settings. */
  settingsRestored: 'client-settings-restored',
  /** The map's switch for the builders' private world data changed. */
  mapHiddenCodexChanged: 'map-hidden-codex-changed',
} as const;

export type WindowEventName = (typeof windowEvents)[keyof typeof windowEvents];

export function raiseWindowEvent(name: WindowEventName): void {
  window.dispatchEvent(new Event(name));
}

/** Calls `listener` each time the event is raised in this window; returns the function that stops it. */
export function onWindowEvent(name: WindowEventName, listener: () => void): () => void {
  window.addEventListener(name, listener);
  return () => window.removeEventListener(name, listener);
}
