import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { mediaBaseUrl, type MediaCue } from '../session/sessionDataMedia';
import { createMediaVoice } from './mediaVoice';

/** An audio parameter that records the calls made on it. */
class FakeParam {
  value = 0;
  readonly calls: [string, ...number[]][] = [];
  cancelScheduledValues(time: number) {
    this.calls.push(['cancel', time]);
  }
  setValueAtTime(value: number, time: number) {
    this.calls.push(['set', value, time]);
  }
  linearRampToValueAtTime(value: number, time: number) {
    this.calls.push(['linear', value, time]);
  }
}

class FakeNode {
  disconnected = false;
  connect<T>(next: T): T {
    return next;
  }
  disconnect() {
    this.disconnected = true;
  }
}

class FakeGain extends FakeNode {
  readonly gain = new FakeParam();
}

/** The window makes one context; the tests reach it here. */
const contexts: FakeAudioContext[] = [];
class FakeAudioContext {
  state = 'running';
  currentTime = 4;
  readonly destination = new FakeNode();
  readonly nodes: FakeNode[] = [];
  element: HTMLMediaElement | undefined;
  constructor() {
    contexts.push(this);
  }
  resume() {
    return Promise.resolve();
  }
  createMediaElementSource(element: HTMLMediaElement) {
    this.element = element;
    const source = new FakeNode();
    this.nodes.push(source);
    return source;
  }
  createGain() {
    const gain = new FakeGain();
    this.nodes.push(gain);
    return gain;
  }
}

const cue: MediaCue = {
  type: 'music',
  url: `${mediaBaseUrl}05-market-morning.mp3`,
  key: 'vh-track-05',
  tag: 'score',
  volume: 50,
  loop: true,
  fadein: 0,
  fadeout: 0,
  finish: 5000,
};

beforeAll(() => {
  vi.stubGlobal('AudioContext', FakeAudioContext);
  // The simulated page has no media playback; these stand in for the platform's.
  vi.spyOn(HTMLMediaElement.prototype, 'pause').mockImplementation(() => undefined);
  vi.spyOn(HTMLMediaElement.prototype, 'load').mockImplementation(() => undefined);
});
afterAll(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

let ended: ReturnType<typeof vi.fn<() => void>>;
let failed: ReturnType<typeof vi.fn<(error?: unknown) => void>>;
beforeEach(() => {
  ended = vi.fn<() => void>();
  failed = vi.fn<(error?: unknown) => void>();
});

function ofWindow(): FakeAudioContext {
  const [context] = contexts;
  if (context === undefined) throw new Error('No audio context was made.');
  return context;
}

/** The gain node of the voice made last; the window's one context keeps the nodes of every voice. */
const lastGain = () => ofWindow().nodes.at(-1) as FakeGain;

function element(): HTMLMediaElement {
  const { element } = ofWindow();
  if (element === undefined) throw new Error('No element was routed into the audio context.');
  return element;
}

function playedTo(seconds: number): void {
  Object.defineProperty(element(), 'currentTime', { value: seconds, configurable: true });
  element().dispatchEvent(new Event('timeupdate'));
}

describe('createMediaVoice', () => {
  it('loads the file anonymously, looping as the cue says, with the gain at 0', () => {
    createMediaVoice(cue, ended, failed);
    expect(element().src).toBe(cue.url);
    expect(element().crossOrigin).toBe('anonymous');
    expect(element().preload).toBe('auto');
    expect(element().loop).toBe(true);
    expect(lastGain().gain.value).toBe(0);
  });

  it('ends at the finish time even when the file is longer, and reports errors', () => {
    createMediaVoice(cue, ended, failed);
    playedTo(4.9);
    expect(ended).not.toHaveBeenCalled();
    playedTo(5);
    expect(ended).toHaveBeenCalledTimes(1);
    element().dispatchEvent(new Event('error'));
    expect(failed).toHaveBeenCalledTimes(1);
  });

  it('plays to the end when the cue has no finish time', () => {
    createMediaVoice({ ...cue, finish: 0 }, ended, failed);
    playedTo(600);
    expect(ended).not.toHaveBeenCalled();
    element().dispatchEvent(new Event('ended'));
    expect(ended).toHaveBeenCalledTimes(1);
  });

  it('holds the gain where it is before a ramp, and sets it at once without one', () => {
    const voice = createMediaVoice(cue, ended, failed);
    const gain = lastGain().gain;
    voice.gain(0.5, 2000);
    voice.gain(0.25, 0);
    expect(gain.calls).toEqual([
      ['cancel', 4],
      ['set', 0, 4],
      ['linear', 0.5, 6],
      ['cancel', 4],
      ['set', 0, 4],
      ['set', 0.25, 4],
    ]);
  });

  it('fails to start when the platform refuses to play', async () => {
    const refusal = new DOMException('No gesture yet.', 'NotAllowedError');
    const play = vi.spyOn(HTMLMediaElement.prototype, 'play').mockRejectedValue(refusal);
    const voice = createMediaVoice(cue, ended, failed);
    await expect(voice.start()).rejects.toBe(refusal);
    play.mockRestore();
  });

  it('drops its handlers and frees the element and both nodes when disposed', () => {
    const voice = createMediaVoice(cue, ended, failed);
    voice.dispose();
    expect(element().hasAttribute('src')).toBe(false);
    expect(
      ofWindow()
        .nodes.slice(-2)
        .map((node) => node.disconnected),
    ).toEqual([true, true]);
    playedTo(10);
    element().dispatchEvent(new Event('ended'));
    element().dispatchEvent(new Event('error'));
    expect(ended).not.toHaveBeenCalled();
    expect(failed).not.toHaveBeenCalled();
  });
});
