import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { ConfirmDialog } from '../../components/ConfirmDialog';
import type { BuilderClient } from '../../session/builder/builderClient';
import type { PrototypeKind } from '../../session/builder/prototypeRequests';
import { dgAbort, dgCatalog, dgCommands, dgFields, dgList } from '../../session/builder/scriptRequests';
import { errorText } from '../model/saveSteps';
import { DgCodeEditor } from './DgCodeEditor';
import { dgError, type DgIssue } from './dgIssue';
import type { ScriptFieldInfo } from './dgVariables';
import { hostCommandNames, type ScriptCommandInfo } from './dgWords';
import { defaultGuidedModel, type GuidedModel } from './guided/guidedModel';
import { parseGuidedHeader } from './guided/guidedHeader';
import {
  attachTo,
  checkSyntax,
  copiedMessage,
  copyInto,
  detachFrom,
  duplicateTo,
  getErrors,
  getRevision,
  getScript,
  guidedProblemList,
  guidedProblems,
  isNewRecord,
  noDetails,
  offersTurnOnVersion,
  openRecord,
  restoreRevision,
  saveAndTurnOn,
  saveDraft,
  saveProblem,
  setActive,
  type ScriptDetails,
  type ScriptOutcome,
} from './scriptActions';
import { ScriptAdvanced } from './ScriptAdvanced';
import { ScriptAttachments } from './ScriptAttachments';
import { applyGuidedModel } from './scriptEvents';
import { ScriptFinder } from './ScriptFinder';
import { ScriptGuidedView } from './ScriptGuidedView';
import {
  nextFreeNumber,
  noScriptFilters,
  numberForTarget,
  numberToOpen,
  openProblem,
  type ScriptZone,
} from './scriptList';
import { ScriptErrors, ScriptHistory } from './ScriptRecordPanels';
import { ScriptsGuide } from './ScriptsGuide';
import {
  hostOfKind,
  readEventInfo,
  readFieldInfo,
  readScriptListRow,
  sameScript,
  scriptHostOf,
  type ScriptEventInfo,
  type ScriptListRow,
  type ScriptRevision,
  type TriggerRecord,
} from './triggerRecord';
import { VariableBrowser } from './VariableBrowser';
import { VisualSteps } from './VisualSteps';
import '../forms/fields/fields.css';
import './scripts.css';

/** What the Build window asks the tab to open: a script by number, or a new script for a prototype. */
export type ScriptRequest =
  | { readonly id: number; readonly vnum: number }
  | { readonly id: number; readonly host: PrototypeKind; readonly target: number };

export interface ScriptsTabProps {
  readonly client: BuilderClient;
  /** The zones the character builds in. */
  readonly zones: readonly ScriptZone[];
  /** The zone chosen at the top of the Build window; none for all zones. */
  readonly zone?: ScriptZone;
  /** The room the character stands in. */
  readonly here?: number;
  /** Acts once per new id, after the script list has loaded. */
  readonly request?: ScriptRequest;
  /** The Build window's tab strip, drawn above the list; its buttons switch the window's view. */
  readonly tabStrip?: ReactNode;
  /** Opens a room or prototype in the Build window. */
  readonly onOpenTarget: (kind: PrototypeKind, vnum: number) => void;
  /** Whether the open script has edits that would be lost. */
  readonly onDirtyChange: (dirty: boolean) => void;
  /** Whether a request sequence runs; the window does nothing else meanwhile. */
  readonly onBusyChange: (busy: boolean) => void;
}

type Confirm =
  | { readonly kind: 'discard'; readonly vnum: number; readonly newFor?: NewFor }
  | { readonly kind: 'copy'; readonly from: number }
  | { readonly kind: 'detach'; readonly target: number }
  | { readonly kind: 'restore'; readonly revision: number }
  | { readonly kind: 'startOver' };

interface NewFor {
  readonly host: PrototypeKind;
  readonly target: number;
}

interface Catalogs {
  readonly events: readonly ScriptEventInfo[];
  readonly commands: readonly ScriptCommandInfo[];
  readonly fields: readonly ScriptFieldInfo[];
}

