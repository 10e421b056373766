import { useId, useMemo, useState } from 'react';
import { ProcedureChanceField } from './ProcedureChanceField';
import type { BuilderClient } from '../../session/builder/builderClient';
import type { SpecCatalog } from '../../session/builder/prototypeRequests';
import { BossBuilder } from '../bosses/BossBuilder';
import type { MobRecord, PrototypeKind } from '../model/prototypeRecord';
import { argumentWidget, pzarHealPreview, pzarHealText } from './procedureArguments';
import {
  procedureCandidates,
  procedureCatalog,
  procedureLabel,
  specRowFromCatalog,
  type ProcedureCatalog,
  type ProcedureCatalogEntry,
} from './procedureCatalog';
import {
  addProcedure,
  canAddProcedure,
  isShownProcedure,
  moveProcedure,
  removeProcedure,
  setProcedureValue,
  type ProcedureValueIndex,
} from './procedureList';
import type { ProcedureEntry, ProcedureList } from './procedures';
import { DamageTypeSelect, ProcedureArgumentField } from './ProcedureArgumentField';
import { useItemSpells, type ItemSpells } from './useItemSpells';
import './loot.css';

export interface SpecialProceduresEditorProps {
  readonly kind: PrototypeKind;
  /** The prototype's procedure list; absent when the game did not send one. */
  readonly value: ProcedureList | undefined;
  /** The game's catalogue, once it has loaded. */
  readonly catalog: SpecCatalog | undefined;
  /** Why the catalogue could not be loaded. */
  readonly error?: string;
  readonly onChange: (value: ProcedureList) => void;
  readonly builder?: BuilderClient;
  /** Whether the game names item spells (it answers item-value requests). */
  readonly namedValues?: boolean;
  readonly itemType?: string;
  /** The mob draft: its hit dice preview a heal, and the Boss Builder composes its fight. */
  readonly bossStats?: Pick<MobRecord, 'vnum' | 'short' | 'hitdice' | 'damdice'>;
}

const kindWords: Readonly<Record<PrototypeKind, string>> = { mob: 'mob', obj: 'object', room: 'room' };

const runsText = (entry: ProcedureCatalogEntry) =>
  `${entry.text}${entry.when ? ` Runs: ${entry.when}.` : ''}`;

/** A prototype's special procedures: edit, reorder and remove them, and add from the game's catalogue. */
export function SpecialProceduresEditor({
  kind,
  value,
  catalog: answer,
  error,
  onChange,
  builder,
  namedValues = false,
  itemType,
  bossStats,
}: SpecialProceduresEditorProps) {
  const captionId = useId();
  const [composing, setComposing] = useState(false);
  const catalog = useMemo(() => (answer ? procedureCatalog(answer) : undefined), [answer]);
  const list = value?.list ?? [];
  const castsItemSpells = list.some((entry) => entry[0] === 'device_cast_spell');
  const itemSpells = useItemSpells(builder, itemType, namedValues, castsItemSpells);

  if (!value)
    return (
      <section className="loot-box procedures" aria-labelledby={captionId}>
        <h3 id={captionId}>Special procedures</h3>
        <p>The game did not send this {kindWords[kind]}'s procedures. Update the game to edit them here.</p>
      </section>
    );

  const change = (next: ProcedureEntry[]) => onChange({ ...value, list: next });
  const shown = list.flatMap((entry, index) => (isShownProcedure(kind, entry) ? [index] : []));
  return (
    <section className="loot-box procedures" aria-labelledby={captionId}>
      <h3 id={captionId}>Special procedures</h3>
      {shown.length === 0 ? (
        <p>None. Add one below.</p>
      ) : (
        <ol className="procedures__list">
          {shown.map((index) => (
            <ProcedureRow
              key={index}
              entry={list[index]}
              catalog={catalog}
              itemSpells={itemSpells}
              bossStats={kind === 'mob' ? bossStats : undefined}
              onMove={(direction) => change(moveProcedure(list, kind, index, direction))}
              onRemove={() => change(removeProcedure(list, index))}
              onValue={(at, number) =>
                change(setProcedureValue(list, index, at, number, catalog?.categories.length ?? 1))
              }
            />
          ))}
        </ol>
      )}
      {catalog ? (
        <ProcedureAdder
          kind={kind}
          catalog={catalog}
          full={!canAddProcedure(list)}
          onAdd={(entry) => change(addProcedure(list, specRowFromCatalog(entry)))}
          openBossBuilder={kind === 'mob' && builder && bossStats ? () => setComposing(true) : undefined}
        />
      ) : (
        <p
          className={error === undefined ? 'loot-hint' : 'loot-problem'}
          role={error === undefined ? undefined : 'alert'}
        >
          {error === undefined
            ? 'Loading the list of procedures…'
            : `The list of procedures could not be loaded: ${error}`}
        </p>
      )}
      <p className="loot-hint">
        Procedures run top to bottom. Saved with the form's Save button, and they take effect at once for
        every copy of this {kindWords[kind]} in the game.
      </p>
      {composing && builder && catalog && bossStats && (
        <BossBuilder
          builder={builder}
          catalog={catalog}
          value={value}
          vnum={bossStats.vnum}
          name={bossStats.short}
          mob={bossStats}
          onApply={onChange}
          onClose={() => setComposing(false)}
        />
      )}
    </section>
  );
}

