import type { ReactNode } from 'react';
import type { PrototypeKind } from '../model/prototypeRecord';
import { NewPrototype, type CreateChoice } from '../lifecycle/NewPrototype';
import { rowText, rowTooltip, shownRows, type ListRow } from './prototypeList';

export interface PrototypeListProps {
  /** The window's tab strip, above the list. */
  readonly tabs: ReactNode;
  readonly kind: PrototypeKind;
  /** The game's rows; null while they are read. */
  readonly rows: readonly ListRow[] | null;
  readonly filter: string;
  /** The prototype open in the form, which the list marks. */
  readonly openVnum: number | undefined;
  /** Nothing can be created here: the list shows every zone at once, or the zones table is open. */
  readonly noCreate: boolean;
  /** A right click on a room or mobile row travels there. */
  readonly travel: boolean;
  readonly busy: boolean;
  readonly onFilter: (filter: string) => void;
  readonly onOpen: (vnum: number) => void;
  readonly onTravel: (vnum: number) => void;
  readonly onCreate: (choice: CreateChoice) => Promise<boolean>;
}

/** The Build window's left column: the kinds, the filter, the create form and the zone's prototypes. */
export function PrototypeList(props: PrototypeListProps) {
  const { kind, rows, filter, openVnum, noCreate, travel, busy } = props;
  const shown = rows && shownRows(rows, filter);
  return (
    <div className="build-list">
      {props.tabs}
      <input
        type="search"
        aria-label="Filter by number or name"
        placeholder="Filter by number or name"
        value={filter}
        disabled={busy}
        onChange={(event) => props.onFilter(event.target.value)}
      />
      {!noCreate && <NewPrototype key={kind} kind={kind} busy={busy} onCreate={props.onCreate} />}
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
