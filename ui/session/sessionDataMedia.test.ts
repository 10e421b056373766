import { afterEach, describe, expect, it, vi } from 'vitest';
import endpoints from '../../app-context/endpoints.json';
import {
  cueMatches,
  mediaBaseUrl,
  parseMediaPlay,
  parseMediaSettings,
  parseMediaStop,
} from './sessionDataMedia';

const base = `https://${endpoints.mainWebSite}/assets/audio/varnholt-v1/`;
const alerts = { level: true, fade: false, lowhp: true, hit: false };
const settings = { music: true, musicVolume: 60, sounds: false, soundVolume: 0, alerts };
const tracks = Array.from({ length: 25 }, (_, index) => `Track ${index + 1}`);

const score = {
  type: 'music',
  url: base,
  name: '03-glimmer-depths.mp3',
  key: 'vh-track-03',
  tag: 'score',
  volume: 80,
  loops: -1,
  fadein: 2000,
  fadeout: 2000,
  finish: 0,
};
const sound = { type: 'sound', url: base, name: 'lowhp.wav', key: 'vh-lowhp', tag: 'lowhp', volume: 100 };

describe('parseMediaSettings', () => {
  it('keeps the settings, and the track names only when there are exactly 25 of them', () => {
    expect(mediaBaseUrl).toBe(base);
    expect(parseMediaSettings({ ...settings, extra: 1 })).toEqual(settings);
    expect(parseMediaSettings({ ...settings, tracks })).toEqual({ ...settings, tracks });
    expect(parseMediaSettings({ ...settings, tracks: tracks.slice(1) })).toEqual(settings);
    expect(parseMediaSettings({ ...settings, tracks: [...tracks.slice(1), ''] })).toEqual(settings);
  });

  it.each([
    ['a list', [settings]],
    ['alerts as a list', { ...settings, alerts: [true, true, true, true] }],
    ['a missing alert', { ...settings, alerts: { level: true, fade: true, lowhp: true } }],
    ['music as text', { ...settings, music: 'on' }],
    ['a volume above 100', { ...settings, musicVolume: 101 }],
    ['a negative volume', { ...settings, soundVolume: -1 }],
    ['an infinite volume', { ...settings, soundVolume: Infinity }],
  ])('ignores %s', (_, payload) => {
    expect(parseMediaSettings(payload)).toBeUndefined();
  });
});

describe('parseMediaPlay', () => {
  it('checks a score cue and completes its address', () => {
    expect(parseMediaPlay(score)).toEqual({
      type: 'music',
      url: `${base}03-glimmer-depths.mp3`,
      key: 'vh-track-03',
      tag: 'score',
      volume: 80,
      loop: true,
      fadein: 2000,
      fadeout: 2000,
      finish: 0,
    });
  });

  it('clamps the times, and loops only music that asks for it', () => {
    const preview = {
      ...score,
      key: 'vh-preview-03',
      tag: 'preview',
      loops: 1,
      fadein: -5,
      fadeout: 9000,
      finish: 400000,
    };
    expect(parseMediaPlay(preview)).toMatchObject({ loop: false, fadein: 0, fadeout: 8000, finish: 300000 });
    expect(parseMediaPlay({ ...sound, loops: -1, fadein: 'slow' })).toMatchObject({
      url: `${base}lowhp.wav`,
      loop: false,
      fadein: 0,
    });
    expect(parseMediaPlay({ ...sound, tag: 'preview' })).toMatchObject({ tag: 'preview' });
  });

  it.each([
    ['another site', { ...score, url: 'https://elsewhere.example/assets/audio/varnholt-v1/' }],
    ['a track numbered 26', { ...score, name: '26-extra.mp3', key: 'vh-track-26' }],
    ['a track numbered 00', { ...score, name: '00-extra.mp3', key: 'vh-track-00' }],
    ['a path in the name', { ...score, name: '03-../../x.mp3' }],
    ['capitals in the name', { ...score, name: '03-Glimmer.mp3' }],
    ['a name over 120 characters', { ...score, name: `03-${'a'.repeat(114)}.mp3` }],
    ['a key of another track', { ...score, key: 'vh-track-04' }],
    ['a preview key on a score', { ...score, key: 'vh-preview-03' }],
    ['an unknown music tag', { ...score, tag: 'ambient' }],
    ['a sound key that does not match its file', { ...sound, key: 'vh-hit' }],
    ['an unknown alert', { ...sound, name: 'boom.wav', key: 'vh-boom', tag: 'boom' }],
    ['a sound tagged as another alert', { ...sound, tag: 'hit' }],
    ['a volume above 100', { ...sound, volume: 150 }],
    ['no volume', { ...sound, volume: undefined }],
    ['an unknown type', { ...sound, type: 'voice' }],
    ['a list', [sound]],
  ])('ignores %s', (_, payload) => {
    expect(parseMediaPlay(payload)).toBeUndefined();
  });
});

