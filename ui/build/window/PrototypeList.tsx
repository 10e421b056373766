import type { PrototypeKind } from '../model/prototypeRecord';
import { NewPrototype, type CreateChoice } from '../lifecycle/NewPrototype';
import { rowText, rowTooltip, shownRows, type ListRow } from './prototypeList';

const kindTabs: readonly { readonly kind: PrototypeKind; readonly label: string }[] = [
  { kind: 'room', label: 'Rooms' },
  { kind: 'mob', label: 'Mobs' },
  { kind: 'obj', label: 'Objects' },
];

export interface PrototypeListProps {
  readonly kind: PrototypeKind;
  /** The game's rows; null while they are read. */
  readonly rows: readonly ListRow[] | null;
  readonly filter: string;
  /** The prototype open in the form, which the list marks. */
  readonly openVnum: number | undefined;
  /** The list shows every zone at once: nothing can be created in it. */
  readonly allZones: boolean;
  /** A right click on a room or mobile row travels there. */
  readonly travel: boolean;
  readonly busy: boolean;
  readonly onKind: (kind: PrototypeKind) => void;
  readonly onFilter: (filter: string) => void;
  readonly onOpen: (vnum: number) => void;
  readonly onTravel: (vnum: number) => void;
  readonly onCreate: (choice: CreateChoice) => Promise<boolean>;
}

/** The Build window's left column: the kinds, the filter, the create form and the zone's prototypes. */
export function PrototypeList(props: PrototypeListProps) {
  const { kind, rows, filter, openVnum, allZones, travel, busy } = props;
  const shown = rows && shownRows(rows, filter);
  return (
    <div className="build-list">
      <div role="tablist" aria-label="What to edit" className="build-tabs">
        {kindTabs.map((each) => (
          <button
            type="button"
            role="tab"
            key={each.kind}
            aria-selected={each.kind === kind}
            disabled={busy}
            onClick={() => each.kind !== kind && props.onKind(each.kind)}
          >
            {each.label}
          </button>
        ))}
      </div>
      <input
        type="search"
        aria-label="Filter by number or name"
        placeholder="Filter by number or name"
        value={filter}
        disabled={busy}
        onChange={(event) => props.onFilter(event.target.value)}
      />
      {!allZones && <NewPrototype key={kind} kind={kind} busy={busy} onCreate={props.onCreate} />}
      {shown ? (
        <>
          <p className="build-count">{shown.count}</p>
          <ul className="build-rows" aria-label="Prototypes">
            {shown.rows.map((row) => (
              <li key={row.vnum}>
                <button
                  type="button"
                  title={rowTooltip(row, kind, travel)}
                  aria-current={row.vnum === openVnum ? 'true' : undefined}
                  disabled={busy}
                  onClick={() => props.onOpen(row.vnum)}
                  onContextMenu={(event) => {
                    if (!travel || kind === 'obj') return;
                    event.preventDefault();
                    props.onTravel(row.vnum);
                  }}
                >
                  {rowText(row)}
                </button>
              </li>
            ))}
          </ul>
        </>
      ) : (
        <p className="build-count" role="status">
          Loading the list…
        </p>
      )}
    </div>
  );
}
