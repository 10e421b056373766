/** An item card: the item's facts and, for an item not worn, how it compares with what is worn. */
import { useState } from 'react';
import type { Comparison, DeltaRow, ItemCard, ItemFacts, PropertySet } from './inspectionCard';
import { isRestrictiveLabel, itemFlagLabels, plainWord } from './itemFlags';

const UNIDENTIFIED = 'Unidentified. Carry the item or use Identify to reveal its properties.';
const NO_FORGE_PROFILE = 'The game has no supported Forge profile for this item.';

const STAT_LABELS: Readonly<Record<string, string>> = {
  strength: 'Strength',
  strengthAdd: 'Exceptional strength',
  intelligence: 'Intelligence',
  wisdom: 'Wisdom',
  dexterity: 'Dexterity',
  constitution: 'Constitution',
  charisma: 'Charisma',
  hitroll: 'Hit roll',
  damroll: 'Damage roll',
  armorClass: 'Armor class',
  saveSpell: 'Spell save',
  maxhp: 'Maximum health',
  maxmana: 'Maximum mana',
  maxmove: 'Maximum movement',
};

const statLabel = (key: string): string => STAT_LABELS[key] ?? key;

/** A number with "+" before positive values. */
const signed = (value: number): string => (value > 0 ? `+${value}` : String(value));

function Warning({ children }: { readonly children: string }) {
  return <p className="inspection-warning">{children}</p>;
}

function forgeText(forge: NonNullable<ItemFacts['forge']>): string {
  if (!forge.available) return `Forge details unavailable: ${forge.reason || NO_FORGE_PROFILE}`;
  const parts = [forge.qualityRank && `Quality ${forge.qualityRank}`, forge.material, forge.archetype];
  return parts.filter((part): part is string => Boolean(part)).join(' · ');
}

/** What the card says of one item. */
export function ItemFacts({ item }: { readonly item: ItemFacts }) {
  if (!item.known) {
    return (
      <div className="inspection-facts">
        <h3 className="inspection-name">{item.name}</h3>
        <p>{UNIDENTIFIED}</p>
      </div>
    );
  }
  const flags = itemFlagLabels(item.flags, item.flags2);
  const figures: [string, string][] = [];
  if (item.weight !== undefined) figures.push(['Weight', String(item.weight)]);
  if (item.armorRating !== undefined) figures.push(['Armor rating', String(item.armorRating)]);
  if (item.damageDice) {
    const { count, size, average } = item.damageDice;
    figures.push(['Weapon dice', `${count}d${size} · base average ${average}`]);
  }
  const restrictions = item.restrictions;
  return (
    <div className="inspection-facts">
      <h3 className="inspection-name">{item.name}</h3>
      {item.type !== undefined && (
        <p className="inspection-type">
          {item.type}
          {item.minimumLevel !== undefined && ` · Level ${item.minimumLevel}`}
        </p>
      )}
      {figures.length > 0 && (
        <dl className="inspection-figures">
          {figures.map(([label, value]) => (
            <div key={label}>
              <dt>{label}</dt>
              <dd>{value}</dd>
            </div>
          ))}
        </dl>
      )}
      {item.modifiers.length > 0 && (
        <ul className="inspection-modifiers">
          {item.modifiers.map((modifier, index) => (
            <li key={index}>
              <span className="inspection-signed">{signed(modifier.value)}</span> {modifier.label}
            </li>
          ))}
        </ul>
      )}
      {restrictions?.available === true &&
        restrictions.blockedForYou.map((line, index) => <Warning key={index}>{line}</Warning>)}
      {restrictions?.available === false && <p>{`Restrictions unavailable: ${restrictions.reason}`}</p>}
      {item.forge && <p>{forgeText(item.forge)}</p>}
      <p>{item.usableBy.length > 0 ? `Classes: ${item.usableBy.join(', ')}` : 'No mortal classes'}</p>
      {flags.length > 0 && <p>{flags.join(' · ')}</p>}
      {item.spells.length > 0 && <p>{`Grants: ${item.spells.join(', ')}`}</p>}
      {item.affects.length > 0 && <p>{`Abilities: ${item.affects.map(plainWord).join(', ')}`}</p>}
      {item.unavailable.length > 0 && <p>{`Unavailable: ${item.unavailable.join(', ')}`}</p>}
    </div>
  );
}

function propertyLabels(set: PropertySet): string[] {
  return [...itemFlagLabels(set.flags, set.flags2), ...set.spells, ...set.affects.map(plainWord)];
}

function PropertyChanges({ deltas }: { readonly deltas: Comparison['propertyDeltas'] }) {
  if (!deltas.available) {
    return (
      <section>
        <h4>Property changes</h4>
        <p>{`Property changes unavailable${deltas.reason ? `: ${deltas.reason}` : '.'}`}</p>
      </section>
    );
  }
  const gained = propertyLabels(deltas.gained);
  const lost = propertyLabels(deltas.lost);
  if (gained.length === 0 && lost.length === 0) return null;
  return (
    <section>
      <h4>Property changes</h4>
      <ul className="inspection-properties">
        {gained.map((label) =>
          isRestrictiveLabel(label) ? (
            <li key={`+${label}`} className="inspection-warning">
              {label}
            </li>
          ) : (
            <li key={`+${label}`}>{`+ ${label}`}</li>
          ),
        )}
        {lost.map((label) =>
          isRestrictiveLabel(label) ? (
            <li key={`-${label}`}>{`Removes: ${label}`}</li>
          ) : (
            <li key={`-${label}`} className="inspection-warning">{`− ${label}`}</li>
          ),
        )}
      </ul>
    </section>
  );
}

