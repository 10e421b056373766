/**
 * Web links clicked in game text or chat. A browser follows the link itself, into a new tab without
 * opener or referrer. The desktop web view must never navigate away from the client, so there the click
 * is cancelled and the desktop's default browser is asked to open the address instead.
 */
import { invoke, isDesktop } from '../host';
import { parseGameLink } from '../session/gameLinks';

/** Shown, with the address on the next line, when the desktop could not open a link. */
export const OPEN_LINK_FAILED = 'Could not open the default browser. You can copy this link:';

/**
 * Handles the click on a web link to `address`. In a browser it does nothing and the link's own
 * navigation proceeds. In the desktop app it cancels the navigation and, when the address checks out as
 * a web link, hands it to the desktop's browser; a failure shows the address in an alert to copy.
 * Resolves once that is over.
 */
export async function openWebLink(event: { preventDefault(): void }, address: string): Promise<void> {
  if (!isDesktop) return;
  event.preventDefault();
  const link = parseGameLink(address);
  if (link?.kind !== 'web') return;
  try {
    await invoke('open_game_link', { url: link.value });
  } catch {
    window.alert(`${OPEN_LINK_FAILED}\n${link.value}`);
  }
}
