import type { Character, MediaPrefs } from './beings';
import type { JsonObject } from '../json';

/** The game's 25 soundtrack titles; file names are "<two digits>-<slug>.mp3". */
export const trackTitles = [
  'Varnholt Square',
  'Whispering Pines',
  'Glimmer Depths',
  'The Road North',
  'Market Morning',
  'Temple Bells',
  'Goblin Drums',
  'Candlelit Tavern',
  'Stormfront',
  'Harbour Fog',
  'The Long Night',
  'Ember and Ash',
  'Frostbound',
  'Riverlight',
  'Old Kings',
  'The Last Stand',
  'Wild Hunt',
  'Moonlit Glade',
  'Iron Halls',
  'Sand and Sun',
  'The Sunken Bell',
  'Skyward',
  'Lanterns',
  'Homecoming',
  'Dawn Again',
] as const;

export const alertNames = ['level', 'fade', 'lowhp', 'hit'] as const;
export type AlertName = (typeof alertNames)[number];

function twoDigits(track: number): string {
  return String(track).padStart(2, '0');
}

export function trackFile(track: number): string {
  const title = trackTitles[track - 1] ?? 'untitled';
  const slug = title
    .toLowerCase()
    .replace(/[^a-z0-9]+/g, '-')
    .replace(/^-|-$/g, '');
  return `${twoDigits(track)}-${slug}.mp3`;
}

export function mediaSettings(prefs: MediaPrefs): JsonObject {
  return {
    tracks: [...trackTitles],
    music: prefs.music,
    musicVolume: prefs.musicVolume,
    sounds: prefs.sounds,
    soundVolume: prefs.soundVolume,
    alerts: { ...prefs.alerts },
  };
}

/** A looping score cue, or a one-off preview of a track. */
export function musicCue(base: string, track: number, volume: number, preview: boolean): JsonObject {
  return {
    type: 'music',
    url: base,
    name: trackFile(track),
    key: `${preview ? 'vh-preview-' : 'vh-track-'}${twoDigits(track)}`,
    tag: preview ? 'preview' : 'score',
    volume,
    loops: preview ? 1 : -1,
    fadein: preview ? 0 : 2000,
    fadeout: 2000,
    finish: preview ? 30000 : 0,
  };
}

export function soundCue(base: string, alert: AlertName, volume: number, preview: boolean): JsonObject {
  return {
    type: 'sound',
    url: base,
    name: `${alert}.wav`,
    key: `vh-${alert}`,
    tag: preview ? 'preview' : alert,
    volume,
  };
}

export function musicStop(): JsonObject {
  return { type: 'music', tag: 'score', replacing: false, fadeout: 1000 };
}

/** Whether the character's settings let this alert sound. */
export function alertWanted(character: Character, alert: AlertName): boolean {
  return character.media.sounds && character.media.alerts[alert];
}