function BonusChanges({ deltas }: { readonly deltas: Comparison['modifierDeltas'] }) {
  let body;
  if (!deltas.available) body = <p>{deltas.reason || 'Item bonus comparison unavailable.'}</p>;
  else if (deltas.rows.length === 0) body = <p>No item bonus changes.</p>;
  else body = <DeltaTable headings={['Bonus', 'Worn', 'Candidate', 'Change']} rows={deltas.rows} />;
  return (
    <section>
      <h4>Item bonus changes</h4>
      <p className="inspection-note">Before character caps and ticks; these are item modifiers.</p>
      {body}
    </section>
  );
}

const shown = (value: number | undefined): string => (value === undefined ? 'Unknown' : String(value));

function DeltaTable({
  headings,
  rows,
}: {
  readonly headings: readonly string[];
  readonly rows: readonly DeltaRow[];
}) {
  return (
    <table className="inspection-table">
      <thead>
        <tr>
          {headings.map((heading) => (
            <th key={heading} scope="col">
              {heading}
            </th>
          ))}
        </tr>
      </thead>
      <tbody>
        {rows.map((row) => (
          <tr key={row.key}>
            <th scope="row">{row.label}</th>
            <td>{shown(row.before)}</td>
            <td>{shown(row.after)}</td>
            <td>{row.delta === undefined ? 'Unknown' : signed(row.delta)}</td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}

/** Every stat either side of the projection names, in the order first named. */
function statRows(
  before: Readonly<Record<string, unknown>>,
  after: Readonly<Record<string, unknown>>,
): DeltaRow[] {
  const number = (value: unknown) =>
    typeof value === 'number' && Number.isFinite(value) ? value : undefined;
  return [...new Set([...Object.keys(before), ...Object.keys(after)])].map((key) => {
    const was = number(before[key]);
    const will = number(after[key]);
    return {
      key,
      label: statLabel(key),
      ...(was !== undefined && { before: was }),
      ...(will !== undefined && { after: will }),
      ...(was !== undefined && will !== undefined && { delta: will - was }),
    };
  });
}

const STAT_HEADINGS = ['Stat', 'Before', 'After', 'Change'];

function Projection({ stats }: { readonly stats: Comparison['projectedStats'] }) {
  if (!stats.available) {
    return (
      <section>
        <h4>Character projection</h4>
        <p>{stats.reasons.length > 0 ? `Unavailable: ${stats.reasons.join(' · ')}` : 'Unavailable.'}</p>
      </section>
    );
  }
  const rows = statRows(stats.before, stats.after);
  const changed = rows.filter((row) => row.before !== row.after);
  return (
    <section>
      <h4>Character projection</h4>
      {changed.length > 0 ? (
        <DeltaTable headings={STAT_HEADINGS} rows={changed} />
      ) : (
        <p>No supported stat changes.</p>
      )}
      <details>
        <summary>All supported stats</summary>
        <DeltaTable headings={STAT_HEADINGS} rows={rows} />
      </details>
      {stats.notProjected.length > 0 && (
        <p>{`Not projected: ${stats.notProjected.map(statLabel).join(', ')}`}</p>
      )}
    </section>
  );
}

function ComparisonView({ comparison }: { readonly comparison: Comparison }) {
  const { eligibility } = comparison;
  const reasons = eligibility.reasons.join(' · ');
  return (
    <div className="inspection-comparison">
      <h4>{`Replace · ${comparison.slotName}`}</h4>
      {comparison.replaced ? <ItemFacts item={comparison.replaced} /> : <p>Empty slot</p>}
      {eligibility.status === 'blocked' && <Warning>{`Cannot wear: ${reasons}`}</Warning>}
      {eligibility.status !== 'blocked' && eligibility.status !== 'allowed' && (
        <Warning>{`Eligibility unavailable: ${reasons}`}</Warning>
      )}
      <BonusChanges deltas={comparison.modifierDeltas} />
      <PropertyChanges deltas={comparison.propertyDeltas} />
      <Projection stats={comparison.projectedStats} />
    </div>
  );
}

/** The slot name a worn item's eyebrow shows, from the answer or the comparison of the worn slot. */
function wornSlotName(card: ItemCard, slot: number | undefined): string | undefined {
  return card.worn?.slotName ?? card.comparisons.find((comparison) => comparison.slot === slot)?.slotName;
}

export function ItemCardView({ card, wornSlot }: { readonly card: ItemCard; readonly wornSlot?: number }) {
  const [chosen, setChosen] = useState<string | undefined>(undefined);
  if (card.worn !== undefined || wornSlot !== undefined) {
    const slotName = wornSlotName(card, wornSlot ?? card.worn?.slot);
    return (
      <div className="inspection-card">
        <p className="inspection-eyebrow">{slotName ? `Equipped: ${slotName}` : 'Equipped item'}</p>
        <ItemFacts item={card.item} />
      </div>
    );
  }
  const comparison = card.comparisons.find((entry) => entry.slotName === chosen) ?? card.comparisons[0];
  return (
    <div className="inspection-card">
      <p className="inspection-eyebrow">Inspect item</p>
      <ItemFacts item={card.item} />
      {comparison ? (
        <>
          <label className="inspection-choice">
            Compare slot
            <select value={comparison.slotName} onChange={(event) => setChosen(event.target.value)}>
              {card.comparisons.map((entry, index) => (
                <option key={index} value={entry.slotName}>
                  {entry.slotName}
                </option>
              ))}
            </select>
          </label>
          <p className="inspection-note">
            Choose one replacement. Each matching slot is compared separately.
          </p>
          <ComparisonView comparison={comparison} />
        </>
      ) : (
        <p>No wearable slot comparison is available.</p>
      )}
    </div>
  );
}
