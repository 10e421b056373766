import { invoke, isDesktop } from '../host';
import type { PopoutKind } from './popoutKind';

/**
 * Run once when the page's script loads. A reload of the main window leaves the loopback connections of
 * the previous page open in the host, and the new page never adopts them, so the main window asks the
 * host to close them all. Nothing waits for the answer and a failure changes nothing. Pop-outs never ask:
 * the connections belong to the main window's characters.
 */
export function closeLeftoverConnections(kind: PopoutKind | null): void {
  if (!isDesktop || kind !== null) return;
  invoke('net_close_all').catch(() => undefined);
}

/**
 * Run once before the first render: tells the stylesheet that the page is in the desktop client, which runs
 * on Linux only (the attribute data-host="desktop" of the document's root element).
 */
export function markDesktopPage(): void {
  if (isDesktop) document.documentElement.dataset.host = 'desktop';
}