describe('parseMediaStop and cueMatches', () => {
  it('reads a stop', () => {
    expect(parseMediaStop({ type: 'music', key: 'vh-track-03', replacing: true, fadeout: 500 })).toEqual({
      type: 'music',
      key: 'vh-track-03',
      replacing: true,
      fadeout: 500,
    });
    expect(parseMediaStop({ type: 'music', fadeaway: false, fadeout: 500, replacing: 'yes' })).toEqual({
      type: 'music',
      replacing: false,
      fadeout: 0,
    });
    expect(parseMediaStop({ type: 'sound', tag: 'hit', fadeout: 20000 })).toMatchObject({ fadeout: 8000 });
    expect(parseMediaStop({ type: 'sound', key: 3 })).toBeUndefined();
    expect(parseMediaStop({ type: 'all' })).toBeUndefined();
  });

  it('matches on type, and on key and tag where they are given and not empty', () => {
    const cue = parseMediaPlay(score);
    const matches = (stop: object) => {
      const checked = parseMediaStop(stop);
      if (cue === undefined || checked === undefined) throw new Error('The cue or the stop did not pass.');
      return cueMatches(checked, cue);
    };
    expect(matches({ type: 'music', key: '', tag: '' })).toBe(true);
    expect(matches({ type: 'music' })).toBe(true);
    expect(matches({ type: 'music', key: 'vh-track-03', tag: 'score' })).toBe(true);
    expect(matches({ type: 'music', key: 'vh-track-04' })).toBe(false);
    expect(matches({ type: 'music', tag: 'preview' })).toBe(false);
    expect(matches({ type: 'sound' })).toBe(false);
  });
});

describe('a build pointed at the local simulator', () => {
  afterEach(() => {
    vi.unstubAllEnvs();
    vi.resetModules();
  });

  it.each([
    ['the local audio folder', 'http://127.0.0.1:4401/assets/audio/varnholt-v1/', true],
    ['another host', 'http://audio.example:4401/assets/audio/varnholt-v1/', false],
    ['another folder', 'http://127.0.0.1:4401/assets/', false],
    ['a port out of range', 'http://127.0.0.1:70000/assets/audio/varnholt-v1/', false],
    ['https on the loopback', 'https://127.0.0.1:4401/assets/audio/varnholt-v1/', false],
  ])('takes %s only when it is a loopback address: %s', async (_, address, taken) => {
    vi.stubEnv('VITE_MEDIA_BASE', address);
    vi.resetModules();
    const loaded = await import('./sessionDataMedia');
    expect(loaded.mediaBaseUrl).toBe(taken ? address : base);
  });
});

describe('a build that takes the audio folder from the page shell', () => {
  afterEach(() => {
    document.head.querySelector('meta[name="varnholt-media"]')?.remove();
    vi.unstubAllEnvs();
    vi.resetModules();
  });

  it.each([
    ['served', 'http://127.0.0.1:38211/assets/audio/varnholt-v1/', true],
    ['served', 'http://audio.example:38211/assets/audio/varnholt-v1/', false],
    ['', 'http://127.0.0.1:38211/assets/audio/varnholt-v1/', false],
  ])('built with %j and served naming %s, takes it: %s', async (built, served, taken) => {
    const meta = document.createElement('meta');
    meta.name = 'varnholt-media';
    meta.content = served;
    document.head.append(meta);
    vi.stubEnv('VITE_MEDIA_BASE', built);
    vi.resetModules();
    const loaded = await import('./sessionDataMedia');
    expect(loaded.mediaBaseUrl).toBe(taken ? served : base);
  });
});
