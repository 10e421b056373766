import { useEffect, useId, useRef, useState } from 'react';
import type { BuilderClient } from '../../session/builder/builderClient';
import { zoneOverview } from '../../session/builder/prototypeRequests';
import { chancePercent } from '../loot/dropChances';
import { shownZoneName } from './resetOperations';
import { zoneRowOf, type ZoneRow } from './zoneRow';
import { diffZoneSettings } from './zoneSettingsDiff';
import { resetModeLabel } from './zoneSettingsOperations';
import { saveButtonText, saveZonesTable } from './zonesTableSave';
import {
  editRow,
  KEEP_ALL,
  overviewFailedText,
  refreshFailedText,
  stageBulk,
  ZONE_CHANGES_DISCARDED,
  ZONE_SETTINGS_REFRESHED,
  zoneCountText,
  zoneFound,
  type BulkSettings,
  type RowEdit,
} from './zonesTableStaging';
import '../forms/fields/fields.css';
import './zoneCommands.css';

/**
 * Props of the zones table. The Build window keeps it mounted while the game's catalogues are known and shows
 * it in the Zones view:
 *
 * ```tsx
 * <ZonesTable client={client} meta={meta} visible={view === 'zones'} onOpen={(zone) => openZoneCommands(zone)}
 *   onLoaded={(rows) => replaceZoneList(rows)} onDirty={setZonesDirty} onBusy={setZonesBusy} />
 * ```
 */
export interface ZonesTableProps {
  readonly client: BuilderClient;
  /** The game's catalogues; its `forge_themes` are the looks offered. */
  readonly meta: Readonly<Record<string, unknown>>;
  /** Shown; a hidden table keeps its staged changes. */
  readonly visible: boolean;
  /** Opens a zone's reset commands; offered only while nothing is staged. */
  readonly onOpen: (zone: number) => void;
  /** The zones as the game sent them, after every read. */
  readonly onLoaded?: (rows: ZoneRow[]) => void;
  /** Whether changes are staged and not saved. */
  readonly onDirty?: (dirty: boolean) => void;
  /** Whether the table is reading or saving. */
  readonly onBusy?: (busy: boolean) => void;
}

interface Copies {
  readonly saved: readonly ZoneRow[];
  readonly staged: readonly ZoneRow[];
}

const READING = 'Reading zone settings…';
const MODES = [0, 1, 2];
const LEAVE_BLOCKED = 'Save or discard staged settings before leaving this table';

const errorText = (error: unknown) => (error instanceof Error ? error.message : String(error));

const rowsOf = (rows: readonly unknown[]): ZoneRow[] =>
  rows.map(zoneRowOf).filter((row): row is ZoneRow => row !== undefined && row.vnum !== undefined);

const themesOf = (meta: Readonly<Record<string, unknown>>): string[] =>
  Array.isArray(meta.forge_themes)
    ? meta.forge_themes.filter((theme): theme is string => typeof theme === 'string')
    : [];

