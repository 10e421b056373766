import { useId, type ReactNode } from 'react';
import { eventNamesOf } from './scriptEvents';
import {
  filterScripts,
  scriptCountText,
  type HostFilter,
  type ScriptFilters,
  type ScriptZone,
  type StatusFilter,
} from './scriptList';
import { scriptHostOf, type ScriptEventInfo, type ScriptListRow } from './triggerRecord';

export interface ScriptFinderProps {
  readonly rows?: readonly ScriptListRow[];
  readonly catalog: readonly ScriptEventInfo[];
  readonly zone?: ScriptZone;
  readonly free?: number;
  readonly filters: ScriptFilters;
  readonly typed: string;
  readonly open?: number;
  readonly busy: boolean;
  /** The Build window's tab strip, drawn above the list. */
  readonly tabStrip?: ReactNode;
  readonly onFilters: (filters: ScriptFilters) => void;
  readonly onTyped: (typed: string) => void;
  readonly onSubmit: () => void;
  readonly onPick: (vnum: number) => void;
}

const hostChips: readonly [HostFilter, string][] = [
  ['all', 'All hosts'],
  [0, 'Mobile'],
  [1, 'Object'],
  [2, 'Room'],
];
const statusChips: readonly [StatusFilter, string][] = [
  ['all', 'All status'],
  ['active', 'Active'],
  ['off', 'Draft / off'],
];

function Chips<T>(props: {
  label: string;
  chips: readonly (readonly [T, string])[];
  value: T;
  onPick: (value: T) => void;
}) {
  return (
    <div className="scripts-chips" role="group" aria-label={props.label}>
      {props.chips.map(([value, label]) => (
        <button
          key={label}
          type="button"
          aria-pressed={props.value === value}
          onClick={() => props.onPick(value)}
        >
          {label}
        </button>
      ))}
    </div>
  );
}

/** The list side of the scripts tab: the number box, the filters and the zone's scripts. */
export function ScriptFinder(props: ScriptFinderProps) {
  const { rows, catalog, zone, free, filters, busy } = props;
  const id = useId();
  const shown = rows ? filterScripts(rows, zone, filters, catalog) : [];
  return (
    <div className="scripts-finder">
      {props.tabStrip}
      <fieldset className="scripts-finder__body" disabled={busy} aria-label="Game scripts">
        <form
          className="scripts-finder__number"
          onSubmit={(e) => {
            e.preventDefault();
            props.onSubmit();
          }}
        >
          <input
            aria-label="Trigger number"
            inputMode="numeric"
            placeholder={free === undefined ? 'Trigger #' : `Trigger # (blank: next free, ${free})`}
            value={props.typed}
            onChange={(e) => props.onTyped(e.target.value.replace(/\D/g, ''))}
          />
          <button type="submit">{props.typed === '' ? 'New script' : 'Open or create'}</button>
        </form>
        <Chips
          label="Host"
          chips={hostChips}
          value={filters.host}
          onPick={(host) => props.onFilters({ ...filters, host })}
        />
        <Chips
          label="Status"
          chips={statusChips}
          value={filters.status}
          onPick={(status) => props.onFilters({ ...filters, status })}
        />
        <input
          id={`${id}-find`}
          type="search"
          aria-label="Find script by number, name or event"
          placeholder="Find script by number, name or event"
          value={filters.text}
          onChange={(e) => props.onFilters({ ...filters, text: e.target.value })}
        />
        <p className="form-hint" aria-live="polite">
          {scriptCountText(rows, shown.length, zone)}
        </p>
        <ul className="scripts-finder__list">
          {shown.map((row) => (
            <li key={row.vnum}>
              <button
                type="button"
                className="scripts-finder__row"
                aria-current={row.vnum === props.open ? 'true' : undefined}
                onClick={() => props.onPick(row.vnum)}
              >
                <span className="scripts-finder__title">
                  #{row.vnum} · {row.name}
                </span>
                <span className={row.active ? 'scripts-status--on' : 'scripts-status--off'}>
                  {row.active ? 'Active' : 'Draft'}
                </span>
                <span>{scriptHostOf(row.host).label}</span>
                <span className="scripts-finder__events">
                  {eventNamesOf(catalog, row.host, row.events).join(', ')}
                </span>
                <span>{row.attachments} attached</span>
              </button>
            </li>
          ))}
        </ul>
      </fieldset>
    </div>
  );
}
