import { useEffect, useId, useMemo, useRef, useState, type FormEvent } from 'react';
import type { BuilderClient } from '../../session/builder/builderClient';
import { procedureCandidates, procedureLabel, type ProcedureCatalog } from '../loot/procedureCatalog';
import { DEFAULTS_PANEL_TITLE } from './bossBuilder';
import { initialDefaultProcs } from './bossBuilderData';
import { PRESET_NAME_LIMIT, presetSaveNote, SAVE_PANEL_TITLE } from './bossPresets';
import {
  LOADING_MOBS,
  loadMobChoices,
  MOB_SEARCH_PLACEHOLDER,
  MOB_SOURCE_TITLE,
  mobChoiceLabel,
  mobMatches,
  previewMobLabel,
  previewVnum,
  READING_MOB_PROCEDURES,
  readMobProcedures,
  type MobChoice,
  type MobProcedurePreview,
} from './mobProcedureSource';

/** The sentence of a failed request. */
export const failureText = (error: unknown): string =>
  error instanceof Error && error.message !== '' ? error.message : String(error);

/** A panel of the Boss Builder: a heading, its contents and its own buttons. */
function Panel({ title, children }: { title: string; children: React.ReactNode }) {
  const id = useId();
  return (
    <section className="boss-panel" aria-labelledby={id}>
      <h3 id={id}>{title}</h3>
      {children}
    </section>
  );
}

export interface DefaultsPanelProps {
  readonly catalog: ProcedureCatalog;
  /** The shared list the panel starts from. */
  readonly shared: readonly string[];
  readonly busy: boolean;
  readonly onSave: (names: string[]) => void;
  readonly onCancel: () => void;
}

/** "Customize this list": which procedures every builder's Boss Builder offers unchecked. */
export function DefaultsPanel({ catalog, shared, busy, onSave, onCancel }: DefaultsPanelProps) {
  const [chosen, setChosen] = useState<readonly string[]>(shared);
  const [search, setSearch] = useState('');
  const offered = useMemo(() => procedureCandidates(catalog.entries, 'mob', search), [catalog, search]);
  const toggle = (name: string, on: boolean) =>
    setChosen((names) =>
      on ? [...names.filter((each) => each !== name), name] : names.filter((each) => each !== name),
    );
  return (
    <Panel title={DEFAULTS_PANEL_TITLE}>
      <input
        type="search"
        aria-label="Find a procedure…"
        placeholder="Find a procedure…"
        value={search}
        onChange={(event) => setSearch(event.target.value)}
      />
      <ul className="boss-defaults">
        {offered.map((entry) => (
          <li key={entry.name}>
            <label title={entry.text}>
              <input
                type="checkbox"
                checked={chosen.includes(entry.name)}
                onChange={(event) => toggle(entry.name, event.target.checked)}
              />
              {procedureLabel(entry.name)} <code>{entry.name}</code>
            </label>
          </li>
        ))}
      </ul>
      <div className="loot-row">
        <button type="button" onClick={() => setChosen(initialDefaultProcs)}>
          Reset to initial 15
        </button>
        <button type="button" className="primary" disabled={busy} onClick={() => onSave([...chosen])}>
          Save Default List
        </button>
        <button type="button" onClick={onCancel}>
          Cancel
        </button>
      </div>
    </Panel>
  );
}

type MobList =
  | { readonly state: 'loading' }
  | { readonly state: 'failed'; readonly error: string }
  | {
      readonly state: 'ready';
      readonly mobs: readonly MobChoice[];
    };

type Preview =
  | { readonly state: 'reading' }
  | { readonly state: 'failed'; readonly error: string }
  | ({ readonly state: 'ready' } & MobProcedurePreview);

export interface MobSourcePanelProps {
  readonly builder: BuilderClient;
  readonly onLoad: (preview: MobProcedurePreview) => void;
  readonly onCancel: () => void;
}

