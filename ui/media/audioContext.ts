import { isDesktop } from '../host';

/**
 * The one audio context of this window. The platform lets a context play only after a user gesture, so it
 * is created or resumed on the first pointer press or key press (`unlockAudio`), and again by anything that
 * is about to play.
 */

let shared: AudioContext | null = null;

/** The window's audio context, created when missing and resumed when suspended; null without audio. */
export function wakeAudio(): AudioContext | null {
  try {
    shared ??= new AudioContext();
    if (shared.state === 'suspended') shared.resume().catch(() => undefined);
    return shared;
  } catch {
    // No audio platform (or it refused): the window stays silent.
    return null;
  }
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
  const wake = () => void wakeAudio();
  target.addEventListener('pointerdown', wake, { passive: true });
  target.addEventListener('keydown', wake);
  const timer = early ? setTimeout(wake, EARLY_WAKE_MS) : undefined;
  return () => {
    clearTimeout(timer);
    target.removeEventListener('pointerdown', wake);
    target.removeEventListener('keydown', wake);
  };
}
