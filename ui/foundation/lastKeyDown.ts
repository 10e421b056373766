/**
 * When the player last pressed a key in this page, for the work that gives way to typing: the paced
 * received data and the game text's frames.
 */

/** When a key other than Enter last went down in this page; null before the first, or outside a page. */
let lastKeyAt: number | null = null;
let watchingKeys = false;

/**
 * When a key other than Enter last went down in the page, on `performance.now()`'s clock; null before the
 * first. Enter is left out: it sends what was typed, and the game's answer comes next, which the player reads
 * rather than types over. The page's keys are watched from the first call on, in the capture phase of the
 * window, so that no handler that stops a key's propagation hides it.
 */
export function lastKeyDown(): number | null {
  if (!watchingKeys && typeof addEventListener === 'function') {
    watchingKeys = true;
    const noteKey = (event: KeyboardEvent) => {
      if (event.key !== 'Enter') lastKeyAt = performance.now();
    };
    addEventListener('keydown', noteKey, { capture: true, passive: true });
  }
  return lastKeyAt;
}
