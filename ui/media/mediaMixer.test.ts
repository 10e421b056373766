// @vitest-environment node
import { afterEach, beforeEach, describe, expect, it, vi, type Mock } from 'vitest';
import { Listeners } from '../common/listeners';
import type { SessionData } from '../session/sessionData';
import { mediaBaseUrl, type MediaCue, type MediaSettings, type MediaStop } from '../session/sessionDataMedia';
import { alertToneFallback, MediaMixer, type MediaFallback, type MediaSession } from './mediaMixer';
import type { MediaVoice } from './mediaVoice';
import { playTone } from './tones';

vi.mock('./tones', () => ({ playTone: vi.fn() }));

/** A voice that records what the mixer asks of it; the test decides when it starts, ends or fails. */
class FakeVoice implements MediaVoice {
  readonly gains: [number, number][] = [];
  disposed = false;
  private settle: { resolve: () => void; reject: (error: unknown) => void } | undefined;
  constructor(
    readonly cue: MediaCue,
    readonly end: () => void,
    readonly fail: (error?: unknown) => void,
  ) {}
  start(): Promise<void> {
    return new Promise((resolve, reject) => (this.settle = { resolve, reject }));
  }
  async begin(): Promise<void> {
    this.settle?.resolve();
    await Promise.resolve();
  }
  async refuse(error: unknown): Promise<void> {
    this.settle?.reject(error);
    await Promise.resolve();
  }
  gain(level: number, ramp: number): void {
    this.gains.push([Math.round(level * 1000) / 1000, ramp]);
  }
  get level(): number | undefined {
    return this.gains.at(-1)?.[0];
  }
  dispose(): void {
    this.disposed = true;
  }
}

const music = (track: string, extra: Partial<MediaCue> = {}): MediaCue => ({
  type: 'music',
  url: `${mediaBaseUrl}${track}-song.mp3`,
  key: `vh-track-${track}`,
  tag: 'score',
  volume: 80,
  loop: true,
  fadein: 2000,
  fadeout: 1000,
  finish: 0,
  ...extra,
});
const preview = (track: string) =>
  music(track, { key: `vh-preview-${track}`, tag: 'preview', loop: false, fadein: 0, fadeout: 500 });
const sound = (alert: string, volume = 100): MediaCue => ({
  type: 'sound',
  url: `${mediaBaseUrl}${alert}.wav`,
  key: `vh-${alert}`,
  tag: alert,
  volume,
  loop: false,
  fadein: 0,
  fadeout: 0,
  finish: 0,
});
const stop = (fields: Partial<MediaStop> = {}): MediaStop => ({
  type: 'music',
  replacing: false,
  fadeout: 0,
  ...fields,
});

let voices: FakeVoice[];
let fallback: Mock<MediaFallback>;
let mixer: MediaMixer;
const voiceOf = (key: string) => voices.filter((voice) => voice.cue.key === key).at(-1);

beforeEach(() => {
  vi.useFakeTimers();
  voices = [];
  fallback = vi.fn<MediaFallback>();
  mixer = new MediaMixer((cue, end, fail) => {
    const voice = new FakeVoice(cue, end, fail);
    voices.push(voice);
    return voice;
  }, fallback);
});

afterEach(() => {
  mixer.close();
  vi.useRealTimers();
});

async function playing(cue: MediaCue): Promise<FakeVoice> {
  mixer.play(cue);
  const voice = voices.at(-1) as FakeVoice;
  await voice.begin();
  return voice;
}

