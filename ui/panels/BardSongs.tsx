/**
 * A bard's combat harmonies on its party frame: one button per song, pressed while it plays; a click starts
 * a song, a right click ends it, both sent from the bard's own window.
 */
import { isJsonRecord } from '../common/jsonShape';

export interface BardSong {
  readonly name: string;
  readonly active: boolean;
}

/** The status's "bardSongs", those with a name. */
export function bardSongs(value: unknown): BardSong[] {
  if (!Array.isArray(value)) return [];
  return value.flatMap((song): BardSong[] =>
    isJsonRecord(song) && typeof song.name === 'string' && song.name.trim() !== ''
      ? [{ name: song.name.trim(), active: song.active === true }]
      : [],
  );
}

export interface BardSongsProps {
  readonly bard: string;
  readonly songs: readonly BardSong[];
  /** Sends one command from the bard. */
  readonly send: (command: string) => void;
}

export function BardSongs({ bard, songs, send }: BardSongsProps) {
  return (
    <div className="bard-songs" role="group" aria-label={`${bard}'s combat harmonies`}>
      {songs.map((song) => (
        <button
          key={song.name}
          type="button"
          className="song"
          aria-pressed={song.active}
          title={`${song.name} · ${song.active ? 'Playing' : 'Click to play'} · Right-click to end`}
          // The frame under the song has presses of its own.
          onMouseDown={(event) => event.stopPropagation()}
          onClick={() => {
            if (!song.active) send(`play '${song.name}'`);
          }}
          onContextMenu={(event) => {
            event.preventDefault();
            event.stopPropagation();
            send(`end ${song.name}`);
          }}
        >
          {song.name}
        </button>
      ))}
    </div>
  );
}