/** Settings of many zones at once, staged here and saved together, one setting at a time. */
export function ZonesTable({ client, meta, visible, onOpen, onLoaded, onDirty, onBusy }: ZonesTableProps) {
  const titleId = useId();
  const [copies, setCopies] = useState<Copies | null>(null);
  const [readFor, setReadFor] = useState<BuilderClient | null>(null);
  const [readError, setReadError] = useState('');
  const [reading, setReading] = useState(false);
  const [saving, setSaving] = useState(false);
  const [status, setStatus] = useState('');
  const [find, setFind] = useState('');
  const [selected, setSelected] = useState<ReadonlySet<number>>(new Set());
  const [bulk, setBulk] = useState<BulkSettings>(KEEP_ALL);

  // A new client reads the game's zones afresh; its answer is the saved and the staged copy.
  if (readFor !== client) {
    setReadFor(client);
    setCopies(null);
    setReadError('');
    setStatus('');
    setSelected(new Set());
    setReading(true);
    setSaving(false);
  }
  useEffect(() => {
    let current = true;
    zoneOverview(client).then(
      (answer) => {
        if (!current) return;
        const rows = rowsOf(answer);
        setCopies({ saved: rows, staged: rows });
        setReading(false);
        onLoaded?.(rows);
      },
      (error: unknown) => {
        if (!current) return;
        setReadError(overviewFailedText(errorText(error)));
        setReading(false);
      },
    );
    return () => {
      current = false;
    };
    // A new client alone starts a read; the callbacks may change on every render of the window.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [client]);

  // A save or refresh that ends after the client changed belongs to the old connection's zones.
  const currentClient = useRef(client);
  useEffect(() => {
    currentClient.current = client;
  }, [client]);

  const edits = copies ? diffZoneSettings(copies.saved, copies.staged) : [];
  const staged = edits.length > 0;
  const busy = reading || saving;
  useEffect(() => onDirty?.(staged), [staged, onDirty]);
  useEffect(() => {
    if (!busy || !onBusy) return undefined;
    onBusy(true);
    return () => onBusy(false);
  }, [busy, onBusy]);

  const themes = themesOf(meta);
  const changedZones = new Set(edits.map((edit) => edit.zone));
  const shown = copies ? copies.staged.filter((row) => zoneFound(row, find)) : [];

  const stage = (zone: number, edit: RowEdit) =>
    setCopies(
      (old) =>
        old && {
          ...old,
          staged: old.staged.map((row) => (row.vnum === zone ? editRow(row, edit, meta) : row)),
        },
    );

  const refresh = async () => {
    setReading(true);
    try {
      const rows = rowsOf(await zoneOverview(client));
      if (currentClient.current !== client) return;
      setCopies({ saved: rows, staged: rows });
      setStatus(ZONE_SETTINGS_REFRESHED);
      onLoaded?.(rows);
    } catch (error) {
      if (currentClient.current !== client) return;
      setStatus(refreshFailedText(errorText(error)));
    }
    setReading(false);
  };

  const save = async () => {
    if (!copies) return;
    setSaving(true);
    const after = await saveZonesTable(client, copies, setStatus);
    if (currentClient.current !== client) return;
    setCopies({ saved: after.saved, staged: after.staged });
    setStatus(after.status);
    setSaving(false);
  };

  const toggle = (zone: number, on: boolean) =>
    setSelected((old) => {
      const next = new Set(old);
      if (on) next.add(zone);
      else next.delete(zone);
      return next;
    });

  const bulkChoice = (
    key: keyof BulkSettings,
    label: string,
    choices: readonly (readonly [string, string])[],
  ) => (
    <label className="form-field">
      <span className="form-field__label">{label}</span>
      <select
        value={bulk[key]}
        disabled={busy}
        onChange={(event) => setBulk({ ...bulk, [key]: event.target.value })}
      >
        <option value="">Keep</option>
        {choices.map(([value, text]) => (
          <option key={value} value={value}>
            {text}
          </option>
        ))}
      </select>
    </label>
  );
  const bulkNumber = (key: 'lifespan' | 'chance', label: string, min: number, max: number, step: number) => (
    <label className="form-field">
      <span className="form-field__label">{label}</span>
      <input
        type="number"
        min={min}
        max={max}
        step={step}
        placeholder="Keep"
        value={bulk[key]}
        disabled={busy}
        onChange={(event) => setBulk({ ...bulk, [key]: event.target.value })}
      />
    </label>
  );
  const onOff = [
    ['On', 'On'],
    ['Off', 'Off'],
  ] as const;

  return (
    <section className="zones-table" aria-labelledby={titleId} hidden={!visible}>
      <h3 id={titleId}>Zones</h3>
      <p className="form-hint">
        Edit settings across zones, then Save or Discard. Zone commands open the detailed reset editor.
      </p>
      <div className="form-row zones-table__tools">
        <input
          type="search"
          aria-label="Find zone by name or number"
          placeholder="Find zone by name or number"
          value={find}
          onChange={(event) => setFind(event.target.value)}
        />
        <span>{zoneCountText(shown.length, selected.size)}</span>
        <button
          type="button"
          disabled={shown.length === 0}
          onClick={() => setSelected(new Set([...selected, ...shown.map((row) => row.vnum as number)]))}
        >
          Select shown
        </button>
        <button type="button" disabled={selected.size === 0} onClick={() => setSelected(new Set())}>
          Clear selection
        </button>
        <span className="zones-table__gap" />
        <button type="button" disabled={busy || staged || copies === null} onClick={() => void refresh()}>
          Refresh
        </button>
        <button
          type="button"
          disabled={busy || !staged}
          onClick={() => {
            setCopies((old) => old && { ...old, staged: old.saved });
            setStatus(ZONE_CHANGES_DISCARDED);
          }}
        >
          Discard
        </button>
        <button type="button" className="primary" disabled={busy || !staged} onClick={() => void save()}>
          {saving ? 'Saving…' : saveButtonText(edits.length)}
        </button>
      </div>
      <p className="zones-table__status" role="status">
        {copies === null ? readError || READING : status}
      </p>
      {selected.size > 0 && copies !== null && (
        <fieldset className="form-section zones-table__bulk">
          <legend>Set on {selected.size} selected zones</legend>
          <div className="zones-table__bulk-fields">
            {bulkNumber('lifespan', 'Reset minutes', 0, 9999, 1)}
            {bulkChoice(
              'mode',
              'Reset type',
              MODES.map((mode) => [String(mode), resetModeLabel(mode)]),
            )}
            {bulkChoice('autoexits', 'Show exits', onOff)}
            {bulkChoice('forge', 'Forged drops', onOff)}
            {bulkChoice(
              'theme',
              'Gear look',
              themes.map((theme) => [theme, theme]),
            )}
            {bulkNumber('chance', 'Chance %', 0.1, 100, 0.1)}
          </div>
          <div className="form-row">
            <button
              type="button"
              disabled={busy}
              onClick={() => {
                const next = stageBulk(copies.staged, selected, bulk, meta);
                setCopies({ ...copies, staged: next.staged });
                setStatus(next.note);
              }}
            >
              Stage on selected
            </button>
          </div>
        </fieldset>
      )}
      {copies !== null && (
        <div className="zones-table__scroll">
          <table className="zones-table__grid">
            <thead>
              <tr>
                <th scope="col">Select</th>
                <th scope="col">Zone</th>
                <th scope="col">Name / room range</th>
                <th scope="col">Reset minutes</th>
                <th scope="col">Reset type</th>
                <th scope="col">Show exits</th>
                <th scope="col">Hide from Codex</th>
                <th scope="col">Forged drops</th>
                <th scope="col">Gear look</th>
                <th scope="col">Chance %</th>
                <th scope="col">Details</th>
              </tr>
            </thead>
            <tbody>
              {shown.map((row) => (
                <ZoneTableRow
                  key={row.vnum}
                  row={row}
                  themes={themes}
                  changed={changedZones.has(row.vnum as number)}
                  selected={selected.has(row.vnum as number)}
                  busy={busy}
                  staged={staged}
                  onSelect={(on) => toggle(row.vnum as number, on)}
                  onEdit={(edit) => stage(row.vnum as number, edit)}
                  onOpen={() => onOpen(row.vnum as number)}
                />
              ))}
            </tbody>
          </table>
        </div>
      )}
    </section>
  );
}

interface ZoneTableRowProps {
  readonly row: ZoneRow;
  readonly themes: readonly string[];
  readonly changed: boolean;
  readonly selected: boolean;
  readonly busy: boolean;
  /** Changes are staged: leaving for a zone's commands waits for Save or Discard. */
  readonly staged: boolean;
  readonly onSelect: (on: boolean) => void;
  readonly onEdit: (edit: RowEdit) => void;
  readonly onOpen: () => void;
}

/** One zone's staged settings, each cell edited in place. */
function ZoneTableRow({
  row,
  themes,
  changed,
  selected,
  busy,
  staged,
  onSelect,
  onEdit,
  onOpen,
}: ZoneTableRowProps) {
  const zone = row.vnum as number;
  const name = shownZoneName(row.name);
  const label = (column: string) => `${column}, zone ${zone}`;
  const looks = row.forge && !themes.includes(row.forge.theme) ? [...themes, row.forge.theme] : themes;
  const modes = MODES.includes(row.mode) ? MODES : [...MODES, row.mode];
  const switchCell = (field: 'autoexits' | 'codexhidden', column: string) => (
    <td>
      <select
        aria-label={label(column)}
        value={row[field] ? 1 : 0}
        disabled={busy}
        onChange={(event) => onEdit({ field, value: event.target.value === '1' ? 1 : 0 })}
      >
        <option value={1}>On</option>
        <option value={0}>Off</option>
      </select>
    </td>
  );
  return (
    <tr className={changed ? 'zones-table__row--changed' : undefined}>
      <td>
        <input
          type="checkbox"
          aria-label={`Select zone ${zone}`}
          checked={selected}
          onChange={(event) => onSelect(event.target.checked)}
        />
      </td>
      <td>#{zone}</td>
      <td>
        <span className="zones-table__name">{name}</span>{' '}
        <span className="form-hint">
          #{row.low}–{row.high}
        </span>
      </td>
      <td>
        <StagedNumber
          value={row.lifespan}
          label={label('Reset minutes')}
          step={1}
          disabled={busy}
          onNumber={(value) => onEdit({ field: 'lifespan', value })}
        />
      </td>
      <td>
        <select
          aria-label={label('Reset type')}
          value={row.mode}
          disabled={busy}
          onChange={(event) => onEdit({ field: 'mode', value: Number(event.target.value) })}
        >
          {modes.map((mode) => (
            <option key={mode} value={mode}>
              {resetModeLabel(mode)}
            </option>
          ))}
        </select>
      </td>
      {switchCell('autoexits', 'Show exits')}
      {switchCell('codexhidden', 'Hide from Codex')}
      <td>
        <select
          aria-label={label('Forged drops')}
          value={row.forge ? 'on' : 'off'}
          disabled={busy}
          onChange={(event) => onEdit({ field: 'forge', on: event.target.value === 'on' })}
        >
          <option value="on">On</option>
          <option value="off">Off</option>
        </select>
      </td>
      <td>
        <select
          aria-label={label('Gear look')}
          value={row.forge?.theme ?? ''}
          disabled={busy}
          onChange={(event) => onEdit({ field: 'theme', value: event.target.value })}
        >
          {!row.forge && <option value="">off</option>}
          {looks.map((theme) => (
            <option key={theme} value={theme}>
              {theme}
            </option>
          ))}
        </select>
      </td>
      <td>
        <StagedNumber
          value={row.forge ? Number(chancePercent(row.forge.chance)) : undefined}
          label={label('Chance %')}
          step={0.1}
          disabled={busy}
          onNumber={(percent) => onEdit({ field: 'chance', percent })}
        />
      </td>
      <td>
        <button
          type="button"
          title={staged ? LEAVE_BLOCKED : "Open this zone's reset commands"}
          disabled={busy || staged}
          onClick={onOpen}
        >
          Commands →
        </button>
      </td>
    </tr>
  );
}

interface StagedNumberProps {
  /** The staged value; none shows "off". */
  readonly value: number | undefined;
  readonly label: string;
  readonly step: number;
  readonly disabled: boolean;
  readonly onNumber: (value: number) => void;
}

/**
 * A number cell that stages every complete number as it is typed and keeps the builder's text while the
 * field has the focus, so that "0." or an emptied field can be typed through.
 */
function StagedNumber({ value, label, step, disabled, onNumber }: StagedNumberProps) {
  const [typing, setTyping] = useState<string | null>(null);
  return (
    <input
      type="text"
      inputMode="decimal"
      className="zones-table__number"
      aria-label={label}
      placeholder="off"
      value={typing ?? (value === undefined ? '' : String(value))}
      disabled={disabled}
      onChange={(event) => {
        const text = event.target.value.replace(step < 1 ? /[^\d.]/g : /\D/g, '');
        setTyping(text);
        if (/^\d+(\.\d*)?$|^\.\d+$/.test(text)) onNumber(Number(text));
      }}
      onBlur={() => setTyping(null)}
    />
  );
}
