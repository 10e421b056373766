/** The setup pass's page for one boss: choose its group size, alone or with the size's suggested stats. */
import { useId, useState, type ReactNode } from 'react';
import { bossSizes, chancePercent, defaultMythicChance } from '../loot/dropChances';
import { groupSizeLabel } from './editors/reviewEditorRules';
import { FightAtAGlance } from './fight/FightAtAGlance';
import type { BossReview, ReviewBoss } from './reviewPage';
import { fightDisplay } from './editors/fightDisplay';

export interface GroupSizeStepProps {
  readonly boss: ReviewBoss;
  readonly review: BossReview;
  readonly busy: boolean;
  /** The open editor, shown under the choice. */
  readonly editor: ReactNode;
  readonly onOpen: (size: number, sizeOnly: boolean) => void;
  readonly onSkip: () => void;
}

export function GroupSizeStep({ boss, review, busy, editor, onOpen, onSkip }: GroupSizeStepProps) {
  const sizeId = useId();
  const [size, setSize] = useState<number | null>(boss.bossSize ?? fightDisplay(review.display).bossSize);
  const chance = defaultMythicChance(size);
  const locked = busy || editor !== null;
  return (
    <div className="review-step">
      <p className="review-muted">First pass · Group sizes</p>
      <h4>How many characters should this fight need?</h4>
      <p>
        Save a group size to put this boss in Oskel’s To do tab. Finish the remaining group sizes first; then
        work through gear and drops without waiting for his fights.
      </p>
      <FightAtAGlance review={review} />
      <div className="review-row">
        <label htmlFor={sizeId}>Intended group size</label>
        <select
          id={sizeId}
          value={size ?? ''}
          disabled={locked}
          onChange={(event) => setSize(event.target.value === '' ? null : Number(event.target.value))}
        >
          <option value="">Choose group size</option>
          {bossSizes.map((each) => (
            <option key={each} value={each}>
              {groupSizeLabel(each)}
            </option>
          ))}
        </select>
      </div>
      <p className="review-muted">
        {chance === undefined
          ? 'No size or suggested stats are applied until you choose and save.'
          : `Named Mythic rewards using the group-size default will each roll independently at ${chancePercent(chance)}%. Custom item chances stay in effect.`}
      </p>
      <div className="review-row">
        <button type="button" disabled={locked || size === null} onClick={() => size && onOpen(size, true)}>
          Set group size only
        </button>
        <button
          type="button"
          className="primary"
          disabled={locked || size === null}
          onClick={() => size && onOpen(size, false)}
        >
          Use suggested stats
        </button>
      </div>
      <p className="review-muted">
        Both options open a draft here. Suggested stats include HP, damage, armor, hitroll, gold and XP.
        Review or adjust the values, then save. This does not approve or submit the fight for review.
      </p>
      {editor}
      <div className="review-row">
        <button
          type="button"
          disabled={locked}
          onClick={onSkip}
          title="Skipping leaves its size unset and keeps its fight out of Oskel’s To do tab."
        >
          Skip boss for now
        </button>
        <span className="review-muted">
          Skipping leaves its size unset and keeps its fight out of Oskel’s To do tab.
        </span>
      </div>
    </div>
  );
}
