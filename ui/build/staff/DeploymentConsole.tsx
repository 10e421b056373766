import { useEffect, useRef, useState } from 'react';
import { errorText } from '../model/saveSteps';
import {
  enabledActions,
  listOperators,
  operationsAccess,
  OPERATOR_POLL_MS,
  pollService,
  SERVICE_POLL_MS,
  startDeploymentJob,
} from './deploymentActions';
import {
  applyLogRead,
  deployConfirmation,
  reviewedCandidate,
  type DeploymentIntent,
  type DeploymentJob,
  type FetchDeps,
  type LogCursor,
  type Realm,
  type ServiceState,
} from './deploymentService';
import type { OperationsAccess, OperationsBridgeClient, OperatorEntry } from './operationsBridge';
import './deployment.css';

export const CONSOLE_TITLE = 'Server deployment · Varnholt';

export interface DeploymentConsoleProps {
  /** The console's end of the bridge to the main window; its window closes it when it goes. */
  readonly bridge: OperationsBridgeClient;
  /** "Close window": closes the console's own window. */
  readonly onCloseWindow: () => void;
  /** The service calls' fetch and timers; the platform's when absent. */
  readonly service?: FetchDeps;
}

const realmLabel = (realms: readonly Realm[], id: string): string =>
  realms.find((realm) => realm.id === id)?.label ?? id;

const jobTime = (created: string | number): string => {
  const date = new Date(created);
  return Number.isNaN(date.getTime()) ? String(created) : date.toLocaleString();
};

/** The operator list at once and every 5 s; a failed read changes nothing. */
function useOperators(bridge: OperationsBridgeClient): readonly OperatorEntry[] {
  const [operators, setOperators] = useState<readonly OperatorEntry[]>([]);
  useEffect(() => {
    let live = true;
    const read = () =>
      void listOperators(bridge).then(
        (listed) => {
          if (live) setOperators(listed);
        },
        () => undefined,
      );
    read();
    const timer = setInterval(read, OPERATOR_POLL_MS);
    return () => {
      live = false;
      clearInterval(timer);
    };
  }, [bridge]);
  return operators;
}

interface HistoryProps {
  readonly jobs: readonly DeploymentJob[];
  readonly selected: string | null;
  readonly onSelect: (id: string) => void;
}

function OperationHistory({ jobs, selected, onSelect }: HistoryProps) {
  if (jobs.length === 0) return <p className="staff-quiet">No recorded jobs yet.</p>;
  return (
    <ul className="deploy-jobs">
      {jobs.map((job) => (
        <li key={job.id}>
          <button type="button" aria-pressed={job.id === selected} onClick={() => onSelect(job.id)}>
            {job.intent.realm} · {job.intent.action} · {job.state}
          </button>
          <span className="staff-quiet">
            {job.character} · {jobTime(job.created)}
          </span>
        </li>
      ))}
    </ul>
  );
}

/**
 * The deployment console of the "operations" window: it lists the main window's implementors, holds the
 * chosen one's access to the deployment service, polls the service's realms and the selected job's log (read
 * by offset, never mixing two jobs), and starts a check, a deployment or a world comparison with a grant the
 * main window relays for exactly that action.
 */
