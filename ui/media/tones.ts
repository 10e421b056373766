/**
 * The client's own alert tones: short sine-beep sequences synthesized in the audio context, so they need no
 * file and play even when the game's sound files cannot.
 */
import { holdAudio, wakeAudio } from './audioContext';

/** One beep: start offset and duration in seconds, frequency in Hz, peak gain. */
export interface Beep {
  readonly at: number;
  readonly frequency: number;
  readonly duration: number;
  readonly peak: number;
}

const beep = (at: number, frequency: number, duration: number, peak: number): Beep => ({
  at,
  frequency,
  duration,
  peak,
});

const counted = (count: number, make: (k: number) => Beep[]): Beep[] =>
  Array.from({ length: count }, (_, k) => make(k)).flat();

const tones: Readonly<Record<string, readonly Beep[]>> = {
  ding: [beep(0, 880, 0.35, 0.25), beep(0.08, 1320, 0.4, 0.18)],
  hit: [beep(0, 196, 0.065, 0.11), beep(0.012, 392, 0.045, 0.045)],
  chime: [beep(0, 523, 0.5, 0.18), beep(0.14, 659, 0.5, 0.18), beep(0.28, 784, 0.6, 0.2)],
  forge: [beep(0, 392, 0.16, 0.3), beep(0.18, 784, 0.3, 0.25), beep(0.38, 1175, 0.5, 0.16)],
  urgent: counted(4, (k) => [beep(k * 0.18, 880, 0.14, 0.34)]),
};

const alarm = counted(3, (k) => [beep(k * 0.22, 660, 0.16, 0.3), beep(k * 0.22 + 0.1, 440, 0.12, 0.3)]);

/** The beeps of a tone; any kind without a tone of its own is the alarm. */
export function toneBeeps(kind: string): readonly Beep[] {
  return Object.hasOwn(tones, kind) ? (tones[kind] ?? alarm) : alarm;
}

/** Seconds of the rise to the peak, and of the silence after the fall before the beep stops. */
const RISE_S = 0.01;
const TAIL_S = 0.02;
/** An exponential fall cannot reach 0; it ends at this gain. */
const FLOOR_GAIN = 0.001;

/** 0 to 1 from a volume of 0 to 100; a volume that is not a number counts as full. */
export function toneLevel(volume: number): number {
  return Number.isFinite(volume) ? Math.min(100, Math.max(0, volume)) / 100 : 1;
}

/** Plays a tone at `volume` (0 to 100). Audio failures are swallowed: a tone is never worth an error. */
export function playTone(kind: string, volume = 100): void {
  const level = toneLevel(volume);
  if (level === 0) return;
  const context = wakeAudio();
  if (context === null) return;
  const release = holdAudio();
  try {
    const start = context.currentTime;
    const beeps = toneBeeps(kind);
    const lasts = Math.max(0, ...beeps.map(({ at, duration }) => at + duration + TAIL_S));
    setTimeout(release, lasts * 1000);
    for (const { at, frequency, duration, peak } of beeps) {
      const begin = start + at;
      const oscillator = context.createOscillator();
      oscillator.type = 'sine';
      oscillator.frequency.value = frequency;
      const gain = context.createGain();
      gain.gain.setValueAtTime(0, begin);
      gain.gain.linearRampToValueAtTime(peak * level, begin + RISE_S);
      gain.gain.exponentialRampToValueAtTime(Math.min(FLOOR_GAIN, peak * level), begin + duration);
      oscillator.connect(gain).connect(context.destination);
      oscillator.start(begin);
      oscillator.stop(begin + duration + TAIL_S);
    }
  } catch {
    // A closed or broken context plays nothing.
    release();
  }
}
