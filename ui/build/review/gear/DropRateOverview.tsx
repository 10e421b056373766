import { useId } from 'react';
import {
  activationText,
  dropChanceText,
  dropRowSummary,
  randomForgeChanceText,
  randomForgeLevelText,
} from './dropTexts';
import { dropDisplayOf } from './gearDisplay';
import type { BossReview } from '../reviewPage';
import './gear.css';

export interface DropRateOverviewProps {
  readonly review: Pick<BossReview, 'display'>;
}

/** A drop review's saved chances: the boss's random Forged gear and each named reward row. */
export function DropRateOverview({ review }: DropRateOverviewProps) {
  const headingId = useId();
  const display = dropDisplayOf(review.display);
  if (!display)
    return (
      <section className="gear-drops" aria-labelledby={headingId}>
        <h3 id={headingId}>Drop rates</h3>
        <p className="gear-hint">The game sent no drop details for this review.</p>
      </section>
    );
  const forge = display.randomForge;
  return (
    <section className="gear-drops" aria-labelledby={headingId}>
      <h3 id={headingId}>Drop rates</h3>
      {forge && (
        <>
          <h4>Regular random Forged gear</h4>
          <p>{forge.override ? 'Mob-specific setting' : 'Uses the zone’s setting'}</p>
          <p>Drop level: {randomForgeLevelText(forge)}</p>
          <p>
            Chance: {randomForgeChanceText(forge)}
            {randomForgeChanceText(forge) !== 'No zone rule' && ' per eligible character'}
          </p>
          <p className="gear-hint">
            This rolls separately from named Mythic rewards. Edit here to choose Endgame or change the
            percentage for this mob.
          </p>
        </>
      )}
      <h4>Named rewards</h4>
      {display.rows.map((row, index) => {
        const why = activationText(row);
        return (
          <div key={index} className="gear-drop-row">
            <p>
              <strong>{dropChanceText(row)}</strong>
            </p>
            <p>{dropRowSummary(row)}</p>
            {why && (
              <details>
                <summary>Why this differs from the item’s configured chance</summary>
                <p>{why}</p>
              </details>
            )}
          </div>
        );
      })}
      {display.special.length > 0 && (
        <ul className="gear-lines">
          {display.special.map((entry, index) => (
            <li key={index}>Shared encounter reward: {entry.description || 'See encounter rule'}</li>
          ))}
        </ul>
      )}
      <p className="gear-hint">
        Each named item rolls independently. Earlier encounter rules can prevent a later reward from being
        reached.
      </p>
    </section>
  );
}
