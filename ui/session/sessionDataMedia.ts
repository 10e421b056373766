/**
 * The game's music and sound messages as the session accepts them: its settings
 * ("Varnholt.Media.Settings"), cues to play ("Client.Media.Play") and to stop ("Client.Media.Stop").
 * A cue may only name a file under the game's own audio folder, in the game's own naming scheme, so a
 * message can never make the client fetch anything else. Whatever fails a check is ignored.
 */
import endpoints from '../../app-context/endpoints.json';
import { isJsonRecord } from '../common/jsonShape';
import { buildOrServedSetting } from '../common/servedSetting';

const MEDIA_FOLDER = '/assets/audio/varnholt-v1/';

/**
 * A test build may point the folder at a local simulator by building with VITE_MEDIA_BASE set to its
 * address (http://127.0.0.1:<port> and the folder). Only such a loopback address is taken, so a build
 * setting can never make the client fetch audio from a foreign host. A test build made with
 * VITE_MEDIA_BASE=served takes the folder from the page shell ("media").
 */
function localMediaOverride(): string | undefined {
  // Absent outside a Vite build (benchmarks run the modules directly).
  const configured = buildOrServedSetting(import.meta.env?.VITE_MEDIA_BASE, 'media');
  const local = /^http:\/\/127\.0\.0\.1:([1-9]\d{0,4})(\/.*)$/.exec(String(configured));
  return local && Number(local[1]) <= 65535 && local[2] === MEDIA_FOLDER ? String(configured) : undefined;
}

/** Every cue names exactly this folder; the file name is appended to it. */
export const mediaBaseUrl = localMediaOverride() ?? `https://${endpoints.mainWebSite}${MEDIA_FOLDER}`;

/** The game's four sound alerts, in the order the settings show them. */
export const alertNames = ['level', 'fade', 'lowhp', 'hit'] as const;
export type AlertName = (typeof alertNames)[number];

/** The game's own music and sound settings. */
export interface MediaSettings {
  /** The 25 soundtrack titles, when the game gave them. */
  readonly tracks?: readonly string[];
  readonly music: boolean;
  /** 0 to 100. */
  readonly musicVolume: number;
  readonly sounds: boolean;
  /** 0 to 100. */
  readonly soundVolume: number;
  readonly alerts: Readonly<Record<AlertName, boolean>>;
}

export type MediaType = 'music' | 'sound';

/** One checked request to play a file. */
export interface MediaCue {
  readonly type: MediaType;
  /** `mediaBaseUrl` and the file name. */
  readonly url: string;
  readonly key: string;
  readonly tag: string;
  /** 0 to 100. */
  readonly volume: number;
  readonly loop: boolean;
  /** Milliseconds, 0 to 8,000. */
  readonly fadein: number;
  readonly fadeout: number;
  /** Milliseconds, 0 to 300,000; 0 plays to the end. */
  readonly finish: number;
}

/** One checked request to stop what matches it. */
export interface MediaStop {
  readonly type: MediaType;
  readonly key?: string;
  readonly tag?: string;
  readonly replacing: boolean;
  /** Milliseconds, 0 to 8,000. */
  readonly fadeout: number;
}

const TRACK_COUNT = 25;
const MAX_FADE_MS = 8000;
const MAX_FINISH_MS = 300_000;
const MUSIC_FILE = /^(0[1-9]|1[0-9]|2[0-5])-[a-z0-9]+(?:-[a-z0-9]+)*\.mp3$/;
const MAX_MUSIC_FILE = 120;

const isVolume = (value: unknown): value is number =>
  typeof value === 'number' && Number.isFinite(value) && value >= 0 && value <= 100;

/** A finite number limited to 0 … `max`; 0 for anything else. */
function milliseconds(value: unknown, max: number): number {
  return typeof value === 'number' && Number.isFinite(value) ? Math.min(max, Math.max(0, value)) : 0;
}

function isAlertName(value: string): value is AlertName {
  return (alertNames as readonly string[]).includes(value);
}

