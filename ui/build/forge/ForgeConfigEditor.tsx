import { useCallback, useEffect, useMemo, useState } from 'react';
import { useSubscription } from '../../components/useStore';
import type { BuilderClient } from '../../session/builder/builderClient';
import type { ZoneRow } from '../zones/zoneRow';
import { forgeConfigHint, forgeRuntimeDescription, plainForgeLoadHint } from './forgeConfig';
import {
  draftNumber,
  ForgeConfigStore,
  forgeConfigZoneEntries,
  hasForgeConfigDrafts,
  type ForgeConfigState,
  type ForgeConfigZoneEntry,
} from './forgeConfigStore';
import { forgeInputStyle, ForgeTable, ForgeTabs } from './ForgeTable';
import {
  differsFromDefault,
  forgeCellKey,
  forgeCellTip,
  forgeTabs,
  type ForgeRow,
  type ForgeTabId,
} from './forgeTables';
import { zonesWithoutRule } from './forgeZoneRules';
import './forge.css';

export interface ForgeConfigEditorProps {
  readonly client: BuilderClient;
  /** The builder's zones: names for the rules, and the zones a rule can be drafted for. */
  readonly zones: readonly Pick<ZoneRow, 'vnum' | 'name'>[];
  /** Hears whether some row or zone draft is unsaved. */
  readonly onDirtyChange?: (dirty: boolean) => void;
  /** Hears whether a load or save is under way. */
  readonly onBusyChange?: (busy: boolean) => void;
}

/** The chance a newly drafted zone rule starts with, in percent. */
const DRAFTED_CHANCE = '2';

function useConfigState(store: ForgeConfigStore): ForgeConfigState {
  const subscribe = useCallback((listener: () => void) => store.subscribe(listener), [store]);
  return useSubscription(subscribe, () => store.snapshot());
}

interface ZoneEntryProps {
  readonly entry: ForgeConfigZoneEntry;
  readonly themes: readonly string[];
  readonly store: ForgeConfigStore;
  readonly busy: boolean;
}

function ZoneEntry({ entry, themes, store, busy }: ZoneEntryProps) {
  const { zone, rule, draft } = entry;
  const shown = draft ?? { theme: rule?.theme ?? '', chance: rule ? String(rule.chance / 10) : '' };
  const edit = (patch: { theme?: string; chance?: string }) =>
    store.editZone(zone, { theme: patch.theme ?? shown.theme, chance: patch.chance ?? shown.chance });
  return (
    <li className="forge-rule">
      <span className="forge-rule-name">{entry.name}</span>
      <span className="forge-rule-zone">{entry.caption}</span>
      <label>
        Look
        <select
          value={shown.theme}
          disabled={draft?.off}
          onChange={(event) => edit({ theme: event.target.value })}
        >
          {!themes.includes(shown.theme) && <option value={shown.theme}>{shown.theme}</option>}
          {themes.map((theme) => (
            <option key={theme} value={theme}>
              {theme}
            </option>
          ))}
        </select>
      </label>
      <label>
        Chance
        <input
          type="text"
          inputMode="decimal"
          aria-label={`Zone ${zone} chance`}
          value={shown.chance}
          disabled={draft?.off}
          onChange={(event) => edit({ chance: event.target.value })}
        />
        %
      </label>
      <button type="button" disabled={busy || !draft} onClick={() => void store.saveZone(zone)}>
        Save zone draft
      </button>
      <button
        type="button"
        disabled={busy || draft?.off}
        onClick={() => (rule ? store.editZone(zone, { ...shown, off: true }) : store.undoZone(zone))}
      >
        Remove
      </button>
      <button type="button" disabled={busy || !draft} onClick={() => store.undoZone(zone)}>
        Undo zone draft
      </button>
    </li>
  );
}

function ZoneRules({
  state,
  store,
  zones,
}: {
  state: ForgeConfigState;
  store: ForgeConfigStore;
  zones: ForgeConfigEditorProps['zones'];
}) {
  const [adding, setAdding] = useState('');
  const entries = forgeConfigZoneEntries(state, zones);
  const themes = state.zones?.themes ?? [];
  const listed = new Set(entries.map((entry) => entry.zone));
  const addable = zonesWithoutRule(zones, { rules: [], themes }).filter((zone) => !listed.has(zone.vnum));
  const chosen = addable.find((zone) => String(zone.vnum) === adding);
  return (
    <>
      {entries.length === 0 ? (
        <p className="forge-hint">No prototype zone rules.</p>
      ) : (
        <ul className="forge-rules">
          {entries.map((entry) => (
            <ZoneEntry key={entry.zone} entry={entry} themes={themes} store={store} busy={state.busy} />
          ))}
        </ul>
      )}
      <div className="forge-actions">
        <select
          aria-label="Prototype zone to add"
          value={adding}
          onChange={(event) => setAdding(event.target.value)}
        >
          <option value="">Prototype zone to add…</option>
          {addable.map((zone) => (
            <option key={zone.vnum} value={zone.vnum}>
              {zone.label}
            </option>
          ))}
        </select>
        <button
          type="button"
          disabled={state.busy || !chosen}
          onClick={() => {
            if (!chosen) return;
            setAdding('');
            store.editZone(chosen.vnum, { theme: themes[0] ?? '', chance: DRAFTED_CHANCE });
          }}
        >
          Draft a zone rule
        </button>
      </div>
    </>
  );
}