interface ProcedureRowProps {
  readonly entry: ProcedureEntry;
  readonly catalog: ProcedureCatalog | undefined;
  readonly itemSpells: ItemSpells;
  readonly bossStats: Pick<MobRecord, 'hitdice'> | undefined;
  readonly onMove: (direction: -1 | 1) => void;
  readonly onRemove: () => void;
  readonly onValue: (at: ProcedureValueIndex, value: number) => void;
}

/** One procedure of the list, with its tools and fields. */
function ProcedureRow({
  entry,
  catalog,
  itemSpells,
  bossStats,
  onMove,
  onRemove,
  onValue,
}: ProcedureRowProps) {
  const id = useId();
  const [name] = entry;
  const known = catalog?.byName.get(name);
  const widgets = (known?.args ?? []).map((label, k) => argumentWidget(name, k + 1, label));
  const values = entry.slice(3, 8) as number[];
  return (
    <li>
      <div className="procedure" role="group" aria-labelledby={`${id}-name`}>
        <div className="procedure__head">
          <h4 id={`${id}-name`}>{procedureLabel(name)}</h4>
          <div className="loot-row">
            <button
              type="button"
              title="Move up (procedures run top to bottom)"
              aria-label="Move up (procedures run top to bottom)"
              onClick={() => onMove(-1)}
            >
              ↑
            </button>
            <button type="button" title="Move down" aria-label="Move down" onClick={() => onMove(1)}>
              ↓
            </button>
            <button
              type="button"
              title="Remove this procedure"
              aria-label="Remove this procedure"
              onClick={onRemove}
            >
              ✕
            </button>
          </div>
        </div>
        {catalog && (
          <p className="loot-hint">
            {known ? runsText(known) : "The game's catalog has no procedure by this name."}
          </p>
        )}
        <div className="procedure__fields">
          <ProcedureChanceField id={id} value={entry[1]} onChange={(number) => onValue(1, number)} />
          {widgets.map(
            (widget, k) =>
              widget && (
                <ProcedureArgumentField
                  key={k}
                  widget={widget}
                  value={values[k]}
                  onChange={(number) => onValue((k + 3) as ProcedureValueIndex, number)}
                  spells={catalog?.spells ?? []}
                  itemSpells={itemSpells}
                  categories={catalog?.categories ?? []}
                />
              ),
          )}
          {known?.cat && catalog && (
            <DamageTypeSelect
              value={entry[8]}
              onChange={(number) => onValue(8, number)}
              categories={catalog.categories}
            />
          )}
        </div>
        {name === 'pzar_maximus' && bossStats && (
          <p className="loot-hint">{pzarHealText(pzarHealPreview(bossStats.hitdice, entry[3], entry[4]))}</p>
        )}
        <label
          className="procedure__skip"
          title="Later procedures in the list are skipped whenever this one acts"
        >
          <input
            type="checkbox"
            checked={entry[2] === 1}
            onChange={(event) => onValue(2, event.target.checked ? 1 : 0)}
          />
          When it acts, skip the ones below
        </label>
      </div>
    </li>
  );
}

interface ProcedureAdderProps {
  readonly kind: PrototypeKind;
  readonly catalog: ProcedureCatalog;
  readonly full: boolean;
  readonly onAdd: (entry: ProcedureCatalogEntry) => void;
  readonly openBossBuilder: (() => void) | undefined;
}

/** Finding a catalogue procedure and appending it. */
function ProcedureAdder({ kind, catalog, full, onAdd, openBossBuilder }: ProcedureAdderProps) {
  const id = useId();
  const [search, setSearch] = useState('');
  const [chosen, setChosen] = useState('');
  const candidates = useMemo(
    () => procedureCandidates(catalog.entries, kind, search),
    [catalog, kind, search],
  );
  const candidate = candidates.find((entry) => entry.name === chosen) ?? candidates[0];
  return (
    <div className="procedures__add">
      <input
        type="search"
        aria-label="Find a procedure: shop, death, heal, damage, door…"
        placeholder="Find a procedure: shop, death, heal, damage, door…"
        value={search}
        onChange={(event) => setSearch(event.target.value)}
      />
      <div className="loot-row">
        <label htmlFor={`${id}-candidate`}>Procedure to add</label>
        <select
          id={`${id}-candidate`}
          value={candidate?.name ?? ''}
          disabled={candidates.length === 0}
          onChange={(event) => setChosen(event.target.value)}
        >
          {candidates.length === 0 && <option value="">Nothing matches</option>}
          {candidates.map((entry) => (
            <option key={entry.name} value={entry.name}>
              {procedureLabel(entry.name)}
            </option>
          ))}
        </select>
        <button type="button" disabled={full || !candidate} onClick={() => candidate && onAdd(candidate)}>
          Add
        </button>
        {openBossBuilder && (
          <button type="button" onClick={openBossBuilder}>
            ⚔ Boss Builder
          </button>
        )}
      </div>
      {candidate && (
        <p className="loot-hint">{`${procedureLabel(candidate.name)}: ${runsText(candidate)}`}</p>
      )}
    </div>
  );
}
