import { diceText } from '../editors/reviewEditorRules';
import { displayDice, fightDisplay, procedureName, valueText } from '../editors/fightDisplay';
import type { BossReview } from '../reviewPage';

/** A fight review in one box: size, level, rolls, armor and the boss's abilities. */
export function FightAtAGlance({ review }: { readonly review: BossReview }) {
  const fight = fightDisplay(review.display);
  const names = fight.specs.map((spec) => procedureName(spec.name)).filter((name) => name !== '');
  const rows: [string, string][] = [
    ['Recommended size', fight.bossSize === null ? 'Not reviewed / unset' : `${fight.bossSize} characters`],
    ['Level', valueText(fight.mob.level)],
    ['HP roll', diceText(displayDice(fight.mob.hitDice))],
    ['Damage roll', diceText(displayDice(fight.mob.damageDice))],
    ['Armor', valueText(fight.mob.armorClass)],
  ];
  return (
    <div className="review-glance" aria-label="Fight at a glance" role="group">
      <dl className="review-values">
        {rows.map(([label, value]) => (
          <div key={label}>
            <dt>{label}</dt>
            <dd>{value}</dd>
          </div>
        ))}
      </dl>
      <p>Abilities: {names.length > 0 ? names.join(' · ') : 'No configured procedures'}</p>
    </div>
  );
}
