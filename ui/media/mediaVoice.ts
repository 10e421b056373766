/**
 * One playing media file: an audio element routed through its own gain node into the window's audio
 * context, so the mixer can fade it without touching the element's volume.
 */
import type { MediaCue } from '../session/sessionDataMedia';
import { holdAudio, wakeAudio } from './audioContext';

export interface MediaVoice {
  /** Starts playback; rejects when the platform refuses (for instance without a user gesture). */
  start(): Promise<void>;
  /** Moves the gain from where it is now to `level` over `rampMs` milliseconds (at once for 0). */
  gain(level: number, rampMs: number): void;
  /** Stops the file and frees the element and both nodes. */
  dispose(): void;
}

export type MakeVoice = (
  cue: MediaCue,
  onEnded: () => void,
  onError: (error?: unknown) => void,
) => MediaVoice;

/** Makes a voice for `cue`; throws when the window has no audio context. */
export const createMediaVoice: MakeVoice = (cue, onEnded, onError) => {
  const context = wakeAudio();
  if (context === null) throw new Error('This window cannot play audio.');
  const element = new Audio();
  element.crossOrigin = 'anonymous';
  element.preload = 'auto';
  element.loop = cue.loop;
  element.src = cue.url;
  const release = holdAudio();
  const source = context.createMediaElementSource(element);
  const gainNode = context.createGain();
  gainNode.gain.value = 0;
  source.connect(gainNode).connect(context.destination);

  const ended = () => onEnded();
  const failed = () => onError(element.error);
  // A cue with a finish time ends there, even when the file is longer.
  const reachedFinish = () => {
    if (cue.finish !== 0 && element.currentTime * 1000 >= cue.finish) onEnded();
  };
  element.addEventListener('ended', ended);
  element.addEventListener('error', failed);
  element.addEventListener('timeupdate', reachedFinish);

  return {
    async start() {
      if (context.state === 'suspended') await context.resume().catch(() => undefined);
      await element.play();
    },
    gain(level, rampMs) {
      const now = context.currentTime;
      const param = gainNode.gain;
      param.cancelScheduledValues(now);
      param.setValueAtTime(param.value, now);
      if (rampMs > 0) param.linearRampToValueAtTime(level, now + rampMs / 1000);
      else param.setValueAtTime(level, now);
    },
    dispose() {
      element.removeEventListener('ended', ended);
      element.removeEventListener('error', failed);
      element.removeEventListener('timeupdate', reachedFinish);
      element.pause();
      element.removeAttribute('src');
      element.load();
      source.disconnect();
      gainNode.disconnect();
      release();
    },
  };
};
