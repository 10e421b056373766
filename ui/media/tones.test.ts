// @vitest-environment node
import { afterAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { playTone, toneBeeps } from './tones';

/** Records every call made on an audio parameter. */
class FakeParam {
  value = 0;
  readonly calls: [string, number, number][] = [];
  setValueAtTime(value: number, time: number) {
    this.calls.push(['set', value, time]);
  }
  linearRampToValueAtTime(value: number, time: number) {
    this.calls.push(['linear', value, time]);
  }
  exponentialRampToValueAtTime(value: number, time: number) {
    this.calls.push(['exponential', value, time]);
  }
}

class FakeNode {
  connect<T>(next: T): T {
    return next;
  }
}

class FakeOscillator extends FakeNode {
  type = '';
  readonly frequency = new FakeParam();
  span: [number, number] = [0, 0];
  start(at: number) {
    this.span[0] = at;
  }
  stop(at: number) {
    this.span[1] = at;
  }
}

class FakeGain extends FakeNode {
  readonly gain = new FakeParam();
}

const oscillators: FakeOscillator[] = [];
const gains: FakeGain[] = [];
let made = 0;

class FakeAudioContext {
  state = 'suspended';
  currentTime = 10;
  readonly destination = new FakeNode();
  constructor() {
    made += 1;
  }
  resume() {
    this.state = 'running';
    return Promise.resolve();
  }
  suspend() {
    this.state = 'suspended';
    return Promise.resolve();
  }
  createOscillator() {
    const oscillator = new FakeOscillator();
    oscillators.push(oscillator);
    return oscillator;
  }
  createGain() {
    const gain = new FakeGain();
    gains.push(gain);
    return gain;
  }
}

vi.stubGlobal('AudioContext', FakeAudioContext);
afterAll(() => vi.unstubAllGlobals());

beforeEach(() => {
  oscillators.length = 0;
  gains.length = 0;
});

describe('playTone', () => {
  it.each([
    ['ding', 2, [880, 1320]],
    ['hit', 2, [196, 392]],
    ['chime', 3, [523, 659, 784]],
    ['forge', 3, [392, 784, 1175]],
    ['urgent', 4, [880, 880, 880, 880]],
    ['alarm', 6, [660, 440, 660, 440, 660, 440]],
    ['anything else', 6, [660, 440, 660, 440, 660, 440]],
  ])('plays %s as %i sine beeps', (kind, count, frequencies) => {
    playTone(kind);
    expect(oscillators).toHaveLength(count);
    expect(oscillators.map((oscillator) => oscillator.frequency.value)).toEqual(frequencies);
    expect(oscillators.every((oscillator) => oscillator.type === 'sine')).toBe(true);
  });

  it('rises to the peak times the level in 10 ms, falls to 0.001 and stops 20 ms after the beep', () => {
    playTone('ding', 50);
    const second = toneBeeps('ding')[1];
    expect(second).toEqual({ at: 0.08, frequency: 1320, duration: 0.4, peak: 0.18 });
    expect(gains[1]?.gain.calls).toEqual([
      ['set', 0, 10.08],
      ['linear', 0.09, expect.closeTo(10.09, 6)],
      ['exponential', 0.001, expect.closeTo(10.48, 6)],
    ]);
    expect(oscillators[1]?.span).toEqual([10.08, expect.closeTo(10.5, 6)]);
  });

  it('falls to the peak when that is below 0.001, and plays nothing at volume 0', () => {
    playTone('hit', 1);
    expect(gains[1]?.gain.calls[2]).toEqual(['exponential', 0.00045, expect.closeTo(10.057, 6)]);
    oscillators.length = 0;
    playTone('ding', 0);
    playTone('ding', -5);
    expect(oscillators).toHaveLength(0);
    playTone('ding', Number.NaN);
    expect(gains[gains.length - 1]?.gain.calls[1]?.[1]).toBe(0.18);
  });
});

describe('unlockAudio', () => {
  it('creates the one shared context at the first pointer press or key press, and not after removal', async () => {
    vi.resetModules();
    const fresh = await import('./audioContext');
    const target = new EventTarget();
    const before = made;
    fresh.unlockAudio(target as unknown as Window)();
    target.dispatchEvent(new Event('keydown'));
    expect(made).toBe(before);
    const remove = fresh.unlockAudio(target as unknown as Window);
    target.dispatchEvent(new Event('pointerdown'));
    target.dispatchEvent(new Event('keydown'));
    expect(made).toBe(before + 1);
    expect(fresh.wakeAudio()?.state).toBe('running');
    remove();
  });

  it('makes the context shortly after it is installed on the desktop, so that a gesture only resumes it', async () => {
    vi.useFakeTimers();
    try {
      vi.resetModules();
      const fresh = await import('./audioContext');
      const target = new EventTarget();
      const before = made;
      fresh.unlockAudio(target as unknown as Window, true)();
      vi.advanceTimersByTime(fresh.EARLY_WAKE_MS);
      expect(made).toBe(before);
      // A browser would say in its console that it refused to start the context: it waits for a gesture.
      const inBrowser = fresh.unlockAudio(target as unknown as Window);
      vi.advanceTimersByTime(fresh.EARLY_WAKE_MS);
      expect(made).toBe(before);
      inBrowser();
      const remove = fresh.unlockAudio(target as unknown as Window, true);
      // Not while the first screen is still drawing: starting the output would hold the page up.
      vi.advanceTimersByTime(fresh.EARLY_WAKE_MS - 1);
      expect(made).toBe(before);
      vi.advanceTimersByTime(1);
      expect(made).toBe(before + 1);
      target.dispatchEvent(new Event('keydown'));
      expect(made).toBe(before + 1);
      remove();
    } finally {
      vi.useRealTimers();
    }
  });
});

describe('the resting audio context', () => {
  it('rests once nothing has played for a while, wakes for the next sound, and not for keys', async () => {
    vi.useFakeTimers();
    try {
      vi.resetModules();
      const audio = await import('./audioContext');
      const tones = await import('./tones');
      const target = new EventTarget();
      const remove = audio.unlockAudio(target as unknown as Window, true);
      vi.advanceTimersByTime(audio.EARLY_WAKE_MS);
      await vi.advanceTimersByTimeAsync(0);
      const context = audio.wakeAudio();
      expect(context?.state).toBe('running');

      // Nothing plays: the context rests, and keys and clicks leave it resting.
      await vi.advanceTimersByTimeAsync(audio.REST_AFTER_MS);
      expect(context?.state).toBe('suspended');
      target.dispatchEvent(new Event('keydown'));
      target.dispatchEvent(new Event('pointerdown'));
      expect(context?.state).toBe('suspended');
      expect(vi.getTimerCount()).toBe(0);

      // A chime (three beeps, the last ending after 0.9 s) wakes it and holds it until its end.
      tones.playTone('chime');
      expect(context?.state).toBe('running');
      vi.advanceTimersByTime(850 + audio.REST_AFTER_MS);
      expect(context?.state).toBe('running');
      vi.advanceTimersByTime(100);
      expect(context?.state).toBe('suspended');

      // A sound that lasts (a media voice) holds it for as long as it plays.
      const release = audio.holdAudio();
      audio.wakeAudio();
      vi.advanceTimersByTime(3 * audio.REST_AFTER_MS);
      expect(context?.state).toBe('running');
      release();
      release();
      vi.advanceTimersByTime(audio.REST_AFTER_MS);
      expect(context?.state).toBe('suspended');
      remove();
    } finally {
      vi.useRealTimers();
    }
  });
});
