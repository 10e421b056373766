/** The Library tool window: every item and mobile of the loaded snapshot, searched and opened in pages. */
import { useEffect, useMemo, useRef, useState, type Ref } from 'react';
import { ToolWindow } from '../../components/ToolWindow';
import { LibraryRefreshRow } from '../LibraryRefreshRow';
import { useLibrary } from '../useLibrary';
import { indexedCodex, type IndexedCodex } from './codexIndex';
import { Field } from './Field';
import { ItemDetail } from './ItemDetail';
import { LibraryUnavailable } from './DetailParts';
import { formatName } from './itemValues';
import { LevelField, levelLimit } from './LevelField';
import { classRestrictions, itemTypes, slotLabels, sortStats } from './libraryTables';
import { MobDetail } from './MobDetail';
import { itemRow, mobRow, ResultList } from './ResultList';
import { searchItems, searchMobs } from './search';
import { ZoneFilter } from './ZoneFilter';
import './library.css';

type Tab = 'items' | 'mobs';

interface Choice {
  readonly value: string;
  readonly label: string;
}

const slotChoices: Choice[] = [
  { value: '', label: 'Any slot' },
  ...[...slotLabels].map(([value, label]) => ({ value, label })),
];
const typeChoices: Choice[] = [
  { value: '', label: 'Any type' },
  ...itemTypes.map((value) => ({ value, label: formatName(value) })),
];
const classChoices: Choice[] = [
  { value: '', label: 'Any class' },
  ...[...classRestrictions.values()].map((value) => ({ value, label: `Usable by ${value}` })),
];
const sortChoices: Choice[] = [
  { value: '', label: 'Sort by level' },
  ...sortStats.map((value) => ({ value, label: `Most ${formatName(value).toLowerCase()}` })),
];

function ChoiceField({
  label,
  choices,
  value,
  onChange,
}: {
  readonly label: string;
  readonly choices: readonly Choice[];
  readonly value: string;
  readonly onChange: (value: string) => void;
}) {
  return (
    <Field label={label}>
      {(id) => (
        <select id={id} value={value} onChange={(event) => onChange(event.target.value)}>
          {choices.map((choice) => (
            <option key={choice.value} value={choice.value}>
              {choice.label}
            </option>
          ))}
        </select>
      )}
    </Field>
  );
}

function SearchField({
  label,
  value,
  onChange,
  inputRef,
}: {
  readonly label: string;
  readonly value: string;
  readonly onChange: (text: string) => void;
  readonly inputRef?: Ref<HTMLInputElement>;
}) {
  return (
    <input
      ref={inputRef}
      type="search"
      className="library-search"
      aria-label={label}
      placeholder={label}
      value={value}
      onChange={(event) => onChange(event.target.value)}
    />
  );
}

interface ItemQuery {
  readonly text: string;
  readonly slot: string;
  readonly type: string;
  readonly cls: string;
  readonly stat: string;
  readonly maxLevel: string;
}

interface MobQuery {
  readonly text: string;
  readonly minLevel: string;
  readonly maxLevel: string;
}

