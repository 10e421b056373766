/**
 * The meters dock: one bar per name for the chosen measure and fight, redrawn on every change and every
 * second while the fight's rates move.
 */
import { useCallback, useRef, useState } from 'react';
import { useSubscription } from '../components/useStore';
import { meterNumber, type CombatMeters, type MeterFight, type MeterMeasure } from './combatMeters';

const measures: readonly [MeterMeasure, string][] = [
  ['damage', 'Damage'],
  ['healing', 'Healing'],
  ['taken', 'Taken'],
  ['experience', 'Experience'],
];

const fights: readonly [MeterFight, string][] = [
  ['current', 'This fight'],
  ['last', 'Last fight'],
  ['session', 'Session'],
];

/**
 * The time of the meters' last change or of the last whole second, whichever came later: rates and
 * "fighting" move with the clock alone, so the view draws again on both. Before anything is measured
 * nothing moves with the clock, and the view waits for the meters' first change.
 */
function useMetersClock(meters: CombatMeters): number {
  const clock = useRef({ now: 0, version: -1 });
  const subscribe = useCallback(
    (onChange: () => void) => {
      let timer: ReturnType<typeof setInterval> | undefined;
      const tick = () => {
        clock.current = { now: Date.now(), version: meters.version };
        onChange();
      };
      const follow = () => {
        if (meters.measured()) {
          timer ??= setInterval(tick, 1000);
        } else {
          clearInterval(timer);
          timer = undefined;
        }
      };
      const stop = meters.onChange(() => {
        follow();
        tick();
      });
      follow();
      return () => {
        stop();
        clearInterval(timer);
      };
    },
    [meters],
  );
  // The snapshot is the record, not its time: two changes within one millisecond must both draw.
  return useSubscription(subscribe, () => {
    if (clock.current.version !== meters.version)
      clock.current = { now: Date.now(), version: meters.version };
    return clock.current;
  }).now;
}

export function MetersPanel({ meters }: { readonly meters: CombatMeters }) {
  const [measure, setMeasure] = useState<MeterMeasure>('damage');
  const [fight, setFight] = useState<MeterFight>('current');
  const now = useMetersClock(meters);
  const reading = meters.rows(measure, fight, now);
  const top = reading.rows[0]?.total ?? 0;
  const sum = reading.rows.reduce((total, row) => total + row.total, 0);
  const perHour = measure === 'experience';
  const kills = reading.kills === 1 ? ' · 1 kill' : reading.kills > 1 ? ` · ${reading.kills} kills` : '';
  const state = fight === 'current' ? (reading.live ? ' · fighting' : ' · ended') : '';
  return (
    <div className="meters">
      <div className="meters-controls">
        <select
          aria-label="What to measure"
          value={measure}
          onChange={(event) => setMeasure(event.target.value as MeterMeasure)}
        >
          {measures.map(([value, label]) => (
            <option key={value} value={value}>
              {label}
            </option>
          ))}
        </select>
        <select
          aria-label="Which fight"
          value={fight}
          onChange={(event) => setFight(event.target.value as MeterFight)}
        >
          {fights.map(([value, label]) => (
            <option key={value} value={value}>
              {label}
            </option>
          ))}
        </select>
        <button type="button" title="Clear the meters" onClick={() => meters.reset()}>
          Reset
        </button>
      </div>
      {reading.rows.length === 0 ? (
        <p className="meters-empty">
          {fight === 'last'
            ? 'No earlier fight yet.'
            : 'Nothing measured yet. Numbers appear when your group fights.'}
        </p>
      ) : (
        <>
          <p className="meters-summary">{`${meterNumber(sum)} total · ${Math.round(reading.seconds)}s${kills}${state}`}</p>
          {reading.rows.map((row) => (
            <details key={row.name} className="meter-row">
              <summary title="Show what made up this number">
                <span className="meter-bar" style={{ width: `${top > 0 ? (100 * row.total) / top : 0}%` }} />
                <span className="meter-name">{row.name}</span>
                <span className="meter-figures">
                  {`${meterNumber(row.total)} · ${sum > 0 ? Math.round((100 * row.total) / sum) : 0}% · ${meterNumber(row.rate)}/${perHour ? 'h' : 's'}`}
                </span>
              </summary>
              <ul>
                {row.abilities.slice(0, 8).map((ability) => (
                  <li key={ability.name}>
                    <span>{ability.name}</span>{' '}
                    <span>{`${meterNumber(ability.total)} in ${ability.hits}`}</span>
                  </li>
                ))}
              </ul>
              <p>
                {perHour ? `losses ${meterNumber(row.losses)}` : `biggest ${meterNumber(row.biggest)}`}
                {row.pets > 0 && ` · pets ${meterNumber(row.pets)}`}
              </p>
            </details>
          ))}
        </>
      )}
    </div>
  );
}
