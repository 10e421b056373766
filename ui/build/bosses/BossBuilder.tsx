import { useCallback, useEffect, useId, useRef, useState } from 'react';
import { ConfirmDialog } from '../../components/ConfirmDialog';
import { ModalDialog } from '../../components/ModalDialog';
import type { BuilderClient } from '../../session/builder/builderClient';
import type { ProcedureCatalog } from '../loot/procedureCatalog';
import type { ProcedureList } from '../loot/procedures';
import type { MobRecord } from '../model/prototypeRecord';
import {
  archetypeReplaceQuestion,
  bossBuilderTitle,
  checkedCountLine,
  DEFAULTS_SAVED,
  footerNote,
  loadArchetype,
  loadLayout,
  LOADING_SHARED_SETTINGS,
  mobBadge,
  openingRows,
  presetBadge,
  presetChoiceLabel,
  randomFightLabel,
  RANDOM_FIGHT_HINT,
  RELOAD_SHARED_SETTINGS,
  ROWS_HINT,
  rowsAfterDefaults,
  type BossBuilderContext,
  type BossBuilderStep,
  type ReplaceQuestion,
} from './bossBuilder';
import type { BossBuilderData } from './bossBuilderData';
import {
  applyBossBuilderRows,
  canDuplicateRow,
  checkedEntries,
  checkProcedureList,
  duplicateRow,
  isRemovableRow,
  moveRow,
  type BossBuilderRow,
} from './bossBuilderRows';
import { DefaultsPanel, failureText, MobSourcePanel, SavePresetPanel } from './BossLayoutPanels';
import {
  canSavePreset,
  deletePreset,
  deletePresetQuestion,
  loadBossBuilderData,
  PRESET_DELETED,
  PRESET_SAVED,
  presetNamed,
  presetNameSuggestion,
  replacePresetQuestion,
  saveDefaultProcs,
  savePreset,
} from './bossPresets';
import { BossProcedureRow } from './BossProcedureRow';
import { EncounterLibrary } from './EncounterLibrary';
import type { EncounterArchetype } from './encounterArchetypes';
import { randomFightSizes, randomFightStep } from './randomFight';
import './bosses.css';

export interface BossBuilderProps {
  readonly builder: BuilderClient;
  readonly catalog: ProcedureCatalog;
  /** The mob draft's procedure list, Forge controls included. */
  readonly value: ProcedureList | undefined;
  readonly vnum: number;
  /** The mob's name, shown under the title. */
  readonly name: string;
  /** The mob draft, whose dice scale the archetypes and preview heals. */
  readonly mob: Pick<MobRecord, 'hitdice' | 'damdice'> | undefined;
  /** "Add All": the draft's new procedure list; the mob is saved by its form. */
  readonly onApply: (specs: ProcedureList) => void;
  readonly onClose: () => void;
}

type OpenPanel = 'library' | 'defaults' | 'mob' | 'save';

/** A question in front of a shared change or a replaced layout, and what a yes does. */
type Question = ReplaceQuestion & { readonly yes: () => void };

/**
 * The Boss Builder: composes a mob's fight from the shared default list, shared presets, another mob's
 * procedures, an encounter archetype or a random fight the game generates, and gives the checked rows back
 * to the mob draft.
 */