function isTrackList(value: unknown): value is string[] {
  return (
    Array.isArray(value) &&
    value.length === TRACK_COUNT &&
    value.every((title) => typeof title === 'string' && title.length >= 1 && title.length <= 100)
  );
}

/** The game's settings, or undefined when any field is missing or of the wrong kind. */
export function parseMediaSettings(payload: unknown): MediaSettings | undefined {
  if (!isJsonRecord(payload) || !isJsonRecord(payload.alerts)) return undefined;
  const { music, musicVolume, sounds, soundVolume, alerts, tracks } = payload;
  if (typeof music !== 'boolean' || typeof sounds !== 'boolean') return undefined;
  if (!isVolume(musicVolume) || !isVolume(soundVolume)) return undefined;
  const checkedAlerts: Partial<Record<AlertName, boolean>> = {};
  for (const name of alertNames) {
    const on = alerts[name];
    if (typeof on !== 'boolean') return undefined;
    checkedAlerts[name] = on;
  }
  const settings = {
    music,
    musicVolume,
    sounds,
    soundVolume,
    alerts: checkedAlerts as Record<AlertName, boolean>,
  };
  return isTrackList(tracks) ? { tracks: [...tracks], ...settings } : settings;
}

function isMusicCue(name: string, key: string, tag: string): boolean {
  if (!MUSIC_FILE.test(name) || name.length > MAX_MUSIC_FILE) return false;
  if (tag !== 'score' && tag !== 'preview') return false;
  return key === `${tag === 'preview' ? 'vh-preview-' : 'vh-track-'}${name.slice(0, 2)}`;
}

function isSoundCue(name: string, key: string, tag: string): boolean {
  if (!name.endsWith('.wav')) return false;
  const alert = name.slice(0, -'.wav'.length);
  return isAlertName(alert) && key === `vh-${alert}` && (tag === alert || tag === 'preview');
}

/** A cue to play, or undefined when it names anything but one of the game's own files. */
export function parseMediaPlay(payload: unknown): MediaCue | undefined {
  if (!isJsonRecord(payload)) return undefined;
  const { type, url, name, key, tag, volume } = payload;
  if (type !== 'music' && type !== 'sound') return undefined;
  if (url !== mediaBaseUrl || !isVolume(volume)) return undefined;
  if (typeof name !== 'string' || typeof key !== 'string' || typeof tag !== 'string') return undefined;
  if (!(type === 'music' ? isMusicCue(name, key, tag) : isSoundCue(name, key, tag))) return undefined;
  return {
    type,
    url: mediaBaseUrl + name,
    key,
    tag,
    volume,
    loop: type === 'music' && payload.loops === -1,
    fadein: milliseconds(payload.fadein, MAX_FADE_MS),
    fadeout: milliseconds(payload.fadeout, MAX_FADE_MS),
    finish: milliseconds(payload.finish, MAX_FINISH_MS),
  };
}

/** A stop, or undefined when its type is unknown or its key or tag is not text. */
export function parseMediaStop(payload: unknown): MediaStop | undefined {
  if (!isJsonRecord(payload)) return undefined;
  const { type, key, tag } = payload;
  if (type !== 'music' && type !== 'sound') return undefined;
  if ((key !== undefined && typeof key !== 'string') || (tag !== undefined && typeof tag !== 'string'))
    return undefined;
  return {
    type,
    ...(key !== undefined && { key }),
    ...(tag !== undefined && { tag }),
    replacing: payload.replacing === true,
    fadeout: payload.fadeaway === false ? 0 : milliseconds(payload.fadeout, MAX_FADE_MS),
  };
}

/** Same type, and the stop's key and tag, where given and not empty, equal the cue's. */
export function cueMatches(stop: MediaStop, cue: MediaCue): boolean {
  if (stop.type !== cue.type) return false;
  if (stop.key && stop.key !== cue.key) return false;
  return !stop.tag || stop.tag === cue.tag;
}
