/**
 * The main window's keys: typing anywhere lands in a command line, Ctrl+1 to Ctrl+4 (Cmd on a Mac) pick a
 * character window, and Ctrl+. stops the autopilot everywhere. One listener on the window, in the capture
 * phase, so that it sees each key press before the element it is meant for.
 */
import { modalLayerShown } from '../../components/modalLayers';

/** What the routing asks of the frame, each time a key is pressed. */
export interface KeyRoutes {
  /** "Ctrl+.". */
  stopAutopilot(): void;
  /** Focuses the window shown at this place (1 to 4: the master first); see `focusCharacter`. */
  focusNumber(place: number): void;
  /** Screen-reader mode: the space bar keeps its meaning on buttons, summaries and links. */
  screenReader(): boolean;
  /** A dialog that keeps the keys to itself is open: nothing is routed. */
  held?(): boolean;
  /** A key binding of the automation took the chord; its default action is then prevented. */
  keyBinding?(event: KeyboardEvent): boolean;
  /**
   * The command line typing goes to, after making its window the focused one; none when no window has
   * one. The typed character lands in it.
   */
  typingTarget(): HTMLElement | null;
}

/** Places where a key press belongs to what is open there: tool windows, the guide, the toolbar's menu, lost-connection cards. */
const ownKeysSelector = '.tool-layer, .guide-panel, .toolbar-menu, .disconnect-card';
/** A game-text area the player reviews with the keyboard (screen-reader mode makes it focusable). */
const reviewedTextSelector = '.term[tabindex]';
/** Places where Ctrl+1…4 keep their own meaning. */
const numberKeysExemptSelector = '.toolbar-menu, [role="dialog"]';

function inside(event: KeyboardEvent, selector: string): boolean {
  return event.target instanceof Element && event.target.closest(selector) !== null;
}

/** 1 to 4 for Ctrl or Cmd with a digit key of the main row, else undefined. */
export function windowNumberKey(event: KeyboardEvent): number | undefined {
  if (!(event.ctrlKey || event.metaKey) || event.altKey || event.shiftKey) return undefined;
  const match = /^Digit([1-4])$/.exec(event.code);
  return match ? Number(match[1]) : undefined;
}

const isStopAutopilot = (event: KeyboardEvent) =>
  event.ctrlKey && !event.metaKey && !event.altKey && event.key === '.';

function isTypingField(element: Element | null): boolean {
  return (
    element instanceof HTMLInputElement ||
    element instanceof HTMLTextAreaElement ||
    element instanceof HTMLSelectElement
  );
}

/** Routes one key press; exported for tests that build their own events. */
export function routeKey(event: KeyboardEvent, routes: KeyRoutes, document: Document): void {
  const place = windowNumberKey(event);
  if (place !== undefined) {
    if (inside(event, numberKeysExemptSelector)) return;
    event.preventDefault();
    routes.focusNumber(place);
    return;
  }
  if (modalLayerShown() || routes.held?.() || inside(event, ownKeysSelector)) return;
  if (isStopAutopilot(event)) {
    event.preventDefault();
    routes.stopAutopilot();
    return;
  }
  if (inside(event, reviewedTextSelector)) return;
  if (event.key === ' ' && routes.screenReader() && inside(event, 'button, summary, a')) return;
  if (routes.keyBinding?.(event)) {
    event.preventDefault();
    return;
  }
  if (isTypingField(document.activeElement)) return;
  if (event.ctrlKey || event.metaKey || event.altKey || [...event.key].length !== 1) return;
  // Moving the focus before the key's default action makes the character land in the command line.
  routes.typingTarget()?.focus();
}

/** Installs the routing on `target`; returns the function that removes it. */
export function installKeyRouting(target: Window, routes: KeyRoutes): () => void {
  const listener = (event: KeyboardEvent) => routeKey(event, routes, target.document);
  target.addEventListener('keydown', listener, true);
  return () => target.removeEventListener('keydown', listener, true);
}