const noCatalogs: Catalogs = { events: [], commands: [], fields: [] };

/**
 * The Scripts view of the Build window: finds, opens, creates, edits, checks, saves, turns on and off,
 * attaches and detaches the game's scripts of the builder's zones, shows their runtime errors and restores
 * earlier drafts. Only the game holds scripts: the tab keeps nothing but the open draft, and leaving it
 * tells the game to drop its open copy.
 */
export function ScriptsTab(props: ScriptsTabProps) {
  const { client, zones, zone, here, request, onDirtyChange, onBusyChange } = props;
  const [catalogs, setCatalogs] = useState<Catalogs>(noCatalogs);
  const [rows, setRows] = useState<readonly ScriptListRow[] | undefined>();
  const [loadProblems, setLoadProblems] = useState<readonly string[]>([]);
  const [draft, setDraft] = useState<TriggerRecord>();
  const [saved, setSaved] = useState<TriggerRecord>();
  const [pristine, setPristine] = useState<TriggerRecord>();
  const [view, setView] = useState<'guided' | 'advanced'>('advanced');
  const [mode, setMode] = useState<'source' | 'visual'>('source');
  const [details, setDetails] = useState<ScriptDetails>(noDetails);
  const [viewed, setViewed] = useState<ScriptRevision>();
  const [serverIssues, setServerIssues] = useState<readonly DgIssue[]>([]);
  const [target, setTarget] = useState('');
  const [order, setOrder] = useState('0');
  const [copyFrom, setCopyFrom] = useState('');
  const [typed, setTyped] = useState('');
  const [filters, setFilters] = useState(noScriptFilters);
  const [busy, setBusy] = useState(false);
  const [message, setMessage] = useState('');
  const [confirm, setConfirm] = useState<Confirm | null>(null);
  const busyRef = useRef(false);
  const round = useRef(0);
  const alive = useRef(true);

  const dirty = draft !== undefined && saved !== undefined && !sameScript(draft, saved);
  const unsaved = dirty && !(pristine && draft && sameScript(draft, pristine));
  const host = draft ? scriptHostOf(draft.host) : undefined;
  const hostCommands = useMemo(
    () => hostCommandNames(catalogs.commands, host?.kind ?? 'room'),
    [catalogs.commands, host?.kind],
  );
  const free = nextFreeNumber(zone, rows, draft?.vnum);
  const model = draft && view === 'guided' ? parseGuidedHeader(draft.source) : undefined;

  useEffect(() => onDirtyChange(unsaved), [unsaved, onDirtyChange]);
  useEffect(() => onBusyChange(busy), [busy, onBusyChange]);

  /** Loads the catalogs and the list; answers of an earlier round, or after the tab closed, are dropped. */
  const loadAll = useCallback(() => {
    const mine = ++round.current;
    const current = () => alive.current && round.current === mine;
    const problems: string[] = [];
    const part = <T,>(load: Promise<T>, fallback: T, prefix: string) =>
      load.catch((error: unknown) => {
        problems.push(`${prefix}: ${errorText(error)}`);
        return fallback;
      });
    void (async () => {
      const events = await part(dgCatalog(client), [], 'Game scripts unavailable');
      const commands = await part(dgCommands(client), [], 'Game script commands unavailable');
      const fields = await part(dgFields(client), [], 'Game script fields unavailable');
      const list = await part(dgList(client), [], 'Game scripts unavailable');
      if (!current()) return;
      setCatalogs({
        events: events.map(readEventInfo),
        commands: commands.map(readCommand),
        fields: fields.map(readFieldInfo),
      });
      setRows(list.map(readScriptListRow));
      setLoadProblems(problems);
    })();
  }, [client]);

  useEffect(() => {
    alive.current = true;
    loadAll();
    return () => {
      alive.current = false;
      dgAbort(client).catch(() => undefined);
    };
  }, [client, loadAll]);

  /** Runs one request sequence at a time; the whole tab is disabled meanwhile. */
  const run = useCallback(async (sequence: () => Promise<void>) => {
    if (busyRef.current) return;
    busyRef.current = true;
    setBusy(true);
    try {
      await sequence();
    } catch (error) {
      if (alive.current) setMessage(errorText(error));
    } finally {
      busyRef.current = false;
      if (alive.current) setBusy(false);
    }
  }, []);

  const takeOutcome = (outcome: ScriptOutcome, keepsDraft = false) => {
    setMessage(outcome.message);
    if (outcome.record) {
      if (!keepsDraft) setDraft(outcome.record);
      setSaved(outcome.record);
      setPristine(undefined);
    }
    if (outcome.history) setDetails((old) => ({ ...old, history: outcome.history ?? old.history }));
    if (outcome.attachments)
      setDetails((old) => ({ ...old, attachments: outcome.attachments ?? old.attachments }));
    if (outcome.changed) loadAll();
  };

  const openScript = (vnum: number, forced: boolean, newFor?: NewFor) => {
    if (busyRef.current || !Number.isInteger(vnum) || vnum < 0) return;
    const problem = openProblem(zones, vnum);
    if (problem) {
      setMessage(problem);
      return;
    }
    if (!forced && unsaved) {
      setConfirm({ kind: 'discard', vnum, newFor });
      return;
    }
    void run(async () => {
      const opened = await openRecord(client, vnum);
      let record = opened.record;
      let guided = parseGuidedHeader(record.source) !== undefined;
      const fresh = isNewRecord(record);
      if (fresh) {
        const hostNumber = newFor ? hostOfKind[newFor.host] : 2;
        record = applyGuidedModel(
          { ...record, host: hostNumber },
          defaultGuidedModel(scriptHostOf(hostNumber).kind),
          catalogs.events,
        );
        guided = true;
      }
      setDraft(record);
      setSaved(opened.record);
      setPristine(fresh ? record : undefined);
      setDetails(opened);
      setView(guided ? 'guided' : 'advanced');
      setViewed(undefined);
      setServerIssues([]);
      setTarget(
        newFor ? String(newFor.target) : fresh && record.host === 2 && here !== undefined ? String(here) : '',
      );
      setMessage('');
    });
  };

  const serveRequest = (asked: ScriptRequest, list: readonly ScriptListRow[]) => {
    if ('vnum' in asked) {
      openScript(asked.vnum, false);
      return;
    }
    const number = numberForTarget(zones, list, asked.target);
    if (typeof number === 'string') setMessage(number);
    else openScript(number, false, { host: asked.host, target: asked.target });
  };
  const lastRequest = useRef<number | undefined>(undefined);
  useEffect(() => {
    if (!request || !rows || lastRequest.current === request.id) return;
    lastRequest.current = request.id;
    // Served on the next turn: a request opens a script, and the effect itself changes no state.
    void Promise.resolve().then(() => alive.current && serveRequest(request, rows));
  });

  const edit = (next: TriggerRecord) => {
    if (draft && next.source !== draft.source) setServerIssues([]);
    setDraft(next);
  };

  const applyModel = (next: GuidedModel, record = draft) => {
    if (record) edit(applyGuidedModel(record, next, catalogs.events));
  };

  const submitNumber = () => {
    const number = numberToOpen(typed, zone, free);
    if (typeof number === 'string') setMessage(number);
    else openScript(number, false);
  };

  const saveDraftNow = () => {
    if (!draft) return;
    const problem = saveProblem(draft, catalogs.commands);
    if (problem) {
      setMessage(problem);
      return;
    }
    void run(async () => {
      const outcome = await saveDraft(client, draft, details.history);
      takeOutcome(outcome);
      if (outcome.record) setViewed(undefined);
    });
  };

  const turn = (on: boolean) =>
    draft && void run(async () => takeOutcome(await setActive(client, draft, on, dirty)));

  const saveAndTurnOnNow = () => {
    if (!draft || !model) return;
    const problems = guidedProblems(draft, model, target);
    if (problems !== '') {
      setMessage(problems);
      return;
    }
    void run(async () => {
      const everSaved = saved && saved.draft_revision > 0 ? saved : undefined;
      const outcome = await saveAndTurnOn(client, draft, everSaved, dirty, Number(target));
      takeOutcome(outcome);
      if (outcome.details) setDetails(outcome.details);
    });
  };

  const copyNow = (from: number) =>
    draft &&
    void run(async () => {
      const source = await getScript(client, from);
      const copied = copyInto(draft, source);
      if (typeof copied === 'string') {
        setMessage(copied);
        return;
      }
      edit(copied);
      if (parseGuidedHeader(copied.source)) setView('guided');
      setMessage(copiedMessage(copied.vnum));
    });

  const duplicateNow = () =>
    draft &&
    free !== undefined &&
    void run(async () => {
      const made = await duplicateTo(client, draft, free);
      if (typeof made === 'string') {
        setMessage(made);
        return;
      }
      setDraft(made.record);
      setSaved(made.saved);
      setPristine(undefined);
      setDetails(noDetails);
      setViewed(undefined);
      setMessage(copiedMessage(made.record.vnum));
    });

  const confirmed = (asked: Confirm) => {
    setConfirm(null);
    if (!draft && asked.kind !== 'discard') return;
    switch (asked.kind) {
      case 'discard':
        openScript(asked.vnum, true, asked.newFor);
        return;
      case 'copy':
        copyNow(asked.from);
        return;
      case 'detach':
        if (draft) void run(async () => takeOutcome(await detachFrom(client, draft, asked.target), true));
        return;
      case 'restore':
        if (draft)
          void run(async () => {
            const outcome = await restoreRevision(client, draft.vnum, asked.revision);
            takeOutcome(outcome);
            if (outcome.record) setView(parseGuidedHeader(outcome.record.source) ? 'guided' : 'advanced');
          });
        return;
      case 'startOver':
        if (draft) applyModel(defaultGuidedModel(scriptHostOf(draft.host).kind));
    }
  };

  const sourceEditor =
    draft &&
    host &&
    (mode === 'visual' ? (
      <VisualSteps
        source={draft.source}
        host={draft.host}
        commands={hostCommands}
        disabled={busy}
        onChange={(source) => edit({ ...draft, source })}
      />
    ) : (
      <DgCodeEditor
        value={draft.source}
        onChange={(source) => edit({ ...draft, source })}
        commands={catalogs.commands}
        fields={catalogs.fields}
        serverIssues={serverIssues}
        host={host.kind}
      />
    ));

  const attachmentsPanel = draft && (
    <ScriptAttachments
      client={client}
      record={draft}
      attachments={details.attachments}
      target={target}
      order={order}
      busy={busy}
      onTarget={setTarget}
      onOrder={setOrder}
      onAttach={() =>
        void run(async () => {
          const outcome = await attachTo(client, draft, Number(target), order, false);
          takeOutcome(outcome, true);
          if (outcome.attachments) {
            setTarget('');
            setRows((old) =>
              old?.map((row) =>
                row.vnum === draft.vnum
                  ? { ...row, attachments: outcome.attachments?.length ?? row.attachments }
                  : row,
              ),
            );
          }
        })
      }
      onSaveOrder={(to, newOrder) =>
        void run(async () => takeOutcome(await attachTo(client, draft, to, newOrder, true), true))
      }
      onDetach={(to) => setConfirm({ kind: 'detach', target: to })}
      onOpenTarget={(hostNumber, to) => props.onOpenTarget(scriptHostOf(hostNumber).kind, to)}
    />
  );

  return (
    <div className="scripts-tab">
      <ScriptFinder
        rows={rows}
        catalog={catalogs.events}
        zone={zone}
        free={free}
        filters={filters}
        typed={typed}
        open={draft?.vnum}
        busy={busy}
        tabStrip={props.tabStrip}
        onFilters={setFilters}
        onTyped={setTyped}
        onSubmit={submitNumber}
        onPick={(vnum) => openScript(vnum, false)}
      />
      <div className="scripts-editor">
        <ScriptsGuide />
        {loadProblems.map((problem) => (
          <p key={problem} className="form-error">
            {problem}
          </p>
        ))}
        {message !== '' && (
          <p className="scripts-message" role="status">
            {message}
          </p>
        )}
        {!draft && (
          <p>
            Choose an existing game script or enter a new trigger number in one of your builder zones. Client
            automation triggers remain under Scripts in the main toolbar.
          </p>
        )}
        {draft && host && (
          <>
            <div className="scripts-head">
              <h2>Game script #{draft.vnum}</h2>
              <span className={draft.active_revision > 0 ? 'scripts-status--on' : 'scripts-status--off'}>
                {draft.active_revision > 0 ? `Active · revision ${draft.active_revision}` : 'Draft / off'}
              </span>
            </div>
            <div className="scripts-row scripts-actions">
              <input
                aria-label="Script number to copy from"
                inputMode="numeric"
                placeholder="Script #"
                value={copyFrom}
                disabled={busy}
                onChange={(e) => setCopyFrom(e.target.value.replace(/\D/g, ''))}
              />
              <button
                type="button"
                disabled={busy || copyFrom === ''}
                onClick={() =>
                  dirty ? setConfirm({ kind: 'copy', from: Number(copyFrom) }) : copyNow(Number(copyFrom))
                }
              >
                Copy from #…
              </button>
              <button type="button" disabled={busy || free === undefined} onClick={duplicateNow}>
                Duplicate (#{free ?? '—'})
              </button>
              <button type="button" disabled={busy || !dirty} onClick={() => saved && edit(saved)}>
                Undo
              </button>
              <button
                type="button"
                disabled={busy}
                onClick={() =>
                  void run(async () => {
                    const checked = await checkSyntax(client, draft);
                    setMessage(checked.message);
                    if (checked.diagnostics)
                      setServerIssues(
                        checked.diagnostics.issues.map((i) => dgError(i.line, i.column, i.message)),
                      );
                  })
                }
              >
                Check syntax
              </button>
              <button type="button" className="primary" disabled={busy || !dirty} onClick={saveDraftNow}>
                {busy ? 'Working…' : 'Save draft'}
              </button>
              {offersTurnOnVersion(draft, dirty) && (
                <button
                  type="button"
                  disabled={busy}
                  title={`The game is running revision ${draft.active_revision}; this makes saved revision ${draft.draft_revision} the one players get.`}
                  onClick={() => turn(true)}
                >
                  Turn on this version
                </button>
              )}
            </div>
            <div className="scripts-row" role="group" aria-label="View">
              <button type="button" aria-pressed={view === 'guided'} onClick={() => setView('guided')}>
                Guided
              </button>
              <button type="button" aria-pressed={view === 'advanced'} onClick={() => setView('advanced')}>
                Advanced (code)
              </button>
              <span className="form-hint">
                {view === 'guided'
                  ? 'Pick what happens in plain steps. Advanced shows the code it writes.'
                  : "Edit the script's code directly, with every event and command."}
              </span>
            </div>
            {view === 'guided' && !model && (
              <div className="scripts-handmade">
                <p>This script&apos;s code was written or changed by hand, so it opens in Advanced (code).</p>
                <div className="scripts-row">
                  <button type="button" onClick={() => setView('advanced')}>
                    Open Advanced
                  </button>
                  <button type="button" disabled={busy} onClick={() => setConfirm({ kind: 'startOver' })}>
                    Start over in Guided
                  </button>
                </div>
              </div>
            )}
            {view === 'guided' && model && (
              <ScriptGuidedView
                client={client}
                draft={draft}
                attachments={details.attachments}
                dirty={dirty}
                busy={busy}
                target={target}
                here={here}
                model={model}
                events={catalogs.events}
                fields={catalogs.fields}
                problems={guidedProblemList(draft, model, target)}
                onModel={(next) => applyModel(next)}
                onName={(name) => edit({ ...draft, name })}
                onHost={(hostNumber) => {
                  const moved = { ...draft, host: hostNumber, name: '' };
                  applyModel(defaultGuidedModel(scriptHostOf(hostNumber).kind), moved);
                  setTarget(hostNumber === 2 && here !== undefined ? String(here) : '');
                }}
                onTarget={setTarget}
                onSaveAndTurnOn={saveAndTurnOnNow}
                onTurnOff={() => turn(false)}
              />
            )}
            {view === 'advanced' && (
              <>
                <div className="scripts-row">
                  <button
                    type="button"
                    disabled={busy || dirty || draft.draft_revision <= 0}
                    onClick={() => turn(draft.active_revision <= 0)}
                  >
                    {draft.active_revision > 0 ? 'Turn off' : 'Turn on'}
                  </button>
                </div>
                <ScriptAdvanced
                  draft={draft}
                  catalog={catalogs.events}
                  busy={busy}
                  mode={mode}
                  onMode={setMode}
                  onChange={edit}
                  editor={sourceEditor}
                />
                <VariableBrowser host={host.kind} fields={catalogs.fields} />
                {attachmentsPanel}
                <ScriptErrors
                  errors={details.errors}
                  saved={draft.draft_revision > 0}
                  busy={busy}
                  onRefresh={() =>
                    void run(async () => {
                      const errors = await getErrors(client, draft.vnum);
                      setDetails((old) => ({ ...old, errors }));
                      setMessage('Runtime errors refreshed.');
                    })
                  }
                />
                <ScriptHistory
                  history={details.history}
                  viewed={viewed}
                  busy={busy}
                  onView={(revision) =>
                    void run(async () => setViewed(await getRevision(client, draft.vnum, revision)))
                  }
                  onRestore={(revision) => setConfirm({ kind: 'restore', revision })}
                />
              </>
            )}
          </>
        )}
      </div>
      {confirm && (
        <ScriptConfirm asked={confirm} onYes={() => confirmed(confirm)} onNo={() => setConfirm(null)} />
      )}
    </div>
  );
}

function readCommand(value: unknown): ScriptCommandInfo {
  const raw = (typeof value === 'object' && value !== null ? value : {}) as Record<string, unknown>;
  return {
    name: typeof raw.name === 'string' ? raw.name : '',
    hosts: Number.isFinite(Number(raw.hosts)) ? Number(raw.hosts) : 0,
    trusted: raw.trusted === true,
    description: typeof raw.description === 'string' ? raw.description : '',
  };
}

function ScriptConfirm({ asked, onYes, onNo }: { asked: Confirm; onYes: () => void; onNo: () => void }) {
  switch (asked.kind) {
    case 'discard':
      return (
        <ConfirmDialog
          title="Discard unsaved script changes?"
          yes="Discard and open"
          danger
          onYes={onYes}
          onNo={onNo}
        >
          <p>Your current game-script draft has unsaved changes.</p>
        </ConfirmDialog>
      );
    case 'copy':
      return (
        <ConfirmDialog title="Replace this script draft?" yes="Copy into draft" onYes={onYes} onNo={onNo}>
          <p>
            Your unsaved script text will be replaced. The saved and active scripts stay as they are until you
            save and enable this draft.
          </p>
        </ConfirmDialog>
      );
    case 'detach':
      return (
        <ConfirmDialog
          title={`Detach script from #${asked.target}?`}
          yes="Detach"
          danger
          onYes={onYes}
          onNo={onNo}
        >
          <p>The script will no longer run on this target. The script itself is kept.</p>
        </ConfirmDialog>
      );
    case 'restore':
      return (
        <ConfirmDialog
          title={`Restore saved revision ${asked.revision}?`}
          yes="Restore as draft"
          onYes={onYes}
          onNo={onNo}
        >
          <p>
            This replaces your current draft, including unsaved edits, with a new draft based on revision{' '}
            {asked.revision}. The active script stays unchanged.
          </p>
        </ConfirmDialog>
      );
    case 'startOver':
      return (
        <ConfirmDialog title="Start over in Guided?" yes="Start over" danger onYes={onYes} onNo={onNo}>
          <p>
            This replaces the script&apos;s code with a new guided script. Nothing changes in the game until
            you save; Undo brings the old code back.
          </p>
        </ConfirmDialog>
      );
  }
}
