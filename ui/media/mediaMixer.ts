/**
 * The main window's mixer for the game's music and sounds. Three channels each hold at most one playing and
 * one pending (started, not yet playing) voice: "sound" for every sound cue, "preview" for track samples,
 * "music" for the soundtrack. Replaced voices fade out and are freed after their fade, so elements never
 * pile up. Music that fails is retried on a later gesture; a sound that fails becomes its alert tone.
 */
import type { GameSession } from '../session/gameSession';
import { cueMatches, type MediaCue, type MediaStop, type MediaType } from '../session/sessionDataMedia';
import { createMediaVoice, type MakeVoice, type MediaVoice } from './mediaVoice';
import { playTone } from './tones';

export type Channel = 'sound' | 'preview' | 'music';

/** A voice on a channel, or fading out after it left its channel. */
export interface VoiceEntry {
  cue: MediaCue;
  /** True once the voice is playing. */
  ready: boolean;
  readonly voice: MediaVoice;
  /** While fading out: the disposal after the fade. */
  timer?: ReturnType<typeof setTimeout>;
}

/** What the mixer follows of a game session. */
export type MediaSession = Pick<GameSession, 'data' | 'onData' | 'onGmcp'>;

/** Plays something in place of a sound cue whose file cannot play; `volume` is 0 to 100. */
export type MediaFallback = (cue: MediaCue, volume: number) => void;

/** Ramps in milliseconds. */
const enum Ramp {
  Master = 100,
  SameTrack = 150,
  Remix = 300,
}

/** The fade of the music when the game reports it switched off. */
const MUSIC_OFF_FADE_MS = 300;

/** How long a "replacing" music stop waits for the music that replaces it. */
const REPLACING_WAIT_MS = 8000;
/** A music file that failed is not tried again before this has passed. */
const MUSIC_RETRY_MS = 30_000;
/** The share of music and previews left while a sound plays. */
const SOUND_DUCK = 0.45;

const alertTones: Readonly<Record<string, string>> = {
  'vh-lowhp': 'urgent',
  'vh-level': 'chime',
  'vh-fade': 'ding',
  'vh-hit': 'hit',
};

/** The default fallback: a game alert's own tone; other sounds play nothing. */
export const alertToneFallback: MediaFallback = (cue, volume) => {
  const tone = alertTones[cue.key];
  if (tone !== undefined) playTone(tone, volume);
};

function channelOf(cue: MediaCue): Channel {
  if (cue.type === 'sound') return 'sound';
  return cue.tag === 'preview' ? 'preview' : 'music';
}

/** The platform refused to play because no user gesture has happened yet. */
const isAutoplayRefusal = (error: unknown) =>
  typeof error === 'object' && error !== null && 'name' in error && error.name === 'NotAllowedError';

export class MediaMixer {
  private readonly playing = new Map<Channel, VoiceEntry>();
  private readonly pending = new Map<Channel, VoiceEntry>();
  private readonly retiring = new Set<VoiceEntry>();
  private master = 1;
  /** The last cue asked for on the "music" channel, played again by `unlock` after a failure. */
  private wanted: MediaCue | undefined;
  private waitingStop: ReturnType<typeof setTimeout> | undefined;
  private disposed = false;
  /** Time (ms since the epoch) before which `wanted` is not retried. */
  private retryAfter = 0;

  constructor(
    private readonly make: MakeVoice = createMediaVoice,
    private readonly fallback: MediaFallback = alertToneFallback,
  ) {}

  /** Sets the master volume, 0 to 100; at 0 even fading voices fall silent at once. */
  volume(volume: number): void {
    this.master = Number.isFinite(volume) ? Math.min(1, Math.max(0, volume / 100)) : 1;
    this.mix(Ramp.Master);
    if (this.master === 0) for (const entry of this.retiring) entry.voice.gain(0, 0);
  }

  /** Sets the entry's gain from its cue, the master volume and the ducking of the channels above it. */
  adjust(channel: Channel, entry: VoiceEntry, ramp: number): void {
    const duck =
      channel === 'music' && this.playing.has('preview')
        ? 0
        : channel !== 'sound' && this.playing.has('sound')
          ? SOUND_DUCK
          : 1;
    entry.voice.gain((entry.cue.volume / 100) * this.master * duck, ramp);
  }

  mix(ramp: number): void {
    for (const [channel, entry] of this.playing) this.adjust(channel, entry, ramp);
  }

  /** Fades the entry out over `fade` ms and frees it; at once when it is not playing or there is no fade. */
  retire(entry: VoiceEntry, fade: number): void {
    if (fade <= 0 || !entry.ready) {
      entry.voice.dispose();
      return;
    }
    this.retiring.add(entry);
    entry.voice.gain(0, fade);
    entry.timer = setTimeout(() => {
      this.retiring.delete(entry);
      entry.voice.dispose();
    }, fade);
  }

  play(cue: MediaCue): void {
    if (this.disposed) return;
    const channel = channelOf(cue);
    if (cue.type === 'music') this.cancelWaitingStop();
    if (channel === 'music') this.wanted = cue;
    const pending = this.pending.get(channel);
    if (channel === 'music' && pending?.cue.key === cue.key) {
      pending.cue = cue;
      return;
    }
    if (pending !== undefined) {
      this.pending.delete(channel);
      pending.voice.dispose();
    }
    const playing = this.playing.get(channel);
    // The same track only changes its volume; it does not start again.
    if (channel === 'music' && playing?.cue.key === cue.key) {
      playing.cue = cue;
      this.adjust(channel, playing, Ramp.SameTrack);
      return;
    }
    if (cue.type === 'sound' && this.master === 0) return;

    let voice: MediaVoice;
    try {
      voice = this.make(
        cue,
        () => this.finished(channel, entry),
        (error) => this.finished(channel, entry, error ?? new Error('The file could not play.')),
      );
    } catch {
      if (cue.type === 'sound') this.fallback(cue, cue.volume * this.master);
      return;
    }
    const entry: VoiceEntry = { cue, ready: false, voice };
    this.pending.set(channel, entry);
    voice.start().then(
      () => this.started(channel, entry),
      (error: unknown) => this.finished(channel, entry, error),
    );
  }