describe('MediaMixer channels', () => {
  it('fades a new track in and the old one out, and disposes the old one after its fade', async () => {
    const first = await playing(music('01'));
    expect(first.gains).toEqual([[0.8, 2000]]);
    const second = await playing(music('02', { fadeout: 1500 }));
    expect(first.gains.at(-1)).toEqual([0, 1500]);
    expect(second.gains).toEqual([[0.8, 2000]]);
    vi.advanceTimersByTime(1499);
    expect(first.disposed).toBe(false);
    vi.advanceTimersByTime(1);
    expect(first.disposed).toBe(true);
  });

  it('only changes the volume of the track already playing, and does not restart it', async () => {
    const first = await playing(music('03'));
    mixer.play(music('03', { volume: 40 }));
    expect(voices).toHaveLength(1);
    expect(first.gains.at(-1)).toEqual([0.4, 150]);
  });

  it('keeps one pending voice: a pending track of the same key takes the new cue, another is dropped', async () => {
    mixer.play(music('04'));
    mixer.play(music('04', { volume: 20 }));
    expect(voices).toHaveLength(1);
    await voices[0]?.begin();
    expect(voices[0]?.level).toBe(0.2);
    mixer.play(music('05'));
    mixer.play(music('06'));
    expect(voiceOf('vh-track-05')?.disposed).toBe(true);
    await voiceOf('vh-track-05')?.begin();
    expect(voiceOf('vh-track-04')?.disposed).toBe(false);
  });

  it('replaces a playing sound at once', async () => {
    const hit = await playing(sound('hit'));
    await playing(sound('level'));
    expect(hit.disposed).toBe(true);
  });

  it('silences the score while a preview plays and brings it back when the preview ends', async () => {
    const score = await playing(music('07'));
    const sample = await playing(preview('08'));
    expect(score.level).toBe(0);
    expect(sample.level).toBe(0.8);
    sample.end();
    expect(sample.disposed).toBe(true);
    expect(score.gains.at(-1)).toEqual([0.8, 300]);
  });

  it('lowers music and preview to 45 % while a sound plays', async () => {
    const score = await playing(music('09'));
    const sample = await playing(preview('10'));
    const hit = await playing(sound('hit', 50));
    expect([score.level, sample.level, hit.level]).toEqual([0, 0.36, 0.5]);
    hit.end();
    expect([score.level, sample.level]).toEqual([0, 0.8]);
  });

  it('ends a preview when a new score starts', async () => {
    const sample = await playing(preview('11'));
    await playing(music('12'));
    expect(sample.gains.at(-1)).toEqual([0, 500]);
  });

  it('applies the master volume with a ramp and mutes fading voices at 0', async () => {
    const old = await playing(music('13'));
    const score = await playing(music('14'));
    mixer.volume(50);
    expect(score.gains.at(-1)).toEqual([0.4, 100]);
    mixer.volume(0);
    expect(old.gains.at(-1)).toEqual([0, 0]);
    mixer.play(sound('hit'));
    expect(voiceOf('vh-hit')).toBeUndefined();
    mixer.volume(Number.NaN);
    expect(score.gains.at(-1)).toEqual([0.8, 100]);
  });
});

describe('MediaMixer failures', () => {
  it('retries music refused without a gesture at the next gesture', async () => {
    mixer.play(music('15'));
    await voices[0]?.refuse(new DOMException('No gesture yet.', 'NotAllowedError'));
    expect(voices[0]?.disposed).toBe(true);
    mixer.unlock();
    expect(voices).toHaveLength(2);
    await voices[1]?.begin();
    mixer.unlock();
    expect(voices).toHaveLength(2);
  });

  it('retries a music file that failed only after 30 s', async () => {
    mixer.play(music('16'));
    voices[0]?.fail(new Error('decode'));
    mixer.unlock();
    expect(voices).toHaveLength(1);
    vi.advanceTimersByTime(30_000);
    mixer.unlock();
    expect(voices).toHaveLength(2);
  });

  it('plays the alert tone in place of a sound that fails, at cue volume times master', async () => {
    mixer.volume(50);
    mixer.play(sound('lowhp', 80));
    await voices[0]?.refuse(new Error('missing'));
    expect(fallback).toHaveBeenCalledWith(expect.objectContaining({ key: 'vh-lowhp' }), 40);
  });

  it.each([
    ['lowhp', 'urgent'],
    ['level', 'chime'],
    ['fade', 'ding'],
    ['hit', 'hit'],
  ])('falls back from the %s sound to the tone %s, and from other sounds to nothing', (alert, tone) => {
    vi.mocked(playTone).mockClear();
    alertToneFallback(sound(alert), 30);
    alertToneFallback({ ...sound(alert), key: 'vh-other' }, 30);
    expect(vi.mocked(playTone).mock.calls).toEqual([[tone, 30]]);
  });

  it('plays the fallback when a sound voice cannot even be made', () => {
    const broken = new MediaMixer(() => {
      throw new Error('no audio');
    }, fallback);
    broken.play(sound('level'));
    broken.play(music('17'));
    expect(fallback).toHaveBeenCalledTimes(1);
  });

  it('ignores the end of a voice that was already replaced', async () => {
    const first = await playing(sound('hit'));
    const second = await playing(sound('fade'));
    first.fail(new Error('late'));
    expect(fallback).not.toHaveBeenCalled();
    expect(second.disposed).toBe(false);
  });
});

