import { useId } from 'react';
import { ProcedureChanceField } from '../loot/ProcedureChanceField';
import { pzarHealPreview, pzarHealText } from '../loot/procedureArguments';
import { procedureLabel, type ProcedureCatalog } from '../loot/procedureCatalog';
import { setProcedureValue, type ProcedureValueIndex } from '../loot/procedureList';
import { DamageTypeSelect, ProcedureArgumentField } from '../loot/ProcedureArgumentField';
import type { Dice } from '../model/prototypeRecord';
import { includeRowLabel, rowArgumentWidget, rowTooltip } from './bossBuilder';
import type { BossBuilderRow } from './bossBuilderRows';

export interface BossProcedureRowProps {
  readonly row: BossBuilderRow;
  /** 1 for the first row. */
  readonly position: number;
  readonly catalog: ProcedureCatalog;
  /** Whether "+ Duplicate" may add a checked copy without passing the mob's limit. */
  readonly canDuplicate: boolean;
  readonly removable: boolean;
  /** The mob's hit dice, for the heal preview. */
  readonly hitdice: Dice | undefined;
  readonly onChange: (row: BossBuilderRow) => void;
  readonly onDuplicate: () => void;
  readonly onMove: (direction: -1 | 1) => void;
  readonly onRemove: () => void;
}

// Boss procedures never cast item spells; their arguments name the game's own spells only.
const noItemSpells = { state: 'unavailable' } as const;

/** One row of the Boss Builder: whether it is kept, its settings and where it runs in the list. */
export function BossProcedureRow({
  row,
  position,
  catalog,
  canDuplicate,
  removable,
  hitdice,
  onChange,
  onDuplicate,
  onMove,
  onRemove,
}: BossProcedureRowProps) {
  const id = useId();
  const { entry } = row;
  const [name] = entry;
  const known = catalog.byName.get(name);
  const label = procedureLabel(name);
  const setValue = (at: ProcedureValueIndex, value: number) => {
    const [next] = setProcedureValue([entry], 0, at, value, catalog.categories.length);
    onChange({ ...row, entry: next });
  };
  const values = entry.slice(3, 8) as number[];
  return (
    <li className={row.checked ? 'boss-row' : 'boss-row boss-row--off'}>
      <div className="boss-row__head">
        <input
          type="checkbox"
          aria-label={includeRowLabel(row, position)}
          checked={row.checked}
          onChange={(event) => onChange({ ...row, checked: event.target.checked })}
        />
        <strong id={`${id}-name`} title={rowTooltip(known)}>
          {label}
        </strong>
        <code>{name}</code>
        {row.id.startsWith('copy-') && <span className="boss-badge">Copy</span>}
        {row.badge && <span className="boss-badge">{row.badge}</span>}
        <span className="boss-row__tools">
          <button type="button" disabled={!canDuplicate} onClick={onDuplicate}>
            + Duplicate
          </button>
          <button
            type="button"
            aria-label={`Move ${label} row ${position} up`}
            title="Move up"
            onClick={() => onMove(-1)}
          >
            ↑
          </button>
          <button
            type="button"
            aria-label={`Move ${label} row ${position} down`}
            title="Move down"
            onClick={() => onMove(1)}
          >
            ↓
          </button>
          {removable && (
            <button
              type="button"
              aria-label={`Remove ${label} row ${position}`}
              title="Remove"
              onClick={onRemove}
            >
              ✕
            </button>
          )}
        </span>
      </div>
      <div className="procedure__fields" role="group" aria-labelledby={`${id}-name`}>
        <ProcedureChanceField id={id} value={entry[1]} onChange={(number) => setValue(1, number)} />
        {(known?.args ?? []).map((argument, k) => {
          const widget = rowArgumentWidget(name, k + 1, argument);
          return (
            widget && (
              <ProcedureArgumentField
                key={k}
                widget={widget}
                value={values[k]}
                onChange={(number) => setValue((k + 3) as ProcedureValueIndex, number)}
                spells={catalog.spells}
                itemSpells={noItemSpells}
                categories={catalog.categories}
              />
            )
          );
        })}
        {known?.cat && (
          <div className="boss-row__category">
            <DamageTypeSelect
              value={entry[8]}
              onChange={(number) => setValue(8, number)}
              categories={catalog.categories}
            />
            <small className="loot-hint">Category</small>
          </div>
        )}
        <label className="procedure__skip">
          <input
            type="checkbox"
            checked={entry[2] === 1}
            onChange={(event) => setValue(2, event.target.checked ? 1 : 0)}
          />
          Skip below
        </label>
      </div>
      {name === 'pzar_maximus' && hitdice && (
        <p className="loot-hint">{pzarHealText(pzarHealPreview(hitdice, entry[3], entry[4]))}</p>
      )}
    </li>
  );
}
