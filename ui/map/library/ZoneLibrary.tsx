/**
 * The zone's Library panel beside the map: the mobiles and items one can get in the zone and its key
 * places. A mobile's load rooms and a chosen place light up on the map through `onRooms`; pages opened
 * from links keep a back stack.
 */
import { useEffect, useLayoutEffect, useMemo, useRef, useState } from 'react';
import { LibraryRefreshRow } from '../LibraryRefreshRow';
import { useLibrary } from '../useLibrary';
import { indexedCodex, type IndexedCodex, type LibraryPlace } from './codexIndex';
import { ItemDetail } from './ItemDetail';
import { LibraryUnavailable } from './DetailParts';
import { placeKinds } from './libraryTables';
import { MobDetail } from './MobDetail';
import { itemRow, mobRow, ResultList } from './ResultList';
import { searchItems, searchMobs } from './search';
import './library.css';

export interface ZoneLibraryProps {
  readonly zoneVnum: number;
  /** Lights these rooms on the map (none clears); `pick` also picks the first as the route's goal. */
  readonly onRooms: (rooms: readonly number[] | null, pick: boolean) => void;
  readonly roomName: (vnum: number) => string | undefined;
  /** A new value clears the selection, the chosen place and the back stack. */
  readonly resetToken: unknown;
  readonly publicOnly: boolean;
}

type Tab = 'Mobs' | 'Items' | 'Key Locations';

interface Selection {
  readonly kind: 'mob' | 'item';
  readonly vnum: number;
}

/** What "← Back" and closing a page come back to. */
interface ViewState {
  readonly tab: Tab;
  readonly selection: Selection | null;
  readonly text: string;
  readonly scroll: number;
}

const noText: Readonly<Record<Tab, string>> = { Mobs: '', Items: '', 'Key Locations': '' };

function zonePlaces(codex: IndexedCodex, zoneVnum: number): LibraryPlace[] {
  const zone = codex.zone.get(zoneVnum);
  if (!zone) return [];
  return codex.places.filter((place) => place.room >= zone.low && place.room <= zone.high);
}

function hasSourceIn(codex: IndexedCodex, selection: Selection, zoneVnum: number): boolean {
  const zones = selection.kind === 'mob' ? codex.mobZones : codex.itemZones;
  return zones.get(selection.vnum)?.has(zoneVnum) ?? false;
}

function KeyLocations({
  places,
  roomName,
  chosen,
  onChoose,
}: {
  readonly places: readonly LibraryPlace[];
  readonly roomName: (vnum: number) => string | undefined;
  readonly chosen: LibraryPlace | null;
  readonly onChoose: (place: LibraryPlace | null) => void;
}) {
  if (places.length === 0)
    return <p className="library-hint">No shops or services are listed in this zone.</p>;
  return (
    <div className="library-places">
      <p className="library-hint">Click a place to light it up on the map and see the walking route.</p>
      {chosen && (
        <div className="library-detail-head">
          <h3>{chosen.label || roomName(chosen.room) || `#${chosen.room}`}</h3>
          <button
            type="button"
            className="library-close"
            aria-label="Close location details"
            onClick={() => onChoose(null)}
          >
            ×
          </button>
        </div>
      )}
      {[...placeKinds].map(([kind, title]) => {
        const group = places.filter((place) => place.kind === kind);
        if (group.length === 0) return null;
        return (
          <section key={kind} aria-label={title}>
            <h4>{title}</h4>
            <ul className="library-links">
              {group.map((place, index) => (
                <li key={index}>
                  <button
                    type="button"
                    className="library-link"
                    aria-current={place === chosen ? 'true' : undefined}
                    onClick={() => onChoose(place)}
                  >
                    {place.label ?? ''}
                    <span className="library-row-text">{roomName(place.room) ?? `#${place.room}`}</span>
                  </button>
                </li>
              ))}
            </ul>
          </section>
        );
      })}
    </div>
  );
}