describe('MediaMixer stops', () => {
  it('delays a replacing stop by 8 s so that the next track takes over without a gap', async () => {
    const first = await playing(music('18'));
    mixer.stop(stop({ tag: 'score', replacing: true, fadeout: 1000 }));
    vi.advanceTimersByTime(5000);
    expect(first.gains).toHaveLength(1);
    await playing(music('19'));
    vi.advanceTimersByTime(10_000);
    expect(voiceOf('vh-track-19')?.disposed).toBe(false);
  });

  it('stops the music 8 s after a replacing stop when nothing replaces it', async () => {
    const first = await playing(music('20'));
    mixer.stop(stop({ tag: 'score', replacing: true, fadeout: 1000 }));
    vi.advanceTimersByTime(7999);
    expect(first.gains).toHaveLength(1);
    vi.advanceTimersByTime(1);
    expect(first.gains.at(-1)).toEqual([0, 1000]);
    vi.advanceTimersByTime(1000);
    expect(first.disposed).toBe(true);
    mixer.unlock();
    expect(voices).toHaveLength(1);
  });

  it.each([
    ['empty key and tag', stop({ key: '', tag: '' }), true],
    ['its key', stop({ key: 'vh-track-21' }), true],
    ['another key', stop({ key: 'vh-track-22' }), false],
    ['the sound type', stop({ type: 'sound' }), false],
  ])('a stop with %s matches the playing score: %s', async (_, request, matches) => {
    const score = await playing(music('21'));
    mixer.stop(request);
    expect(score.disposed).toBe(matches);
  });

  it('widens a stop of the wanted track to every score cue', async () => {
    const score = await playing(music('22'));
    mixer.play(music('23'));
    mixer.stop(stop({ key: 'vh-track-23' }));
    expect(score.disposed).toBe(true);
    expect(voiceOf('vh-track-23')?.disposed).toBe(true);
  });

  it('disposes matching fading voices at once on a stop without fade', async () => {
    const old = await playing(music('24'));
    await playing(music('25'));
    mixer.stop(stop());
    expect(old.disposed).toBe(true);
  });

  it('disposes everything on close and plays nothing after', async () => {
    const old = await playing(music('01'));
    const score = await playing(music('02'));
    mixer.play(sound('hit'));
    mixer.close();
    expect([old, score, voiceOf('vh-hit')].every((voice) => voice?.disposed)).toBe(true);
    mixer.play(music('03'));
    expect(voiceOf('vh-track-03')).toBeUndefined();
  });
});

describe('MediaMixer.follow', () => {
  const alerts = { level: true, fade: true, lowhp: true, hit: true };
  const settings = (on: boolean): MediaSettings => ({
    music: on,
    musicVolume: 50,
    sounds: on,
    soundVolume: 50,
    alerts,
  });

  /** A session reduced to what the mixer follows: its data and its two kinds of news. */
  class FakeSession implements MediaSession {
    data = { state: 'connected', mediaSettings: settings(true) } as unknown as SessionData;
    private readonly dataListeners = new Listeners<[]>();
    private readonly gmcpListeners = new Listeners<[string, unknown]>();
    onData(listener: () => void) {
      return this.dataListeners.add(listener);
    }
    onGmcp(listener: (pkg: string, data: unknown) => void) {
      return this.gmcpListeners.add(listener);
    }
    change(patch: Partial<SessionData>) {
      this.data = { ...this.data, ...patch };
      this.dataListeners.emit();
    }
    receive(pkg: string, data: unknown) {
      this.gmcpListeners.emit(pkg, data);
    }
  }

  it('starts the soundtrack, plays cues of its kind only while connected, and fades out when switched off', async () => {
    const session = new FakeSession();
    session.change({ soundtrack: music('05') });
    const end = mixer.follow(session, 'music');
    await voices[0]?.begin();
    session.receive('Client.Media.Play', sound('hit'));
    expect(voices).toHaveLength(1);
    session.change({ mediaSettings: settings(false) });
    expect(voices[0]?.gains.at(-1)).toEqual([0, 300]);
    session.change({ mediaSettings: settings(true) });
    session.receive('Client.Media.Play', music('06'));
    await voiceOf('vh-track-06')?.begin();
    session.change({ state: 'closed' });
    expect(voiceOf('vh-track-06')?.disposed).toBe(true);
    session.receive('Client.Media.Play', music('07'));
    expect(voiceOf('vh-track-07')).toBeUndefined();
    end();
  });

  it('stops its kind at once when the follow ends, and hears nothing after', async () => {
    const session = new FakeSession();
    const end = mixer.follow(session, 'sound');
    session.receive('Client.Media.Play', sound('hit'));
    const hit = voices[0] as FakeVoice;
    await hit.begin();
    end();
    expect(hit.disposed).toBe(true);
    session.receive('Client.Media.Play', sound('fade'));
    expect(voices).toHaveLength(1);
  });
});
