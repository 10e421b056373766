/**
 * The shared layout editor's tools: start, save and cancel, showing hidden zones, and for the selected zone
 * its picture (kind, fit, size, centre), its approval and hiding it.
 */
import { NumberInput } from '../../components/NumberInput';
import { zoneArtworkKinds, type ZoneArtworkKind } from '../artworkKinds';
import type { LayoutZone } from '../layout/worldLayoutTypes';
import { artworkLabel, type ArtworkLayout } from '../zoneInfo';
import type { WorldMapEditor } from './useWorldMapEditor';
import {
  noReview,
  setArtLayout,
  setArtwork,
  setReview,
  toggleHidden,
  type WorldMapEdit,
} from './worldMapEdit';
import { artworkLayoutAt, artworkRect } from './worldMapGeometry';
import { zoneReviewChecks, type ZoneReview } from './worldMapRequest';

const SIZE_MIN = 16;
const SIZE_MAX = 10_000;

const reviewLabels: Readonly<Record<keyof ZoneReview, string>> = {
  revamped: 'Revamped',
  bosses: 'Boss battles configured',
  loot: 'Loot reviewed',
  playtested: 'Playtested',
};

interface ToolsProps {
  readonly editor: WorldMapEditor;
  readonly selected: LayoutZone | undefined;
  readonly outlineScale: number;
}

export function WorldMapEditorTools({ editor, selected, outlineScale }: ToolsProps) {
  const { edit } = editor;
  if (!edit)
    return (
      <>
        <button type="button" disabled={editor.busy} onClick={editor.start}>
          {editor.busy ? 'Loading…' : 'Edit layout'}
        </button>
        {editor.note !== '' && (
          <span className="wm-note" role="status">
            {editor.note}
          </span>
        )}
      </>
    );
  return (
    <>
      <button type="button" disabled={!editor.dirty || editor.busy} onClick={editor.save}>
        {editor.busy ? 'Saving…' : 'Save layout'}
      </button>
      <button type="button" onClick={editor.cancel}>
        Cancel
      </button>
      <label>
        <input
          type="checkbox"
          checked={editor.showHidden}
          onChange={(event) => editor.setShowHidden(event.target.checked)}
        />
        Show hidden zones
      </label>
      {selected && <ZoneTools editor={editor} edit={edit} zone={selected} outlineScale={outlineScale} />}
      {editor.note !== '' && (
        <span className="wm-note" role="status">
          {editor.note}
        </span>
      )}
    </>
  );
}

function ZoneTools({
  editor,
  edit,
  zone,
  outlineScale,
}: Omit<ToolsProps, 'selected'> & { readonly edit: WorldMapEdit; readonly zone: LayoutZone }) {
  const vnum = zone.vnum;
  const kind = edit.artwork.get(vnum);
  const placing: ArtworkLayout | undefined = edit.artLayouts.get(vnum) ?? undefined;
  const rect = artworkRect(zone, outlineScale, placing);
  const width = Math.round(rect.w);
  // A new size keeps the picture's centre where it is.
  const resize = (size: number) => {
    const side = Math.min(SIZE_MAX, Math.max(SIZE_MIN, Math.round(size)));
    const x = rect.x + rect.w / 2 - side / 2;
    const y = rect.y + rect.h / 2 - side / 2;
    editor.change((current) =>
      setArtLayout(current, vnum, artworkLayoutAt(zone, outlineScale, x, y, side, false)),
    );
  };
  const shifted = placing !== undefined && (placing.dx !== undefined || placing.dy !== undefined);
  const review = edit.reviews?.get(vnum) ?? noReview;
  const complete = zoneReviewChecks.every((check) => review[check]);
  const hidden = edit.hidden.has(vnum);
  return (
    <>
      <label>
        Artwork
        <select
          aria-label="Selected zone artwork"
          value={kind ?? ''}
          onChange={(event) =>
            editor.change((current) =>
              setArtwork(
                current,
                vnum,
                event.target.value === '' ? null : (event.target.value as ZoneArtworkKind),
              ),
            )
          }
        >
          <option value="">Default outline</option>
          {zoneArtworkKinds.map((entry) => (
            <option key={entry} value={entry}>
              {artworkLabel(entry)}
            </option>
          ))}
        </select>
      </label>
      {kind && (
        <span className="wm-art-tools">
          <button
            type="button"
            onClick={() => editor.change((current) => setArtLayout(current, vnum, { mode: 'fit' }))}
          >
            Fit artwork to zone
          </button>
          <button
            type="button"
            aria-label="Smaller artwork"
            disabled={width <= SIZE_MIN}
            onClick={() => resize(Math.max(SIZE_MIN, Math.round(width * 0.9)))}
          >
            −
          </button>
          <label>
            Size
            <NumberInput
              aria-label="Artwork size"
              min={SIZE_MIN}
              max={SIZE_MAX}
              value={width}
              onValueChange={resize}
            />
          </label>
          <button
            type="button"
            aria-label="Larger artwork"
            disabled={width >= SIZE_MAX}
            onClick={() => resize(Math.min(SIZE_MAX, Math.round(width * 1.1)))}
          >
            +
          </button>
          {shifted && placing && (
            <button
              type="button"
              title="Undo any dragging: back to the zone's centre"
              onClick={() => {
                const { dx: _dx, dy: _dy, ...centred } = placing;
                editor.change((current) => setArtLayout(current, vnum, centred));
              }}
            >
              Center
            </button>
          )}
          <button type="button" onClick={() => editor.change((current) => setArtLayout(current, vnum, null))}>
            Default size
          </button>
          <span className="wm-hint">Drag the picture to move it.</span>
        </span>
      )}
      {edit.reviews && (
        <fieldset className="wm-review">
          <legend>{complete ? 'Zone approval · Complete' : 'Zone approval · In review'}</legend>
          {zoneReviewChecks.map((check) => (
            <label key={check}>
              <input
                type="checkbox"
                checked={review[check]}
                onChange={(event) =>
                  editor.change((current) =>
                    setReview(current, vnum, { ...review, [check]: event.target.checked }),
                  )
                }
              />
              {reviewLabels[check]}
            </label>
          ))}
        </fieldset>
      )}
      <button type="button" onClick={() => editor.change((current) => toggleHidden(current, vnum))}>
        {hidden ? 'Restore selected' : 'Hide selected'}
      </button>
    </>
  );
}
