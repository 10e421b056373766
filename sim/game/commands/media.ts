import type { Character } from '../beings';
import {
  alertNames,
  mediaSettings,
  musicCue,
  musicStop,
  soundCue,
  trackTitles,
  type AlertName,
} from '../media';
import type { PlayerSession } from '../session';
import { firstWord, type CommandDef } from './context';

function volumeOf(text: string): number | undefined {
  return /^\d{1,3}$/.test(text) && Number(text) <= 100 ? Number(text) : undefined;
}

function onOff(text: string): boolean | undefined {
  return text === 'on' ? true : text === 'off' ? false : undefined;
}

function settingsChanged(ch: Character, session: PlayerSession): void {
  if (session.options.media) session.gmcp('Varnholt.Media.Settings', mediaSettings(ch.media));
}

function isAlert(word: string): word is AlertName {
  return (alertNames as readonly string[]).includes(word);
}

export const mediaCommands: readonly CommandDef[] = [
  {
    name: 'music',
    summary: 'the soundtrack: music on|off, volume <n>, test <n>, list',
    run: ({ game, ch, session, args }) => {
      const [word, rest] = firstWord(args.toLowerCase());
      const media = ch.media;
      const toggle = onOff(word);
      if (toggle !== undefined) {
        ch.media = { ...media, music: toggle };
        session.print(`Music is now ${word}.\n`);
        settingsChanged(ch, session);
        if (!session.options.media) return;
        if (toggle) game.playZoneMusic(ch);
        else session.gmcp('Client.Media.Stop', musicStop());
        return;
      }
      if (word === 'volume') {
        const volume = volumeOf(rest);
        if (volume === undefined) return session.print('Music volume is a number from 0 to 100.\n');
        ch.media = { ...media, musicVolume: volume };
        session.print(`Music volume set to ${volume}.\n`);
        settingsChanged(ch, session);
        if (media.music) game.playZoneMusic(ch);
        return;
      }
      if (word === 'test') {
        const track = /^\d{1,2}$/.test(rest) ? Number(rest) : 0;
        if (track < 1 || track > trackTitles.length) return session.print('Choose a track from 1 to 25.\n');
        session.print(`Playing a sample of track ${track}, ${trackTitles[track - 1]}.\n`);
        if (session.options.media)
          session.gmcp('Client.Media.Play', musicCue(game.mediaBase, track, media.musicVolume, true));
        return;
      }
      if (word === 'list') {
        return session.print(
          trackTitles.map((title, i) => `${String(i + 1).padStart(2)}. ${title}\n`).join(''),
        );
      }
      session.print(
        `Music is ${media.music ? 'on' : 'off'} at volume ${media.musicVolume}. See 'help music'.\n`,
      );
    },
  },
  {
    name: 'sounds',
    summary: 'alert sounds: sounds on|off, volume <n>, <alert> on|off, test <alert>',
    run: ({ game, ch, session, args }) => {
      const [word, rest] = firstWord(args.toLowerCase());
      const media = ch.media;
      const toggle = onOff(word);
      if (toggle !== undefined) {
        ch.media = { ...media, sounds: toggle };
        session.print(`Sounds are now ${word}.\n`);
        return settingsChanged(ch, session);
      }
      if (word === 'volume') {
        const volume = volumeOf(rest);
        if (volume === undefined) return session.print('Sound volume is a number from 0 to 100.\n');
        ch.media = { ...media, soundVolume: volume };
        session.print(`Sound volume set to ${volume}.\n`);
        return settingsChanged(ch, session);
      }
      if (word === 'test') {
        if (!isAlert(rest)) return session.print(`Test which sound: ${alertNames.join(', ')}?\n`);
        session.print(`Playing the ${rest} sound.\n`);
        if (session.options.media)
          session.gmcp('Client.Media.Play', soundCue(game.mediaBase, rest, media.soundVolume, true));
        return;
      }
      if (isAlert(word)) {
        const alertToggle = onOff(rest);
        if (alertToggle === undefined)
          return session.print(`Say 'sounds ${word} on' or 'sounds ${word} off'.\n`);
        ch.media = { ...media, alerts: { ...media.alerts, [word]: alertToggle } };
        session.print(`The ${word} sound is now ${rest}.\n`);
        return settingsChanged(ch, session);
      }
      const alerts = alertNames.map((name) => `${name} ${media.alerts[name] ? 'on' : 'off'}`).join(', ');
      session.print(
        `Sounds are ${media.sounds ? 'on' : 'off'} at volume ${media.soundVolume}; ${alerts}. See 'help sounds'.\n`,
      );
    },
  },
];