function Browser({
  codex,
  tab,
  setTab,
}: {
  readonly codex: IndexedCodex;
  readonly tab: Tab;
  readonly setTab: (tab: Tab) => void;
}) {
  const [zone, setZone] = useState<number | undefined>(undefined);
  const [itemQuery, setItemQuery] = useState<ItemQuery>({
    text: '',
    slot: '',
    type: '',
    cls: '',
    stat: '',
    maxLevel: '',
  });
  const [mobQuery, setMobQuery] = useState<MobQuery>({ text: '', minLevel: '', maxLevel: '' });
  const [itemVnum, setItemVnum] = useState<number | null>(null);
  const [mobVnum, setMobVnum] = useState<number | null>(null);
  const search = useRef<HTMLInputElement>(null);

  useEffect(() => search.current?.focus(), []);

  const items = useMemo(
    () =>
      searchItems(codex, {
        ...itemQuery,
        maxLevel: levelLimit(itemQuery.maxLevel),
        zone,
      }),
    [codex, itemQuery, zone],
  );
  const mobs = useMemo(
    () =>
      searchMobs(codex, {
        text: mobQuery.text,
        minLevel: levelLimit(mobQuery.minLevel),
        maxLevel: levelLimit(mobQuery.maxLevel),
        zone,
      }),
    [codex, mobQuery, zone],
  );
  const openMob = (vnum: number) => {
    setMobVnum(vnum);
    setTab('mobs');
  };
  const openItem = (vnum: number) => {
    setItemVnum(vnum);
    setTab('items');
  };
  const item = itemVnum === null ? undefined : codex.item.get(itemVnum);
  const mob = mobVnum === null ? undefined : codex.mob.get(mobVnum);
  const editItems = (patch: Partial<ItemQuery>) => setItemQuery((query) => ({ ...query, ...patch }));
  const editMobs = (patch: Partial<MobQuery>) => setMobQuery((query) => ({ ...query, ...patch }));

  return (
    <div className="library-browser" role="tabpanel" aria-label={tab === 'items' ? 'Items' : 'Mobs'}>
      <div className="library-search-column">
        <div className="library-filters">
          <ZoneFilter zones={codex.zones} value={zone} onChange={setZone} />
          <p className="library-hint">Show sources and spawns in this zone.</p>
          {tab === 'items' ? (
            <>
              <SearchField
                label="Search items by name"
                value={itemQuery.text}
                onChange={(text) => editItems({ text })}
                inputRef={search}
              />
              <div className="library-field-row">
                <ChoiceField
                  label="Slot"
                  choices={slotChoices}
                  value={itemQuery.slot}
                  onChange={(slot) => editItems({ slot })}
                />
                <ChoiceField
                  label="Type"
                  choices={typeChoices}
                  value={itemQuery.type}
                  onChange={(type) => editItems({ type })}
                />
                <ChoiceField
                  label="Class"
                  choices={classChoices}
                  value={itemQuery.cls}
                  onChange={(cls) => editItems({ cls })}
                />
                <ChoiceField
                  label="Sort"
                  choices={sortChoices}
                  value={itemQuery.stat}
                  onChange={(stat) => editItems({ stat })}
                />
                <LevelField
                  label="Max level"
                  value={itemQuery.maxLevel}
                  onChange={(maxLevel) => editItems({ maxLevel })}
                />
              </div>
            </>
          ) : (
            <>
              <SearchField
                label="Search mobs by name"
                value={mobQuery.text}
                onChange={(text) => editMobs({ text })}
              />
              <div className="library-field-row">
                <LevelField
                  label="Min level"
                  value={mobQuery.minLevel}
                  onChange={(minLevel) => editMobs({ minLevel })}
                />
                <LevelField
                  label="Max level"
                  value={mobQuery.maxLevel}
                  onChange={(maxLevel) => editMobs({ maxLevel })}
                />
              </div>
            </>
          )}
        </div>
        {tab === 'items' ? (
          <ResultList noun="items" entries={items} row={itemRow} selected={itemVnum} onPick={setItemVnum} />
        ) : (
          <ResultList
            noun="mobs"
            entries={mobs}
            row={(each) => mobRow(codex, each)}
            selected={mobVnum}
            onPick={setMobVnum}
          />
        )}
      </div>
      <div className="library-page">
        {tab === 'items' &&
          (item ? (
            <ItemDetail codex={codex} item={item} onMob={openMob} onItem={openItem} />
          ) : (
            <p className="library-hint">Pick an item to see its stats and where to get it.</p>
          ))}
        {tab === 'mobs' &&
          (mob ? (
            <MobDetail codex={codex} mob={mob} onItem={openItem} />
          ) : (
            <p className="library-hint">Pick a mob to see its stats and what it carries.</p>
          ))}
      </div>
    </div>
  );
}

export function LibraryWindow({ onClose }: { readonly onClose: () => void }) {
  const library = useLibrary();
  const codex = useMemo(() => (library.codex ? indexedCodex(library.codex) : null), [library.codex]);
  const [tab, setTab] = useState<Tab>('items');
  const tabLabel = (each: Tab) => {
    const name = each === 'items' ? 'Items' : 'Mobs';
    if (!codex) return name;
    return `${name} (${(each === 'items' ? codex.items : codex.mobs).length.toLocaleString()})`;
  };
  return (
    <ToolWindow id="library">
      <section className="modal library-window" role="dialog" aria-label="Library">
        <header className="modal-head">
          <div role="tablist" aria-label="Library" className="library-tabs">
            {(['items', 'mobs'] as const).map((each) => (
              <button
                type="button"
                role="tab"
                key={each}
                aria-selected={each === tab}
                onClick={() => setTab(each)}
              >
                {tabLabel(each)}
              </button>
            ))}
          </div>
          <span className="library-grow" />
          <button type="button" onClick={onClose}>
            Close
          </button>
        </header>
        <div className="modal-body library-body">
          <LibraryRefreshRow library={library} />
          {codex ? (
            <Browser codex={codex} tab={tab} setTab={setTab} />
          ) : (
            <LibraryUnavailable error={library.error} loading="Loading the library from the game…" />
          )}
        </div>
      </section>
    </ToolWindow>
  );
}