export function DeploymentConsole({ bridge, onCloseWindow, service: deps }: DeploymentConsoleProps) {
  const operators = useOperators(bridge);
  const [chosenId, setChosenId] = useState('');
  const operatorId = chosenId || operators[0]?.id || '';
  const operator = operators.find((each) => each.id === operatorId);
  const [access, setAccess] = useState<{ readonly id: string; readonly value: OperationsAccess } | null>(
    null,
  );
  const [state, setState] = useState<ServiceState | null>(null);
  const [error, setError] = useState('');
  const [lastCheck, setLastCheck] = useState<string | null>(null);
  const [selected, setSelected] = useState<string | null>(null);
  const [cursor, setCursor] = useState<LogCursor | null>(null);
  const [busy, setBusy] = useState(false);
  const [target, setTarget] = useState('production');
  const [source, setSource] = useState('development');
  const held = access?.id === operatorId ? access.value : null;
  // The log read so far, as the service poll continues it between renders.
  const cursorNow = useRef(cursor);
  useEffect(() => {
    cursorNow.current = cursor;
  }, [cursor]);
  const log = useRef<HTMLPreElement>(null);

  useEffect(() => {
    document.title = CONSOLE_TITLE;
  }, []);

  // A new operator starts over: its own access, and nothing of the last one's service, jobs or log.
  const [accessFor, setAccessFor] = useState('');
  if (accessFor !== operatorId) {
    setAccessFor(operatorId);
    setState(null);
    setError('');
    setLastCheck(null);
    setSelected(null);
    setCursor(null);
  }
  useEffect(() => {
    if (operatorId === '') return;
    let live = true;
    operationsAccess(bridge, operatorId).then(
      (value) => {
        if (live) setAccess({ id: operatorId, value });
      },
      (failure: unknown) => {
        if (live) setError(errorText(failure));
      },
    );
    return () => {
      live = false;
    };
  }, [bridge, operatorId]);

  useEffect(() => {
    if (!held) return;
    let live = true;
    let running = false;
    const poll = async () => {
      if (running) return;
      running = true;
      try {
        const answer = await pollService(held, selected, cursorNow.current, deps);
        if (!live) return;
        setState(answer.service);
        const read = answer.read;
        if (read) {
          const next = applyLogRead(cursorNow.current, selected, read.jobId, read.from, read.answer);
          cursorNow.current = next;
          setCursor(next);
        }
        setError('');
      } catch (failure) {
        if (live) setError(errorText(failure));
      } finally {
        running = false;
      }
    };
    void poll();
    const timer = setInterval(() => void poll(), SERVICE_POLL_MS);
    return () => {
      live = false;
      clearInterval(timer);
    };
  }, [held, selected, deps]);

  const logText = cursor && cursor.jobId === selected ? cursor.text : '';
  useEffect(() => {
    const view = log.current;
    if (view) view.scrollTop = view.scrollHeight;
  }, [logText]);

  const realms = state?.realms ?? [];
  const running = state?.jobs.some((job) => job.state === 'running') ?? false;
  const checkJobs = state?.jobs.filter((job) => job.id === lastCheck) ?? [];
  const candidate = reviewedCandidate(checkJobs, target);
  const allowed = enabledActions({
    busy,
    service: state,
    operatorConnected: operator?.connected === true,
    target,
    source,
    candidate,
  });
  const targetRealm = realms.find((realm) => realm.id === target);
  const targetLabel = realmLabel(realms, target);
  const working = busy || running;
  const choicesLocked = busy || running;

  const start = async (intent: DeploymentIntent, confirmation: string) => {
    if (!held || busy) return;
    setBusy(true);
    // Any new action retires the reviewed candidate; only a new check reviews one again.
    setLastCheck(null);
    try {
      const id = await startDeploymentJob(bridge, operatorId, held, intent, confirmation, deps);
      setSelected(id);
      setCursor({ jobId: id, offset: 0, text: '' });
      if (intent.action === 'code.check') setLastCheck(id);
      setError('');
    } catch (failure) {
      setError(errorText(failure));
    } finally {
      setBusy(false);
    }
  };

  return (
    <main className="deploy-console">
      <header className="deploy-bar">
        <h1>Server deployment</h1>
        <span className="staff-grow" />
        <button type="button" onClick={onCloseWindow}>
          Close window
        </button>
      </header>
      <p className="staff-quiet">
        Only approved level 40 IMP characters with trusted status can authorize actions. This window reads
        logs directly from the deployment service, so a game restart does not close it.
      </p>
      <div className="staff-form">
        <label>
          Operator character{' '}
          <select
            value={operatorId}
            disabled={choicesLocked}
            onChange={(event) => setChosenId(event.target.value)}
          >
            {operators.length === 0 && <option value="">Connect your IMP in the main client</option>}
            {operators.map((each) => (
              <option key={each.id} value={each.id}>
                {each.name}
                {each.connected ? '' : ' · disconnected'}
              </option>
            ))}
          </select>
        </label>
        <label>
          Target realm{' '}
          <select
            value={target}
            disabled={choicesLocked || state === null}
            onChange={(event) => {
              setTarget(event.target.value);
              setLastCheck(null);
            }}
          >
            {state === null ? (
              <option value={target} disabled>
                Production · awaiting authorization
              </option>
            ) : (
              realms.map((realm) => (
                <option key={realm.id} value={realm.id}>
                  {realm.label}
                  {realm.enabled ? '' : ' · unavailable'}
                </option>
              ))
            )}
          </select>
        </label>
      </div>
      {error !== '' && (
        <p role="alert" className="staff-error">
          {error}
        </p>
      )}
      {!held && (
        <p className="staff-warn">
          Sign in with Tavrin or Oskel. If the console is not configured yet, complete the one-time VM setup
          first.
        </p>
      )}
      <section className="deploy-section" aria-labelledby="deploy-code">
        <h2 id="deploy-code">Code deployment</h2>
        <p className="staff-quiet">
          Target: {targetLabel}. Check updates publishes pending builder edits before reviewing the candidate.
          Deployment prepares dependencies, stops this realm, takes a backup, then restarts and checks health.
        </p>
        <div>
          <button
            type="button"
            disabled={!allowed.check}
            onClick={() => void start({ action: 'code.check', realm: target }, '')}
          >
            Check updates
          </button>
        </div>
        {candidate && <p>Reviewed candidate: {candidate}</p>}
        <div className="deploy-pad">
          <p>
            {candidate
              ? `Ready to deploy ${candidate.slice(0, 8)} to ${targetLabel}. Pressing the button confirms this realm will restart.`
              : 'First, Check updates. Then the ridiculously large button becomes your responsibility.'}
          </p>
          <button
            type="button"
            className="deploy-big"
            disabled={!allowed.deploy}
            onClick={() => {
              if (candidate)
                void start(
                  { action: 'code.deploy', realm: target, commit: candidate },
                  deployConfirmation(target, candidate),
                );
            }}
          >
            <span className="deploy-big-name">THE BIG RED BUTTON</span>
            <span className="deploy-big-line">
              {working ? 'The hamsters are working…' : `Deploy to ${targetLabel}`}
            </span>
          </button>
          <p className="staff-quiet">
            Do not press unless you intend to deploy. Yes, Oskel, this is the whole confirmation process.
          </p>
          {targetRealm?.requireTestedSource && (
            <p className="staff-warn">
              Requires this exact commit to have a successful deployment in {targetRealm.requireTestedSource}{' '}
              first. Gameplay testing still needs your review.
            </p>
          )}
        </div>
      </section>
      <section className="deploy-section" aria-labelledby="deploy-world">
        <h2 id="deploy-world">Dev / build and world changes</h2>
        <p className="staff-quiet">
          The realm registry reserves separate game endpoints, services and databases. A second realm can
          share this VM initially or move to another host later.
        </p>
        <div className="staff-form">
          <label>
            Compare world from{' '}
            <select
              value={source}
              disabled={choicesLocked}
              onChange={(event) => setSource(event.target.value)}
            >
              {realms.length === 0 && <option value={source}>{source}</option>}
              {realms.map((realm) => (
                <option key={realm.id} value={realm.id} disabled={!realm.enabled || realm.id === target}>
                  {realm.label}
                </option>
              ))}
            </select>
          </label>
          <button
            type="button"
            disabled={!allowed.compare}
            onClick={() => void start({ action: 'world.compare', realm: target, source }, '')}
          >
            Compare world files
          </button>
        </div>
        <p className="staff-quiet">
          {state?.worldSync.reason ?? 'Provision a separate dev realm before comparing worlds.'} Comparisons
          use authored world/help files and builder overrides, excluding accounts, characters and vaults.
        </p>
        <div className="staff-form">
          <button type="button" disabled>
            Promote / refresh world · next phase
          </button>
          <button type="button" disabled>
            Protected player-data refresh · next phase
          </button>
        </div>
        <p className="staff-quiet">
          Use Live Game or Dev/Test in the main client for new connections. The target realm selected here
          controls deployments; changing the game selector does not change this target.
        </p>
      </section>
      <section className="deploy-section" aria-labelledby="deploy-history">
        <h2 id="deploy-history">Operation history</h2>
        <OperationHistory
          jobs={state?.jobs ?? []}
          selected={selected}
          onSelect={(id) => {
            setSelected(id);
            setCursor(null);
          }}
        />
        {selected ? (
          <pre ref={log} className="deploy-log" aria-label="Deployment console output" tabIndex={0}>
            {logText}
          </pre>
        ) : (
          <p className="staff-quiet">Select an operation to view its console output.</p>
        )}
        <p className="staff-quiet">
          Closing this window does not cancel a job. Keep the main client open to authorize new actions. SSH
          remains the recovery route if the game cannot start.
        </p>
      </section>
    </main>
  );
}
