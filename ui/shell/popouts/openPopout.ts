/**
 * Opening a pop-out from the main window, or raising it when it is open already. In the desktop app a
 * pop-out is a native window labelled "pop-" + key, placed at its saved geometry when that still lies on a
 * monitor; in a browser it is a named window of this page's family.
 */
import { isDesktop, loadWebviewWindows, loadWindows } from '../../host';
import { loadPrefs } from '../../foundation/prefs';
import { readStoredJson } from '../../foundation/storage';
import { storageKeys } from '../../foundation/storageKeys';
import { currentWindowId, popoutUrl } from '../windowIdentity';
import { applyPopoutGeometry, centredOnMonitor, loadPopoutGeometry, popoutMinimum } from './popoutGeometry';

/** The inner size, in logical pixels, a new pop-out of each kind opens with. */
export const popoutDefaultSizes = {
  chat: { width: 720, height: 320 },
  frames: { width: 300, height: 640 },
  guide: { width: 1_000, height: 760 },
  map: { width: 1_180, height: 820 },
  'room-map': { width: 380, height: 460 },
  operations: { width: 1_000, height: 800 },
  pane: { width: 760, height: 620 },
} as const;

export type PopoutSizedKind = keyof typeof popoutDefaultSizes;

/** The pop-outs the main window offers besides the character windows, with the titles they open with. */
export const popoutChoices = [
  { key: 'chat', title: 'Chat' },
  { key: 'frames', title: 'Party and enemies' },
  { key: 'guide', title: 'Guide' },
  { key: 'map', title: 'Map' },
  { key: 'room-map', title: 'Room map' },
] as const;

/** "pane" for a character window's key ("pane:s1"), else the key itself. */
export function popoutKindOfKey(key: string): string {
  return key.startsWith('pane:') ? 'pane' : key;
}

/** The desktop window label of a pop-out key: "pop-" and the key with anything but letters and digits as "-". */
export function popoutWindowLabel(key: string): string {
  return `pop-${key.replace(/[^A-Za-z0-9]/g, '-')}`;
}

/** The address fragment of a pop-out key: "pane=" and the window id for a character window. */
export function popoutFragment(key: string): string {
  return key.startsWith('pane:') ? `pane=${key.slice('pane:'.length)}` : key;
}

const hasDefaultSize = (kind: string): kind is PopoutSizedKind => Object.hasOwn(popoutDefaultSizes, kind);

/** Whether opening or raising the map leaves the keyboard focus in the game. */
const mapKeepsGameFocus = () => readStoredJson(storageKeys.mapKeepGameFocused, true) !== false;

/** Whether a pop-out of this kind stays above other windows: the room map's own flag, else the preference. */
export function popoutOnTop(kind: string): boolean {
  if (kind === 'room-map') return readStoredJson(storageKeys.roomMapPinned, true) !== false;
  return loadPrefs().popoutsOnTop;
}

interface PopoutRequest {
  readonly key: string;
  readonly kind: PopoutSizedKind;
  readonly title: string;
}

async function openDesktopPopout({ key, kind, title }: PopoutRequest): Promise<boolean> {
  const label = popoutWindowLabel(key);
  const keepFocus = kind === 'map' && mapKeepsGameFocus();
  const { windowByLabel, availableMonitors } = await loadWindows();
  const open = await windowByLabel(label);
  if (open) {
    await open.unminimize().catch(() => undefined);
    await open.show().catch(() => undefined);
    if (!keepFocus) await open.setFocus();
    return true;
  }
  const monitors = await availableMonitors().catch(() => []);
  const saved = loadPopoutGeometry(key);
  const geometry = saved && centredOnMonitor(saved, monitors) ? saved : null;
  const { createWebviewWindow } = await loadWebviewWindows();
  const creation = await createWebviewWindow({
    label,
    url: `index.html#${popoutFragment(key)}`,
    title,
    ...popoutDefaultSizes[kind],
    minWidth: popoutMinimum.width,
    minHeight: popoutMinimum.height,
    resizable: true,
    decorations: true,
    focus: !keepFocus,
    focusable: true,
    alwaysOnTop: popoutOnTop(kind),
  });
  if (!creation.created) return false;
  if (geometry) await applyPopoutGeometry(creation.window, geometry);
  return true;
}

function openBrowserPopout({ key, kind }: PopoutRequest): boolean {
  const size = loadPopoutGeometry(key) ?? popoutDefaultSizes[kind];
  try {
    const opened = window.open(
      popoutUrl(popoutFragment(key)),
      `${popoutWindowLabel(key)}-${currentWindowId()}`,
      `width=${size.width},height=${size.height}`,
    );
    return opened !== null;
  } catch {
    return false;
  }
}

/**
 * Opens the pop-out with this key ("chat", "pane:s2") or raises it when it is open. Resolves false when it
 * could not be opened (an unknown kind, a refused window); may throw when the desktop host fails.
 */
export async function openPopout(key: string, title: string): Promise<boolean> {
  const kind = popoutKindOfKey(key);
  if (!hasDefaultSize(kind)) return false;
  const request = { key, kind, title };
  return isDesktop ? openDesktopPopout(request) : openBrowserPopout(request);
}

/** Sets whether the current desktop window stays on top; failures (and browsers) change nothing. */
export async function setAlwaysOnTop(flag: boolean): Promise<void> {
  if (!isDesktop) return;
  try {
    const { currentWebviewWindow } = await loadWebviewWindows();
    await currentWebviewWindow()?.setAlwaysOnTop(flag);
  } catch {
    // The window keeps its state.
  }
}

/** Closes the window this page runs in. */
export async function closeCurrentWindow(): Promise<void> {
  if (!isDesktop) {
    window.close();
    return;
  }
  const { currentWebviewWindow } = await loadWebviewWindows();
  await currentWebviewWindow()?.close();
}
