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

/** Installs the gesture listeners that wake the audio context; returns their removal. */
export function unlockAudio(target: Pick<Window, 'addEventListener' | 'removeEventListener'> = window) {
  const wake = () => void wakeAudio();
  target.addEventListener('pointerdown', wake, { passive: true });
  target.addEventListener('keydown', wake);
  return () => {
    target.removeEventListener('pointerdown', wake);
    target.removeEventListener('keydown', wake);
  };
}
