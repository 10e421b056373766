import { useState } from 'react';
import {
  mythicQualityNames,
  mythicQualityPercents,
  mythicWeightsTotalValid,
  MYTHIC_WEIGHT_TOTAL,
} from './mythicProfile';

export interface QualityOddsProps {
  readonly weights: readonly number[];
  readonly meta: Readonly<Record<string, unknown>>;
  readonly onWeights: (weights: number[]) => void;
}

const PERCENT_UNIT = MYTHIC_WEIGHT_TOTAL / 100;
const parsed = (text: string) => (text.trim() === '' ? Number.NaN : Number(text));

/**
 * The six quality percentages. The texts being typed stay as typed; each complete set is stored as six
 * weights out of 1,000,000. The total is marked whenever a save would refuse the weights, so a total that
 * rounds to 100.00% is still marked when it is not exact. The first change of a spell of editing remembers
 * the weights before it, for "Undo % changes".
 */
export function QualityOdds({ weights, meta, onWeights }: QualityOddsProps) {
  const [texts, setTexts] = useState<string[] | null>(null);
  const [before, setBefore] = useState<readonly number[] | null>(null);
  const percents = mythicQualityPercents(meta, weights);
  const shown = texts ?? percents.map((percent) => percent.toFixed(2));
  const gameOdds = weights.every((weight) => weight === 0);
  const total = gameOdds
    ? percents.reduce((sum, percent) => sum + percent, 0)
    : weights.reduce((sum, weight) => sum + weight, 0) / PERCENT_UNIT;

  const type = (quality: number, text: string) => {
    const next = shown.map((each, index) => (index === quality ? text : each));
    setTexts(next);
    const numbers = next.map(parsed);
    if (!numbers.every(Number.isFinite)) return;
    if (!before) setBefore(weights);
    onWeights(numbers.map((percent) => Math.round(percent * PERCENT_UNIT)));
  };
  const restore = (next: readonly number[]) => {
    setTexts(null);
    setBefore(null);
    onWeights([...next]);
  };

  return (
    <section className="mythic-section" aria-label="Quality odds">
      <h4>Quality odds</h4>
      <div className="mythic-odds">
        {mythicQualityNames.map((name, quality) => (
          <label key={name}>
            {name}
            <input
              type="number"
              aria-label={`${name} percent`}
              min={0}
              max={100}
              step={0.01}
              value={shown[quality]}
              onChange={(event) => type(quality, event.target.value)}
              onBlur={() => setTexts(null)}
            />
          </label>
        ))}
      </div>
      <div className="mythic-row">
        <p className={mythicWeightsTotalValid(weights) ? undefined : 'mythic-total-bad'}>
          Total {total.toFixed(2)}%
        </p>
        <button type="button" disabled={!before} onClick={() => before && restore(before)}>
          Undo % changes
        </button>
        <button type="button" disabled={gameOdds} onClick={() => restore([0, 0, 0, 0, 0, 0])}>
          Reset to default odds
        </button>
      </div>
    </section>
  );
}
