import { isDesktop } from '../host';

/**
 * The one audio context of this window. The platform lets a context play only after a user gesture, so it
 * is created or resumed on the first pointer press or key press (`unlockAudio`), and again by anything that
 * is about to play. A running context renders silence on the platform's audio threads all the time, about
 * a tenth of a core in the desktop's web view, so it rests (is suspended) as soon as it has run when
 * nothing holds it (a gesture only unlocks it: the first key a player types, often the one that starts a
 * game's flood, would otherwise keep the output running for seconds with nothing to play), and
 * `REST_AFTER_MS` after the last sound ended; whatever plays next resumes it.
 */

let shared: AudioContext | null = null;
/** Whether the context ran once: a gesture is then no longer needed, and a rest is not undone by keys. */
let started = false;
/** The sounds playing now, each holding the context awake. */
let holds = 0;
let rest: ReturnType<typeof setTimeout> | undefined;
/** A rest asked of the context and not yet done: until it is, a running context still needs a resume. */
let resting = false;

/** How long the context keeps running after the last sound ended, before it rests. */
export const REST_AFTER_MS = 5000;

/** Suspends the context unless a sound holds it. */
function restNow(): void {
  const context = shared;
  if (context === null || holds > 0) return;
  resting = true;
  context
    .suspend()
    .catch(() => undefined)
    .finally(() => (resting = false));
}

/** Suspends the context after `ms`, unless a sound holds it by then. */
function restAfter(ms: number): void {
  clearTimeout(rest);
  rest = undefined;
  if (holds > 0 || shared === null) return;
  rest = setTimeout(() => {
    rest = undefined;
    restNow();
  }, ms);
}

/**
 * The context is running: a gesture is no longer needed, and unless a sound holds it by the end of the
 * current task (a sound wakes the context and then holds it) or a rest is already on its way, it rests.
 */
function ran(): void {
  started = true;
  queueMicrotask(() => {
    if (rest === undefined) restNow();
  });
}

/**
 * The window's audio context, created when missing and resumed when suspended (or on its way to rest);
 * null without audio. Unless a sound holds it before the current task ends, it rests again at once.
 */
export function wakeAudio(): AudioContext | null {
  try {
    const context = (shared ??= new AudioContext());
    if (context.state === 'running' && !resting) ran();
    else if (context.state !== 'closed') {
      context
        .resume()
        .then(() => {
          if (context.state === 'running') ran();
        })
        .catch(() => undefined);
    }
    return context;
  } catch {
    // No audio platform (or it refused): the window stays silent.
    return null;
  }
}

/**
 * Keeps the audio context from resting while a sound plays; returns the release, which may be called more
 * than once.
 */
export function holdAudio(): () => void {
  holds += 1;
  clearTimeout(rest);
  rest = undefined;
  let held = true;
  return () => {
    if (!held) return;
    held = false;
    holds -= 1;
    restAfter(REST_AFTER_MS);
  };
}

/**
 * How long after the gesture listeners are installed (as the main window starts, once it has drawn) the
 * desktop's web view makes the context without waiting for a gesture. The first context starts the
 * platform's audio output, which holds that view up for 80 to 100 ms, and on a first start far longer
 * while the media framework surveys its plugins; made by the first key press, the stall fell on the name
 * or command being sent, and under a game's flood on the first frame of it. Made at once, it fell on the
 * first screen's last change (the map's status), so the window came to rest late: two seconds leave the
 * first screen to finish while still coming before a player has reached the name field. A browser refuses
 * to start a context before a gesture and says so in its console, so there the first gesture still makes it.
 */
export const EARLY_WAKE_MS = 2000;

/**
 * Installs the gesture listeners that wake the audio context, and with `early` (the desktop) makes the
 * context shortly after if no gesture did; returns their removal.
 */
export function unlockAudio(
  target: Pick<Window, 'addEventListener' | 'removeEventListener'> = window,
  early = isDesktop,
) {
  // Once the context has run, keys and clicks leave it resting: the next sound wakes it.
  const wake = () => {
    if (!started) void wakeAudio();
  };
  target.addEventListener('pointerdown', wake, { passive: true });
  target.addEventListener('keydown', wake);
  const timer = early ? setTimeout(wake, EARLY_WAKE_MS) : undefined;
  return () => {
    clearTimeout(timer);
    target.removeEventListener('pointerdown', wake);
    target.removeEventListener('keydown', wake);
  };
}