function ZoneContents({ codex, ...props }: ZoneLibraryProps & { readonly codex: IndexedCodex }) {
  const { zoneVnum, roomName, resetToken } = props;
  const [tab, setTab] = useState<Tab>('Mobs');
  const [selection, setSelection] = useState<Selection | null>(null);
  const [texts, setTexts] = useState(noText);
  const [stack, setStack] = useState<readonly ViewState[]>([]);
  const [place, setPlace] = useState<LibraryPlace | null>(null);
  const scroller = useRef<HTMLDivElement>(null);
  const restoreScroll = useRef<number | null>(null);
  const onRooms = useRef(props.onRooms);
  useLayoutEffect(() => {
    onRooms.current = props.onRooms;
  });
  /** The highlight last told, so that the same one is never told twice in a row. */
  const told = useRef<string>('none');

  const tell = (rooms: readonly number[] | null, pick: boolean) => {
    told.current = rooms === null ? 'none' : rooms.join(',');
    onRooms.current(rooms, pick);
  };

  const zone = codex.zone.get(zoneVnum);
  const places = useMemo(() => zonePlaces(codex, zoneVnum), [codex, zoneVnum]);
  const text = texts[tab];
  const items = useMemo(
    () => searchItems(codex, { zone: zoneVnum, text: texts.Items }),
    [codex, zoneVnum, texts.Items],
  );
  const mobs = useMemo(
    () => searchMobs(codex, { zone: zoneVnum, text: texts.Mobs }),
    [codex, zoneVnum, texts.Mobs],
  );

  // The selected mobile's load rooms light up; an item or no selection lights nothing.
  useEffect(() => {
    if (tab === 'Key Locations') return;
    const rooms = selection?.kind === 'mob' ? (codex.mob.get(selection.vnum)?.rooms ?? []) : null;
    const key = rooms === null ? 'none' : rooms.join(',');
    if (key === told.current) return;
    told.current = key;
    onRooms.current(rooms, false);
  }, [codex, selection, tab]);

  const firstToken = useRef(resetToken);
  useEffect(() => {
    if (Object.is(firstToken.current, resetToken)) return;
    firstToken.current = resetToken;
    setSelection(null);
    setPlace(null);
    setStack([]);
    tell(null, true);
  }, [resetToken]);

  useLayoutEffect(() => {
    if (restoreScroll.current === null || !scroller.current) return;
    scroller.current.scrollTop = restoreScroll.current;
    restoreScroll.current = null;
  });

  const current = (): ViewState => ({ tab, selection, text, scroll: scroller.current?.scrollTop ?? 0 });
  const show = (state: ViewState) => {
    setTab(state.tab);
    setSelection(state.selection);
    setTexts((all) => ({ ...all, [state.tab]: state.text }));
    restoreScroll.current = state.scroll;
  };

  const chooseTab = (next: Tab) => {
    setTab(next);
    setSelection(null);
    setStack([]);
    setPlace(null);
    tell(null, true);
  };
  const follow = (next: Selection) => {
    setStack((all) => [...all, current()]);
    setTab(next.kind === 'mob' ? 'Mobs' : 'Items');
    setSelection(next);
  };
  const back = () => {
    const previous = stack[stack.length - 1];
    if (!previous) return;
    setStack(stack.slice(0, -1));
    show(previous);
    if (previous.selection === null) tell(null, true);
  };
  const close = () => {
    const bottom = stack[0];
    if (bottom) show({ ...bottom, selection: null });
    else setSelection(null);
    setStack([]);
    tell(null, true);
  };
  const choosePlace = (next: LibraryPlace | null) => {
    setPlace(next);
    tell(next ? [next.room] : null, true);
  };

  const tabs: Tab[] =
    places.length > 0 || tab === 'Key Locations' ? ['Mobs', 'Items', 'Key Locations'] : ['Mobs', 'Items'];
  const item = selection?.kind === 'item' ? codex.item.get(selection.vnum) : undefined;
  const mob = selection?.kind === 'mob' ? codex.mob.get(selection.vnum) : undefined;
  const page = item ? (
    <ItemDetail
      codex={codex}
      item={item}
      onClose={close}
      onMob={(vnum) => follow({ kind: 'mob', vnum })}
      onItem={(vnum) => follow({ kind: 'item', vnum })}
    />
  ) : mob ? (
    <MobDetail codex={codex} mob={mob} onClose={close} onItem={(vnum) => follow({ kind: 'item', vnum })} />
  ) : null;

  return (
    <>
      <div role="tablist" aria-label="Zone contents" className="library-tabs">
        {tabs.map((each) => (
          <button
            type="button"
            role="tab"
            key={each}
            aria-selected={each === tab}
            onClick={() => chooseTab(each)}
          >
            {each}
          </button>
        ))}
      </div>
      <div role="tabpanel" aria-label={tab} className="library-zone-panel">
        {tab === 'Key Locations' ? (
          <KeyLocations places={places} roomName={roomName} chosen={place} onChoose={choosePlace} />
        ) : (
          <>
            <p className="library-hint">{`Obtainable in ${zone?.name ?? 'this zone'}.`}</p>
            <input
              type="search"
              className="library-search"
              aria-label={tab === 'Mobs' ? 'Search zone mobs' : 'Search zone items'}
              placeholder={tab === 'Mobs' ? 'Search mobs by name' : 'Search items by name'}
              value={text}
              onChange={(event) => setTexts((all) => ({ ...all, [tab]: event.target.value }))}
            />
            {selection !== null && stack.length > 0 && (
              <button type="button" className="library-back" onClick={back}>
                ← Back
              </button>
            )}
            {selection !== null && !hasSourceIn(codex, selection, zoneVnum) && (
              <p className="library-hint">This linked entry has no listed source in the displayed zone.</p>
            )}
            {page}
            {tab === 'Mobs' ? (
              <ResultList
                noun="mobs"
                entries={mobs}
                row={(each) => mobRow(codex, each)}
                selected={selection?.kind === 'mob' ? selection.vnum : null}
                onPick={(vnum) => setSelection({ kind: 'mob', vnum })}
                scrollRef={scroller}
              />
            ) : (
              <ResultList
                noun="items"
                entries={items}
                row={itemRow}
                selected={selection?.kind === 'item' ? selection.vnum : null}
                onPick={(vnum) => setSelection({ kind: 'item', vnum })}
                scrollRef={scroller}
              />
            )}
          </>
        )}
      </div>
    </>
  );
}

export function ZoneLibrary(props: ZoneLibraryProps) {
  const library = useLibrary(props.publicOnly);
  const codex = useMemo(() => (library.codex ? indexedCodex(library.codex) : null), [library.codex]);
  return (
    <section className="zone-library" aria-label="Zone library">
      <LibraryRefreshRow library={library} />
      {codex ? (
        <ZoneContents codex={codex} {...props} />
      ) : (
        <LibraryUnavailable error={library.error} loading="Loading the library…" />
      )}
    </section>
  );
}
