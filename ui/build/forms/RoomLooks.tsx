import type { Look } from '../model/prototypeRecord';
import { LongTextField } from './fields/LongTextField';

export interface RoomLooksProps {
  readonly looks: readonly Look[];
  /** The game sent only part of the room's looks. */
  readonly cut: boolean;
  readonly onLooks: (looks: Look[]) => void;
}

/** The game keeps a look's text with a line feed at its end; the field shows the text without it. */
const shownText = (text: string) => text.replace(/\r?\n$/, '');

/** The things in a room a player can look at, each found by any one of its keywords. */
export function RoomLooks({ looks, cut, onLooks }: RoomLooksProps) {
  const change = (index: number, patch: Partial<Look>) =>
    onLooks(looks.map((look, i) => (i === index ? { ...look, ...patch } : look)));
  return (
    <fieldset className="form-section room-looks">
      <legend>Things to look at</legend>
      {looks.length === 0 && (
        <p className="form-hint">
          Nothing yet. Add a sign, a painting, a desk: anything the description mentions that a player might
          look at.
        </p>
      )}
      {looks.map((look, index) => (
        // Looks have no identity but their place: two may share their keywords while the builder types.
        <div className="room-look" key={index}>
          <div className="room-look__head">
            <input
              type="text"
              aria-label="Keywords"
              placeholder="Keywords: sign door"
              value={look.words}
              onChange={(event) => change(index, { words: event.target.value })}
            />
            <button
              type="button"
              aria-label="Remove this"
              title="Remove this"
              onClick={() => onLooks(looks.filter((_, i) => i !== index))}
            >
              ✕
            </button>
          </div>
          <LongTextField
            label="What a player sees"
            rows={3}
            value={shownText(look.text)}
            onChange={(text) => change(index, { text })}
          />
        </div>
      ))}
      <div className="form-row">
        <button type="button" onClick={() => onLooks([...looks, { words: '', text: '' }])}>
          Add something to look at
        </button>
      </div>
      <p className="form-hint">
        {cut && 'This room has more than could be sent; the rest are still in the game and are not touched. '}
        A player types <code>look sign</code> with any one of the keywords. Saved with the form&apos;s Save
        button.
      </p>
    </fieldset>
  );
}
