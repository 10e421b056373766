import { isJsonRecord } from '../../../common/jsonShape';
import { procedureCatalog } from '../../loot/procedureCatalog';
import { diceText } from '../editors/reviewEditorRules';
import { displayDice, fightDisplay, procedureName, valueText } from '../editors/fightDisplay';
import type { BossReview } from '../reviewPage';
import { FightScriptLinks } from './FightScriptLinks';
import { ReviewValueList } from './ReviewValueList';

/** The combat numbers the "Combat stats" list shows, in its order; the rest are "Other mob settings". */
const combatKeys: readonly [string, string][] = [
  ['level', 'Level'],
  ['hitDice', 'Hit dice'],
  ['damageDice', 'Damage dice'],
  ['armorClass', 'Armor class'],
  ['thac0', 'THAC0'],
  ['experience', 'Experience'],
  ['gold', 'Gold'],
  ['position', 'Position'],
  ['defaultPosition', 'Default position'],
  ['actionFlags', 'Action flags'],
  ['affectFlags', 'Affect flags'],
];

/** The catalogue's entries by name, for the procedures' texts, timing and parameter labels. */
const entriesOf = (catalog: readonly unknown[]) =>
  procedureCatalog({ rows: catalog.filter(isJsonRecord), cats: [], spells: [] }).byName;

export interface FullFightSettingsProps {
  readonly review: BossReview;
  readonly catalog: readonly unknown[];
  /** Opens a room or a script in the Build window. */
  readonly onEdit: (kind: 'room' | 'script', vnum: number) => void;
  readonly disabled?: boolean;
}

/** Every saved setting of a fight: combat numbers, procedures, the encounter's rooms and the rest. */
export function FullFightSettings({ review, catalog, onEdit, disabled }: FullFightSettingsProps) {
  const fight = fightDisplay(review.display);
  const entries = entriesOf(catalog);
  const combat = combatKeys.filter(([key]) => fight.mob[key] !== undefined);
  const other = Object.fromEntries(
    Object.entries(fight.mob).filter(([key]) => !combatKeys.some(([combatKey]) => combatKey === key)),
  );
  return (
    <div className="review-full">
      <h5>Combat stats</h5>
      <dl className="review-values">
        {combat.map(([key, label]) => (
          <div key={key}>
            <dt>{label}</dt>
            <dd>
              {key === 'hitDice' || key === 'damageDice'
                ? diceText(displayDice(fight.mob[key]))
                : valueText(fight.mob[key])}
            </dd>
          </div>
        ))}
      </dl>
      <h5>Special procedures</h5>
      {fight.specs.length === 0 ? (
        <p>No configured procedures.</p>
      ) : (
        <ul>
          {fight.specs.map((spec, at) => {
            const entry = entries.get(spec.name);
            const labels = entry?.args ?? [];
            return (
              <li key={`${spec.name}-${at}`}>
                <strong>
                  {procedureName(spec.name).replace(/^./, (first) => first.toUpperCase())} ·{' '}
                  {valueText(spec.freq)}% · {entry?.when || 'as configured'}
                </strong>
                <p className="review-muted">{entry?.text}</p>
                <p>{spec.term ? 'Stops later procedures when it runs' : 'Continues to later procedures'}</p>
                <ul>
                  {spec.num.flatMap((value, index) => {
                    const label = labels[index];
                    if (!label && (value === 0 || value === undefined)) return [];
                    return [
                      <li key={index}>
                        {label || `Parameter ${index + 1}`}: {valueText(value)}
                      </li>,
                    ];
                  })}
                </ul>
              </li>
            );
          })}
        </ul>
      )}
      <h5>Encounter rooms &amp; equipped gear</h5>
      {fight.rooms.map((room) => (
        <div key={String(room.room)}>
          <p>
            {room.name} · #{valueText(room.room)}{' '}
            {typeof room.room === 'number' && (
              <button type="button" disabled={disabled} onClick={() => onEdit('room', room.room as number)}>
                Edit room / room procedures
              </button>
            )}
          </p>
          <ReviewValueList data={room.values} />
        </div>
      ))}
      <h5>Other mob settings</h5>
      <ReviewValueList data={other} />
      <FightScriptLinks
        content={review.content}
        disabled={disabled}
        onEdit={(script) => onEdit('script', script)}
      />
    </div>
  );
}
