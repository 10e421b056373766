import { useId } from 'react';
import { bossSizeLine, gearProgressLine, rewardGearTarget, type BossGearRow } from './bossGear';
import './loot.css';

export interface BossGearSummaryProps {
  readonly mob: BossGearRow;
  readonly disabled: boolean;
  readonly onCreate: () => void;
}

/** A saved boss's group size and how many named Mythic items it has against its target. */
export function BossGearSummary({ mob, disabled, onCreate }: BossGearSummaryProps) {
  const headingId = useId();
  const cannotCreate = disabled || rewardGearTarget(mob.bossSize) === undefined || mob.zone === null;
  return (
    <section className="loot-box boss-gear" aria-labelledby={headingId}>
      <h3 id={headingId} className="loot-eyebrow">
        SAVED ENCOUNTER
      </h3>
      <p className="boss-gear__size">{bossSizeLine(mob.bossSize)}</p>
      <p>{gearProgressLine(mob)}</p>
      <div className="loot-row">
        <button type="button" disabled={cannotCreate} onClick={onCreate}>
          + Create named Mythic gear
        </button>
      </div>
      <p className="loot-hint">
        Gear targets: 3 characters → 1 item · 6 → 2 · 9 → 3 · 12 → 4. Each item rolls separately; existing
        rewards are preserved.
      </p>
    </section>
  );
}
