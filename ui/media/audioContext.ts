import { isDesktop } from '../host';

/**
 * The one audio context of this window. The platform lets a context play only after a user gesture, so it
 * is created or resumed on the first pointer press or key press (`unlockAudio`), and again by anything that
 * is about to play. A running context renders silence on the platform's audio threads all the time, about
 * a tenth of a core in the desktop's web view, so it rests (is suspended) once nothing has held it for
 * `REST_AFTER_MS`; whatever plays next resumes it.
 */

let shared: AudioContext | null = null;
/** Whether the context ran once: a gesture is then no longer needed, and a rest is not undone by keys. */
let started = false;
/** The sounds playing now, each holding the context awake. */
let holds = 0;
let rest: ReturnType<typeof setTimeout> | undefined;

/** How long the context keeps running after the last sound ended, before it rests. */
export const REST_AFTER_MS = 5000;

function restWhenQuiet(): void {
  clearTimeout(rest);
  rest = undefined;
  if (holds > 0 || shared === null) return;
  rest = setTimeout(() => {
    rest = undefined;
    shared?.suspend().catch(() => undefined);
  }, REST_AFTER_MS);
}

/** The window's audio context, created when missing and resumed when suspended; null without audio. */
export function wakeAudio(): AudioContext | null {
  try {
    const context = (shared ??= new AudioContext());
    if (context.state === 'running') started = true;
    else if (context.state === 'suspended') {
      context
        .resume()
        .then(() => {
          if (context.state === 'running') started = true;
        })
        .catch(() => undefined);
    }
    restWhenQuiet();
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
    restWhenQuiet();
  };
}

/**
 * How long after the gesture listeners are installed (as the main window starts, once it has drawn) the
 * desktop's web view makes the context without waiting for a gesture. The first context starts the
 * platform's audio output, which holds that view up for 80 to 100 ms; made by the first key press, the
 * stall fell on the name or command being sent, and under a game's flood on the first frame of it. A
 * browser refuses to start a context before a gesture and says so in its console, so there the first
 * gesture still makes it.
 */
export const EARLY_WAKE_MS = 100;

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
