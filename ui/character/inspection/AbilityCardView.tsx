/** An ability card: what the ability asks of the character's class and what it costs. */
import type { AbilityCard } from './inspectionCard';

export function AbilityCardView({ card }: { readonly card: AbilityCard }) {
  const { ownClass } = card;
  const facts: [string, string][] = [
    [
      'Required level',
      ownClass.requiredLevel === undefined ? 'Unavailable for your class' : String(ownClass.requiredLevel),
    ],
    ['Proficiency', `${ownClass.proficiency ?? 0}%`],
    ['Mana', card.mana],
    ['Position', card.position ?? 'Unavailable'],
    ['Targets', card.targets.length > 0 ? card.targets.join(', ') : 'Unavailable'],
  ];
  return (
    <div className="inspection-card">
      <p className="inspection-eyebrow">{card.abilityKind}</p>
      <h3 className="inspection-name">{card.name}</h3>
      <p className="inspection-type">
        {ownClass.name}
        {ownClass.level !== undefined && ` · Level ${ownClass.level}`}
      </p>
      <dl className="inspection-figures">
        {facts.map(([label, value]) => (
          <div key={label}>
            <dt>{label}</dt>
            <dd>{value}</dd>
          </div>
        ))}
      </dl>
      {!ownClass.eligible && (
        <p className="inspection-warning">
          {"Your class or level does not meet this ability's requirement."}
        </p>
      )}
      <p>{card.guide}</p>
      {card.coverage !== undefined && <p className="inspection-note">{card.coverage}</p>}
    </div>
  );
}
