/** The world view's legend: the difficulty bands with their level ranges, the character and the links. */
import { difficultyBandLabels, type DifficultyBand } from '../zoneInfo';

const bands: readonly (readonly [DifficultyBand, string])[] = [
  ['town', ''],
  ['newbie', ' 1–9'],
  ['mid', ' 10–20'],
  ['upper', ' 21–30'],
  ['high', ' 31+'],
  ['none', ''],
];

export const legendTexts = {
  editing: 'Drag a zone to move it · Right-click to hide · Save to share',
  viewing: 'Isolated zones are identified in their cards',
} as const;

export function WorldMapLegend({ editing }: { readonly editing: boolean }) {
  return (
    <ul className="wm-legend" aria-label="World map legend">
      {bands.map(([band, range]) => (
        <li key={band}>
          <span className={`wm-swatch band-${band}`} aria-hidden="true" />
          {difficultyBandLabels[band]}
          {range}
        </li>
      ))}
      <li>
        <span className="wm-swatch wm-you" aria-hidden="true" />
        You
      </li>
      <li>
        <span className="wm-swatch wm-route" aria-hidden="true" />
        Walking route between zones
      </li>
      <li className="wm-legend-hint">{editing ? legendTexts.editing : legendTexts.viewing}</li>
    </ul>
  );
}
