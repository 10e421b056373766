/**
 * Bards play combat harmonies: each song a bard knows can be started ("play '<song>'") and ended
 * ("end <song>"); every song being played costs a point of mana a round, and when the mana runs short every
 * song stops. Dying stops them too.
 */
import type { Character } from './beings';
import type { Game } from './game';
import type { JsonObject } from '../json';

/** The songs and the level from which a bard knows each. */
export const harmonies: readonly { readonly name: string; readonly level: number }[] = [
  { name: 'war march', level: 1 },
  { name: 'soothing air', level: 6 },
  { name: 'quickstep', level: 10 },
];

export const isBard = (ch: Character): boolean => ch.className === 'Bard';

const knownSongs = (ch: Character) =>
  harmonies.filter((song) => ch.isImmortal || ch.level >= song.level).map((song) => song.name);

/** The bard's songs for its status, each with whether it is being played. */
export function bardSongs(ch: Character): JsonObject[] {
  return knownSongs(ch).map((name) => ({ name, active: ch.songs.has(name) }));
}

/** "'war march'", "war march" or "war": the known song it names, if any. */
function songNamed(ch: Character, words: string): string | undefined {
  const wanted = words.trim().replace(/^'|'$/g, '').trim().toLowerCase();
  if (wanted === '') return undefined;
  const known = knownSongs(ch);
  return known.find((name) => name === wanted) ?? known.find((name) => name.startsWith(wanted));
}

export function play(game: Game, ch: Character, words: string): string {
  if (!isBard(ch)) return 'You have no songs to play.';
  const song = songNamed(ch, words);
  if (song === undefined) return 'You do not know that song.';
  if (ch.songs.has(song)) return `You are already playing ${song}.`;
  if (ch.mana < 1 && !ch.isImmortal) return 'You are too tired to play.';
  ch.songs.add(song);
  game.toRoom(ch.room, `${ch.name} begins to play ${song}.\n`, ch);
  game.sendStatus(ch);
  return `You begin to play ${song}.`;
}

export function endSong(game: Game, ch: Character, words: string): string {
  const song = songNamed(ch, words);
  if (song === undefined || !ch.songs.has(song)) return 'You are not playing that.';
  ch.songs.delete(song);
  game.sendStatus(ch);
  return `You stop playing ${song}.`;
}

/** A round passes: every bard pays for its songs, or falls silent when it cannot. */
export function payForSongs(game: Game): void {
  for (const ch of game.online) {
    if (ch.songs.size === 0 || ch.isImmortal) continue;
    if (ch.mana >= ch.songs.size) {
      ch.mana -= ch.songs.size;
      game.sendVitals(ch);
      continue;
    }
    ch.songs.clear();
    ch.session?.print('You are too tired to keep playing, and your music stops.\n');
    game.sendStatus(ch);
  }
}
