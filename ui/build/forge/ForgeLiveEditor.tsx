import { useEffect, useState } from 'react';
import type { BuilderClient } from '../../session/builder/builderClient';
import type { ZoneRow } from '../zones/zoneRow';
import { forgeInputStyle, ForgeTable, ForgeTabs } from './ForgeTable';
import {
  changedForgeCells,
  forgeCellMarks,
  forgeDraftText,
  forgeFooter,
  forgeSaveLabel,
  LOADING_FORGE_RULES,
  loadForgeRows,
  resetForgeCell,
  saveForgeCells,
  type ForgeDrafts,
} from './forgeLiveTables';
import {
  forgeCellKey,
  forgeCellTip,
  forgeResetTip,
  forgeTabs,
  type ForgeRow,
  type ForgeTabId,
} from './forgeTables';
import { ForgeZoneRulesEditor } from './ForgeZoneRulesEditor';
import './forge.css';

export interface ForgeLiveEditorProps {
  readonly client: BuilderClient;
  /** The builder's zones, offered to the zone drop rules. */
  readonly zones: readonly Pick<ZoneRow, 'vnum' | 'name'>[];
  /** Hears whether some cell holds an unsaved draft. */
  readonly onDirtyChange?: (dirty: boolean) => void;
  /** Hears whether a save or a reset is under way. */
  readonly onBusyChange?: (busy: boolean) => void;
}

const messageOf = (error: unknown) => (error instanceof Error ? error.message : String(error));

/** The marks of a cell as class names of its input. */
function cellClasses(row: ForgeRow, draft: string | undefined): string {
  const marks = forgeCellMarks(row, draft);
  return [marks.unsaved && 'forge-unsaved', marks.differs && 'forge-differs', marks.bad && 'forge-bad']
    .filter(Boolean)
    .join(' ');
}

/**
 * The game's live Forge tables and zone drop rules: eight tabs with their help, one input per cell, every
 * changed cell saved in turn. A cell the game refuses keeps its draft and is named in the note.
 */
export function ForgeLiveEditor({ client, zones, onDirtyChange, onBusyChange }: ForgeLiveEditorProps) {
  // The rows are those read for one client; another client's count as not read yet.
  const [read, setRead] = useState<{ client: BuilderClient; rows: readonly ForgeRow[] } | null>(null);
  const rows = read?.client === client ? read.rows : null;
  const setRows = (next: (rows: readonly ForgeRow[]) => readonly ForgeRow[]) =>
    setRead((now) => now && { client: now.client, rows: next(now.rows) });
  const [drafts, setDrafts] = useState<ForgeDrafts>({});
  const [tab, setTab] = useState<ForgeTabId>('zones');
  const [busy, setBusy] = useState(false);
  const [note, setNote] = useState('');

  useEffect(() => {
    let current = true;
    loadForgeRows(client).then(
      (found) => current && setRead({ client, rows: found }),
      (error: unknown) => current && setNote(messageOf(error)),
    );
    return () => {
      current = false;
    };
  }, [client]);

  const [zoneDirty, setZoneDirty] = useState(false);
  const dirty = Object.keys(drafts).length > 0 || zoneDirty;
  const cellDrafts = Object.keys(drafts).length > 0;
  useEffect(() => {
    onDirtyChange?.(dirty);
  }, [onDirtyChange, dirty]);
  useEffect(() => {
    onBusyChange?.(busy);
  }, [onBusyChange, busy]);

  const changed = rows ? changedForgeCells(rows, drafts) : [];
  const help = forgeTabs.find((each) => each.id === tab)?.help;

  const save = async () => {
    if (!rows) return;
    setBusy(true);
    setNote('');
    const outcome = await saveForgeCells(client, rows, drafts);
    setRows(() => outcome.rows);
    setDrafts(outcome.drafts);
    setNote(outcome.note);
    setBusy(false);
  };

  const reset = async (row: ForgeRow) => {
    setBusy(true);
    setNote('');
    try {
      const stored = await resetForgeCell(client, row);
      const key = forgeCellKey(row);
      setRows((now) => now.map((old) => (forgeCellKey(old) === key ? stored : old)));
      setDrafts((now) => Object.fromEntries(Object.entries(now).filter(([each]) => each !== key)));
    } catch (error) {
      setNote(messageOf(error));
    } finally {
      setBusy(false);
    }
  };

  const cell = (row: ForgeRow, name: string) => {
    const key = forgeCellKey(row);
    const draft = drafts[key];
    const marks = forgeCellMarks(row, draft);
    return (
      <span className="forge-cell">
        <input
          type="text"
          inputMode="numeric"
          aria-label={name}
          title={forgeCellTip(row)}
          style={forgeInputStyle(row)}
          className={cellClasses(row, draft)}
          aria-invalid={marks.bad || undefined}
          readOnly={busy}
          value={draft ?? String(row[4])}
          onChange={(event) => setDrafts((now) => ({ ...now, [key]: forgeDraftText(event.target.value) }))}
        />
        {marks.resettable && (
          <button
            type="button"
            title={forgeResetTip(row)}
            aria-label={`${name}: ${forgeResetTip(row)}`}
            disabled={busy}
            onClick={() => void reset(row)}
          >
            ↺
          </button>
        )}
      </span>
    );
  };

  return (
    <div className="forge-view">
      <ForgeTabs label="Forge tables" tabs={forgeTabs} chosen={tab} onChoose={setTab} />
      <p className="forge-help">{help}</p>
      <div className="forge-actions">
        <button type="button" disabled={busy || !cellDrafts} onClick={() => setDrafts({})}>
          Undo changes
        </button>
        <button type="button" disabled={busy || changed.length === 0} onClick={() => void save()}>
          {forgeSaveLabel(changed.length, busy)}
        </button>
        <span className="forge-note" role="status">
          {rows ? note : ''}
        </span>
      </div>
      <div className="forge-panel">
        {/* The zone rules stay mounted behind the other tabs, so their drafts outlast a look at a table. */}
        <div hidden={tab !== 'zones'}>
          <ForgeZoneRulesEditor client={client} zones={zones} onDirtyChange={setZoneDirty} />
        </div>
        {tab !== 'zones' && rows && <ForgeTable tab={tab} rows={rows} cell={cell} />}
      </div>
      <p className="forge-footer">{rows ? forgeFooter(rows) : note || LOADING_FORGE_RULES}</p>
    </div>
  );
}
