/**
 * The identity of a client's window family. A main window makes a new id on every load; a browser pop-out
 * it opens carries that id in its address ("vh-window") and so finds its main window's broadcast channel.
 * Two browser tabs each run their own family and never mix their messages.
 */

const popoutFragment = /^#(?:map|room-map|chat|frames|guide|operations|pane=[A-Za-z0-9_-]+)$/;
const windowIdPattern = /^[a-f0-9]{32}$/;
const windowIdParameter = 'vh-window';
const productChannel = 'varnholt-new-client';

/**
 * The family id an address hands down, or null when it hands none: only a pop-out's address (by its
 * fragment) may, and only an id of exactly 32 lower-case hexadecimal digits counts.
 */
export function windowIdFromAddress(hash: string, search: string): string | null {
  if (!popoutFragment.test(hash)) return null;
  const id = new URLSearchParams(search).get(windowIdParameter);
  return id !== null && windowIdPattern.test(id) ? id : null;
}

/** 32 random lower-case hexadecimal digits. */
export function freshWindowId(): string {
  // Pages served over plain HTTP from another computer are not a secure context and have no randomUUID.
  if (typeof crypto.randomUUID === 'function') return crypto.randomUUID().replaceAll('-', '');
  return Array.from(crypto.getRandomValues(new Uint8Array(16)), (byte) =>
    byte.toString(16).padStart(2, '0'),
  ).join('');
}

let windowId: string | undefined;

/** This window's family id, fixed for the life of the page. */
export function currentWindowId(): string {
  windowId ??= windowIdFromAddress(window.location.hash, window.location.search) ?? freshWindowId();
  return windowId;
}

/**
 * The broadcast channel that joins a window family. The desktop app has one main window, so all its windows
 * share one name; in a browser each main window's family has its own.
 */
export function windowChannelName(desktop: boolean): string {
  return desktop ? productChannel : `${productChannel}:${currentWindowId()}`;
}

/** The browser address of a pop-out of this window's family, for a fragment such as "chat" or "pane=s2". */
export function popoutUrl(fragment: string): string {
  const query = new URLSearchParams(window.location.search);
  query.set(windowIdParameter, currentWindowId());
  return `${window.location.pathname}?${query.toString()}#${fragment}`;
}