/** "Load procs from Mob": find another mob, read its procedures and take them as the layout. */
export function MobSourcePanel({ builder, onLoad, onCancel }: MobSourcePanelProps) {
  const [mobs, setMobs] = useState<MobList>({ state: 'loading' });
  const [query, setQuery] = useState('');
  const [preview, setPreview] = useState<Preview>();
  // Each preview asked for gets a number; only the newest one's answer is shown.
  const asked = useRef(0);
  const open = useRef(true);

  useEffect(() => {
    open.current = true;
    loadMobChoices(builder).then(
      (list) => open.current && setMobs({ state: 'ready', mobs: list }),
      (error: unknown) => open.current && setMobs({ state: 'failed', error: failureText(error) }),
    );
    return () => {
      open.current = false;
    };
  }, [builder]);

  const show = (vnum: number) => {
    const ask = ++asked.current;
    setPreview({ state: 'reading' });
    const current = () => open.current && ask === asked.current;
    readMobProcedures(builder, vnum).then(
      (read) => current() && setPreview({ state: 'ready', ...read }),
      (error: unknown) => current() && setPreview({ state: 'failed', error: failureText(error) }),
    );
  };

  const matches = mobs.state === 'ready' ? mobMatches(mobs.mobs, query) : [];
  const plain = previewVnum(query);
  return (
    <Panel title={MOB_SOURCE_TITLE}>
      <input
        type="search"
        aria-label={MOB_SEARCH_PLACEHOLDER}
        placeholder={MOB_SEARCH_PLACEHOLDER}
        value={query}
        onChange={(event) => setQuery(event.target.value)}
      />
      {mobs.state === 'loading' && <p className="loot-hint">{LOADING_MOBS}</p>}
      {mobs.state === 'failed' && (
        <p className="loot-problem" role="alert">
          {mobs.error}
        </p>
      )}
      {(matches.length > 0 || plain !== undefined) && (
        <div className="boss-mob-matches">
          {plain !== undefined && (
            <button type="button" onClick={() => show(plain)}>
              {previewMobLabel(plain)}
            </button>
          )}
          {matches.map((mob) => (
            <button type="button" key={mob.vnum} onClick={() => show(mob.vnum)}>
              {mobChoiceLabel(mob)}
            </button>
          ))}
        </div>
      )}
      {preview?.state === 'reading' && <p className="loot-hint">{READING_MOB_PROCEDURES}</p>}
      {preview?.state === 'failed' && (
        <p className="loot-problem" role="alert">
          {preview.error}
        </p>
      )}
      {preview?.state === 'ready' && (
        <div className="boss-mob-preview">
          <strong>{preview.line}</strong>
          <ul>
            {preview.labels.map((label, index) => (
              <li key={index}>{label}</li>
            ))}
          </ul>
        </div>
      )}
      <div className="loot-row">
        <button
          type="button"
          className="primary"
          disabled={preview?.state !== 'ready'}
          onClick={() => preview?.state === 'ready' && onLoad(preview)}
        >
          Load Procs
        </button>
        <button type="button" onClick={onCancel}>
          Cancel
        </button>
      </div>
    </Panel>
  );
}

export interface SavePresetPanelProps {
  readonly initialName: string;
  readonly checkedCount: number;
  /** Whether the checked rows may be saved: the name and the check message decide. */
  readonly canSave: (name: string) => boolean;
  readonly busy: boolean;
  readonly onSave: (name: string) => void;
  readonly onCancel: () => void;
}

/** "Save this proc layout as a preset": a name for the checked rows, shared with every builder. */
export function SavePresetPanel({
  initialName,
  checkedCount,
  canSave,
  busy,
  onSave,
  onCancel,
}: SavePresetPanelProps) {
  const id = useId();
  const [name, setName] = useState(initialName);
  const allowed = !busy && canSave(name);
  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (allowed) onSave(name);
  };
  return (
    <Panel title={SAVE_PANEL_TITLE}>
      <form className="boss-save" onSubmit={submit}>
        <label htmlFor={`${id}-name`}>Preset name</label>
        <input
          id={`${id}-name`}
          type="text"
          maxLength={PRESET_NAME_LIMIT}
          value={name}
          onChange={(event) => setName(event.target.value)}
        />
        <p className="loot-hint">{presetSaveNote(checkedCount)}</p>
        <div className="loot-row">
          <button type="submit" className="primary" disabled={!allowed}>
            Save Preset
          </button>
          <button type="button" onClick={onCancel}>
            Cancel
          </button>
        </div>
      </form>
    </Panel>
  );
}
