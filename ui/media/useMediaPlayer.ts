/**
 * The main window's media player: one mixer for the window's life that plays the master's music and the
 * focused character's sounds at the player's alert volume.
 */
import { useEffect, useRef } from 'react';
import { unlockAudio } from './audioContext';
import { MediaMixer, type MediaSession } from './mediaMixer';

export function useMediaPlayer(
  musicSession: MediaSession | undefined,
  soundSession: MediaSession | undefined,
  masterVolume: number,
): void {
  const mixer = useRef<MediaMixer | null>(null);
  // Declared first, so the mixer exists before the effects below use it, and a closed mixer is never reused.
  useEffect(() => {
    const made = new MediaMixer();
    mixer.current = made;
    // A gesture is when the platform lets music that was refused start after all.
    const unlock = () => made.unlock();
    const lock = unlockAudio();
    window.addEventListener('pointerdown', unlock, { passive: true });
    window.addEventListener('keydown', unlock);
    return () => {
      lock();
      window.removeEventListener('pointerdown', unlock);
      window.removeEventListener('keydown', unlock);
      made.close();
      mixer.current = null;
    };
  }, []);
  useEffect(() => mixer.current?.volume(masterVolume), [masterVolume]);
  useEffect(() => (musicSession ? mixer.current?.follow(musicSession, 'music') : undefined), [musicSession]);
  useEffect(() => (soundSession ? mixer.current?.follow(soundSession, 'sound') : undefined), [soundSession]);
}