/**
 * The engine's prototype Forge configuration: the same tables and zone rules as the live editor, kept as
 * drafts and saved against one revision, with what the engine's runtime does with saved values. One store
 * per builder client, loaded when shown and disposed when closed; drafts outlast every failed load or save.
 */
export function ForgeConfigEditor({ client, zones, onDirtyChange, onBusyChange }: ForgeConfigEditorProps) {
  const store = useMemo(() => new ForgeConfigStore(client), [client]);
  const state = useConfigState(store);
  const [tab, setTab] = useState<ForgeTabId>('zones');

  useEffect(() => {
    void store.load();
    return () => store.dispose();
  }, [store]);

  const dirty = hasForgeConfigDrafts(state);
  useEffect(() => {
    onDirtyChange?.(dirty);
  }, [onDirtyChange, dirty]);
  useEffect(() => {
    onBusyChange?.(state.busy);
  }, [onBusyChange, state.busy]);

  const tabLabel = forgeTabs.find((each) => each.id === tab)?.label ?? tab;
  const rowDrafts = Object.keys(state.drafts).length > 0;
  const plainHint = plainForgeLoadHint(state.zones);
  const hint = forgeConfigHint(state.zones, tab);

  const cell = (row: ForgeRow, name: string) => {
    const draft = state.drafts[forgeCellKey(row)];
    const invalid = draft !== undefined && draftNumber(row, draft) === undefined;
    const classes = [
      draft !== undefined && draft !== String(row[4]) && 'forge-unsaved',
      differsFromDefault(row) && 'forge-differs',
      invalid && 'forge-bad',
    ]
      .filter(Boolean)
      .join(' ');
    return (
      <span className="forge-cell">
        <input
          type="text"
          inputMode="numeric"
          aria-label={name}
          title={forgeCellTip(row)}
          style={forgeInputStyle(row)}
          className={classes}
          aria-invalid={invalid || undefined}
          value={draft ?? String(row[4])}
          onChange={(event) => store.edit(row, event.target.value)}
        />
        {differsFromDefault(row) && draft === undefined && (
          <button
            type="button"
            title={`Reset saved prototype value to ${row[5]}`}
            aria-label={`${name}: Reset saved prototype value to ${row[5]}`}
            disabled={state.busy}
            onClick={() => void store.saveRows(row)}
          >
            ↺
          </button>
        )}
      </span>
    );
  };

  const body = () => {
    if (state.status !== 'ready')
      return (
        <p className="forge-hint">
          {state.status === 'error'
            ? 'Could not load prototype Forge configuration. Use Reload saved values to retry.'
            : 'Loading prototype Forge configuration…'}
        </p>
      );
    if (tab === 'zones') return <ZoneRules state={state} store={store} zones={zones} />;
    return (
      <>
        <p>{tabLabel}. Hover a value for its default and allowed range.</p>
        <ForgeTable tab={tab} rows={state.rows} configuration cell={cell} />
      </>
    );
  };

  return (
    <div className="forge-view forge-config">
      <div role="status">
        <p className="forge-runtime">{forgeRuntimeDescription(state.zones)}</p>
        {plainHint && <p className="forge-hint">{plainHint}</p>}
      </div>
      <ForgeTabs
        label="Prototype Forge configuration sections"
        tabs={forgeTabs}
        chosen={tab}
        onChoose={setTab}
      />
      {hint && <p className="forge-help">{hint}</p>}
      <div className="forge-actions">
        <button type="button" disabled={state.busy} onClick={() => void store.load()}>
          Reload saved values
        </button>
        <button type="button" disabled={state.busy || !dirty} onClick={() => store.undo()}>
          Undo drafts
        </button>
        {tab !== 'zones' && (
          <button type="button" disabled={state.busy || !rowDrafts} onClick={() => void store.saveRows()}>
            {state.busy ? 'Saving…' : 'Save draft values'}
          </button>
        )}
        <span className="forge-note" aria-live="polite">
          {state.note}
        </span>
      </div>
      <div className="forge-panel">{body()}</div>
    </div>
  );
}