export function BossBuilder({
  builder,
  catalog,
  value,
  vnum,
  name,
  mob,
  onApply,
  onClose,
}: BossBuilderProps) {
  const id = useId();
  const [data, setData] = useState<BossBuilderData>();
  const [loadError, setLoadError] = useState('');
  const [rows, setRows] = useState<BossBuilderRow[]>(() =>
    openingRows({ defaults: [], specs: value, catalog }, vnum),
  );
  const [status, setStatus] = useState('');
  const [alert, setAlert] = useState('');
  const [panel, setPanel] = useState<OpenPanel>();
  const [busy, setBusy] = useState(false);
  const [chosenPreset, setChosenPreset] = useState('');
  const [lastArchetype, setLastArchetype] = useState<string>();
  const [question, setQuestion] = useState<Question>();
  // The shared settings rebuild the rows only while nothing has been loaded into them yet.
  const loaded = useRef(false);
  const open = useRef(true);

  const context: BossBuilderContext = { defaults: data?.defaultProcs ?? [], specs: value, catalog };
  const checkMessage = checkProcedureList(value, rows, catalog.categories.length);

  const changeRows = (next: BossBuilderRow[]) => {
    loaded.current = true;
    setRows(next);
  };

  // The mob's list as the dialog opened on it: the shared settings' first answer builds the rows from it.
  const [opening] = useState(() => ({ specs: value, catalog, vnum }));
  const readShared = useCallback(
    () =>
      loadBossBuilderData(builder).then(
        (shared) => {
          if (!open.current) return;
          setData(shared);
          if (loaded.current) return;
          loaded.current = true;
          setRows(openingRows({ ...opening, defaults: shared.defaultProcs }, opening.vnum));
        },
        (error: unknown) => open.current && setLoadError(failureText(error)),
      ),
    [builder, opening],
  );

  useEffect(() => {
    open.current = true;
    void readShared();
    return () => {
      open.current = false;
    };
  }, [readShared]);

  /** Runs a request with the builder busy; a failure shows the game's message and changes nothing. */
  const run = <T,>(work: () => Promise<T>, done: (answer: T) => void) => {
    setBusy(true);
    setAlert('');
    work()
      .then(
        (answer) => open.current && done(answer),
        (error: unknown) => open.current && setAlert(failureText(error)),
      )
      .finally(() => open.current && setBusy(false));
  };

  const take = (step: BossBuilderStep): boolean => {
    if ('message' in step) {
      setAlert(step.message);
      return false;
    }
    changeRows(step.rows);
    setStatus(step.status);
    setAlert('');
    return true;
  };

  const generate = (size: number) => run(() => randomFightStep(builder, context, rows, size), take);

  const loadFromArchetype = (archetype: EncounterArchetype, entries: BossBuilderRow['entry'][]) => {
    const go = () => {
      if (!take(loadArchetype(context, rows, archetype, entries))) return;
      setLastArchetype(archetype.name);
      setPanel(undefined);
    };
    const ask = archetypeReplaceQuestion(context, rows, archetype);
    if (ask) setQuestion({ ...ask, yes: go });
    else go();
  };

  const preset = data?.presets.find((each) => each.name === chosenPreset);

  const saveAsPreset = (wanted: string) => {
    if (!data) return;
    const go = () =>
      run(
        () => savePreset(builder, data, wanted, checkedEntries(rows)),
        (shared) => {
          setData(shared);
          setChosenPreset(presetNamed(shared.presets, wanted)?.name ?? '');
          setStatus(PRESET_SAVED);
          setPanel(undefined);
        },
      );
    const ask = replacePresetQuestion(data.presets, wanted);
    if (ask) setQuestion({ ...ask, yes: go });
    else go();
  };

  const removePreset = () => {
    if (!data || !preset) return;
    setQuestion({
      ...deletePresetQuestion(preset.name),
      yes: () =>
        run(
          () => deletePreset(builder, data, preset.name),
          (shared) => {
            setData(shared);
            setChosenPreset('');
            setStatus(PRESET_DELETED);
          },
        ),
    });
  };

  const saveDefaults = (names: string[]) => {
    if (!data) return;
    run(
      () => saveDefaultProcs(builder, data, names),
      (shared) => {
        setData(shared);
        changeRows(rowsAfterDefaults({ ...context, defaults: shared.defaultProcs }, rows, vnum));
        setStatus(DEFAULTS_SAVED);
        setPanel(undefined);
      },
    );
  };

  const toggle = (which: OpenPanel) => setPanel((current) => (current === which ? undefined : which));
  const canDuplicate = canDuplicateRow(value, rows);

  return (
    <>
      <ModalDialog title={bossBuilderTitle(vnum)} role="dialog" className="boss-builder" onClose={onClose}>
        <div className="boss-builder__name">
          <span>{name}</span>
          <button type="button" onClick={onClose}>
            Close
          </button>
        </div>
        <div className="modal-body boss-builder__body">
          {!data && !loadError && <p className="loot-hint">{LOADING_SHARED_SETTINGS}</p>}
          {loadError && (
            <div className="loot-row" role="alert">
              <span className="loot-problem">{loadError}</span>
              <button
                type="button"
                onClick={() => {
                  setLoadError('');
                  void readShared();
                }}
              >
                {RELOAD_SHARED_SETTINGS}
              </button>
            </div>
          )}
          <div className="loot-row boss-toolbar">
            <button type="button" aria-pressed={panel === 'library'} onClick={() => toggle('library')}>
              Encounter archetypes
            </button>
            <button
              type="button"
              aria-pressed={panel === 'defaults'}
              disabled={!data}
              onClick={() => toggle('defaults')}
            >
              Customize this list
            </button>
            <button type="button" aria-pressed={panel === 'mob'} onClick={() => toggle('mob')}>
              Load procs from Mob
            </button>
            <button
              type="button"
              aria-pressed={panel === 'save'}
              disabled={!data}
              onClick={() => toggle('save')}
            >
              Save this proc layout as a preset
            </button>
          </div>
          <div className="loot-row">
            <label htmlFor={`${id}-preset`}>Saved presets</label>
            <select
              id={`${id}-preset`}
              value={preset?.name ?? ''}
              disabled={!data}
              onChange={(event) => setChosenPreset(event.target.value)}
            >
              <option value="">Choose a preset…</option>
              {data?.presets.map((each) => (
                <option key={each.name} value={each.name}>
                  {presetChoiceLabel(each)}
                </option>
              ))}
            </select>
            <button
              type="button"
              disabled={!preset}
              onClick={() => preset && take(loadLayout(context, preset.entries, presetBadge(preset.name)))}
            >
              Load Preset
            </button>
            <button type="button" disabled={!preset || busy} onClick={removePreset}>
              Delete
            </button>
          </div>
          <section className="boss-random" aria-labelledby={`${id}-random`}>
            <h3 id={`${id}-random`}>Random fight</h3>
            <div className="loot-row">
              {randomFightSizes.map((size) => (
                <button type="button" key={size} disabled={busy} onClick={() => generate(size)}>
                  {randomFightLabel(size)}
                </button>
              ))}
            </div>
            <p className="loot-hint">{RANDOM_FIGHT_HINT}</p>
          </section>
          {panel === 'library' && (
            <EncounterLibrary
              mob={mob}
              catalog={catalog}
              onLoad={loadFromArchetype}
              onClose={() => setPanel(undefined)}
            />
          )}
          {panel === 'defaults' && data && (
            <DefaultsPanel
              catalog={catalog}
              shared={data.defaultProcs}
              busy={busy}
              onSave={saveDefaults}
              onCancel={() => setPanel(undefined)}
            />
          )}
          {panel === 'mob' && (
            <MobSourcePanel
              builder={builder}
              onLoad={(read) => {
                take(loadLayout(context, read.entries, mobBadge(read.vnum)));
                setPanel(undefined);
              }}
              onCancel={() => setPanel(undefined)}
            />
          )}
          {panel === 'save' && data && (
            <SavePresetPanel
              initialName={presetNameSuggestion(preset?.name, lastArchetype)}
              checkedCount={checkedEntries(rows).length}
              canSave={(wanted) => canSavePreset(wanted, checkMessage)}
              busy={busy}
              onSave={saveAsPreset}
              onCancel={() => setPanel(undefined)}
            />
          )}
          <p role="status" className="boss-status">
            {status}
          </p>
          {alert && (
            <p role="alert" className="loot-problem">
              {alert}
            </p>
          )}
          <p className="loot-hint">{ROWS_HINT}</p>
          <ol className="boss-rows" aria-label="Procedures">
            {rows.map((row, index) => (
              <BossProcedureRow
                key={row.id}
                row={row}
                position={index + 1}
                catalog={catalog}
                canDuplicate={canDuplicate}
                removable={isRemovableRow(row)}
                hitdice={mob?.hitdice}
                onChange={(next) => changeRows(rows.map((each, i) => (i === index ? next : each)))}
                onDuplicate={() => changeRows(duplicateRow(rows, index))}
                onMove={(direction) => changeRows(moveRow(rows, index, direction))}
                onRemove={() => changeRows(rows.filter((_, i) => i !== index))}
              />
            ))}
          </ol>
        </div>
        <div className="boss-builder__foot">
          <strong>{checkedCountLine(rows)}</strong>
          <span className={checkMessage ? 'loot-problem' : 'loot-hint'}>{footerNote(context, rows)}</span>
          <span className="boss-builder__actions">
            <button type="button" onClick={onClose}>
              Cancel
            </button>
            <button
              type="button"
              className="primary"
              disabled={checkMessage !== '' || busy}
              onClick={() => {
                onApply(applyBossBuilderRows(value, rows));
                onClose();
              }}
            >
              Add All
            </button>
          </span>
        </div>
      </ModalDialog>
      {question && (
        <ConfirmDialog
          title={question.title}
          yes={question.confirm}
          onYes={() => {
            setQuestion(undefined);
            question.yes();
          }}
          onNo={() => setQuestion(undefined)}
        >
          <p>{question.text}</p>
        </ConfirmDialog>
      )}
    </>
  );
}