  /** A gesture happened: music that could not play is tried again, unless it failed only just now. */
  unlock(): void {
    const wanted = this.wanted;
    if (wanted === undefined || Date.now() < this.retryAfter || this.pending.has('music')) return;
    if (this.playing.get('music')?.cue.key === wanted.key) return;
    this.play(wanted);
  }

  stop(stop: MediaStop): void {
    if (stop.type === 'music') {
      this.cancelWaitingStop();
      // Music that replaces this one usually follows at once; it takes over without a gap.
      if (stop.replacing) {
        this.waitingStop = setTimeout(() => {
          this.waitingStop = undefined;
          this.stop({ ...stop, replacing: false });
        }, REPLACING_WAIT_MS);
        return;
      }
    }
    let matching = stop;
    if (this.wanted !== undefined && cueMatches(stop, this.wanted)) {
      this.wanted = undefined;
      if (stop.key) {
        const tag = stop.tag === 'preview' ? 'preview' : 'score';
        matching = { type: stop.type, tag, replacing: false, fadeout: stop.fadeout };
      }
    }
    let stopped = false;
    for (const entries of [this.pending, this.playing]) {
      for (const [channel, entry] of entries) {
        if (!cueMatches(matching, entry.cue)) continue;
        entries.delete(channel);
        this.retire(entry, matching.fadeout);
        stopped = true;
      }
    }
    if (matching.fadeout === 0) {
      for (const entry of this.retiring) if (cueMatches(matching, entry.cue)) this.dropRetiring(entry);
    }
    if (stopped) this.mix(Ramp.Remix);
  }

  /**
   * Plays the session's music or sounds while it is connected and its game setting allows; stops them
   * when it disconnects or the setting is switched off. Returns the removal, which stops them at once.
   */
  follow(session: MediaSession, kind: MediaType): () => void {
    const setting = () => {
      const settings = session.data.mediaSettings;
      return kind === 'music' ? settings?.music : settings?.sounds;
    };
    const connected = () => session.data.state === 'connected';
    let current = setting();
    const { soundtrack } = session.data;
    if (kind === 'music' && connected() && current !== false && soundtrack !== undefined) {
      this.play(soundtrack);
    }
    // The session hands on media packages only after checking them, so their data is a cue or a stop.
    const offGmcp = session.onGmcp((pkg, data) => {
      if (!connected()) return;
      if (pkg === 'Client.Media.Play' && (data as MediaCue).type === kind) this.play(data as MediaCue);
      if (pkg === 'Client.Media.Stop' && (data as MediaStop).type === kind) this.stop(data as MediaStop);
    });
    const offData = session.onData(() => {
      const was = current;
      current = setting();
      if (!connected()) this.stopAll(kind, 0);
      else if (was === true && current === false)
        this.stopAll(kind, kind === 'music' ? MUSIC_OFF_FADE_MS : 0);
    });
    return () => {
      offGmcp();
      offData();
      this.stopAll(kind, 0);
    };
  }

  close(): void {
    this.disposed = true;
    this.cancelWaitingStop();
    for (const entries of [this.pending, this.playing]) {
      for (const entry of entries.values()) entry.voice.dispose();
      entries.clear();
    }
    for (const entry of this.retiring) this.dropRetiring(entry);
    this.wanted = undefined;
  }

  private stopAll(type: MediaType, fadeout: number): void {
    this.stop({ type, replacing: false, fadeout });
  }

  private started(channel: Channel, entry: VoiceEntry): void {
    if (this.pending.get(channel) !== entry) return;
    this.pending.delete(channel);
    const previous = this.playing.get(channel);
    this.playing.set(channel, entry);
    entry.ready = true;
    if (previous !== undefined) this.retire(previous, channel === 'sound' ? 0 : entry.cue.fadeout);
    if (channel === 'music') {
      const preview = this.playing.get('preview');
      if (preview !== undefined) {
        this.playing.delete('preview');
        this.retire(preview, preview.cue.fadeout);
      }
    } else {
      this.mix(Ramp.Master);
    }
    this.adjust(channel, entry, entry.cue.fadein);
  }

  /** The voice ended, or failed when `error` is given; only its channel's current voices count. */
  private finished(channel: Channel, entry: VoiceEntry, error?: unknown): void {
    if (this.pending.get(channel) === entry) this.pending.delete(channel);
    else if (this.playing.get(channel) === entry) this.playing.delete(channel);
    else return;
    entry.voice.dispose();
    this.mix(Ramp.Remix);
    if (error === undefined) return;
    if (channel === 'music') this.retryAfter = isAutoplayRefusal(error) ? 0 : Date.now() + MUSIC_RETRY_MS;
    if (entry.cue.type === 'sound') this.fallback(entry.cue, entry.cue.volume * this.master);
  }

  private dropRetiring(entry: VoiceEntry): void {
    clearTimeout(entry.timer);
    this.retiring.delete(entry);
    entry.voice.dispose();
  }

  private cancelWaitingStop(): void {
    clearTimeout(this.waitingStop);
    this.waitingStop = undefined;
  }
}
