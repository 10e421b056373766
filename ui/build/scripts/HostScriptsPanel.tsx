import { useCallback, useEffect, useId, useState } from 'react';
import { ConfirmDialog } from '../../components/ConfirmDialog';
import type { BuilderClient } from '../../session/builder/builderClient';
import type { PrototypeKind } from '../../session/builder/prototypeRequests';
import { dgAttach, dgDetach, dgList, dgOn } from '../../session/builder/scriptRequests';
import { errorText } from '../model/saveSteps';
import { addableLabel, addableScripts, hostScriptsError } from './hostScripts';
import {
  hostNouns,
  hostOfKind,
  readHostScriptRow,
  readScriptListRow,
  type HostScriptRow,
  type ScriptListRow,
} from './triggerRecord';
import '../forms/fields/fields.css';
import './scripts.css';

export interface HostScriptsPanelProps {
  readonly client: BuilderClient;
  /** The prototype's kind: the scripts listed run on this kind of host. */
  readonly kind: PrototypeKind;
  /** The room, mobile or object number. */
  readonly vnum: number;
  /** Opens a script in the Build window's Scripts view. */
  readonly onOpen: (vnum: number) => void;
  /** Opens the Scripts view on a new script for this prototype. */
  readonly onNew: (host: PrototypeKind, target: number) => void;
  readonly disabled?: boolean;
}

interface Lists {
  readonly key: string;
  readonly on?: readonly HostScriptRow[];
  readonly all: readonly ScriptListRow[];
}

/**
 * "Game scripts on this room|creature|item": the scripts attached to one prototype, with adding an existing
 * script, removing one and starting a new one. Adding and removing go to the game at once; answers for a
 * prototype no longer shown are dropped.
 */
export function HostScriptsPanel({ client, kind, vnum, onOpen, onNew, disabled }: HostScriptsPanelProps) {
  const headingId = useId();
  const chooserId = useId();
  const host = hostOfKind[kind];
  const noun = hostNouns[kind];
  const key = `${kind}:${vnum}`;
  const [lists, setLists] = useState<Lists>({ key, all: [] });
  const [notice, setNotice] = useState({ key, text: '' });
  const [busy, setBusy] = useState(false);
  const [choice, setChoice] = useState('');
  const [removing, setRemoving] = useState<HostScriptRow | null>(null);

  const load = useCallback(
    (isShown: () => boolean) => {
      Promise.all([dgOn(client, host, vnum), dgList(client)]).then(
        ([on, all]) =>
          isShown() && setLists({ key, on: on.map(readHostScriptRow), all: all.map(readScriptListRow) }),
        (error: unknown) => {
          if (!isShown()) return;
          setLists({ key, on: [], all: [] });
          setNotice({ key, text: hostScriptsError(errorText(error)) });
        },
      );
    },
    [client, host, vnum, key],
  );

  useEffect(() => {
    let shown = true;
    load(() => shown);
    return () => {
      shown = false;
    };
  }, [load]);

  const change = async (run: () => Promise<unknown>) => {
    setBusy(true);
    setNotice({ key, text: '' });
    try {
      await run();
    } catch (error) {
      setNotice({ key, text: hostScriptsError(errorText(error)) });
    }
    setBusy(false);
    load(() => true);
  };

  const current = lists.key === key ? lists : { key, all: [] };
  const message = notice.key === key ? notice.text : '';
  const on = current.on;
  const addable = on ? addableScripts(current.all, host, on) : [];
  const chosen = addable.find((row) => String(row.vnum) === choice) ?? addable[0];
  const off = disabled || busy;

  return (
    <section className="form-section host-scripts" aria-labelledby={headingId}>
      <h3 id={headingId}>Game scripts on this {noun}</h3>
      {on === undefined && <p className="form-hint">Loading…</p>}
      {on?.length === 0 && <p>None yet.</p>}
      {on !== undefined && on.length > 0 && (
        <ul className="host-scripts__list">
          {on.map((row) => (
            <li key={row.vnum}>
              <span className="host-scripts__number">#{row.vnum}</span>
              <span className="host-scripts__name">{row.name}</span>
              <span className={row.active ? 'host-scripts__on' : 'host-scripts__off'}>
                {row.active ? 'on' : 'off'}
              </span>
              <button type="button" disabled={off} onClick={() => onOpen(row.vnum)}>
                Open
              </button>
              <button type="button" disabled={off} onClick={() => setRemoving(row)}>
                Remove
              </button>
            </li>
          ))}
        </ul>
      )}
      {on !== undefined && (
        <div className="host-scripts__add">
          <label htmlFor={chooserId}>Add an existing script…</label>
          {addable.length === 0 ? (
            <span id={chooserId} className="form-hint">
              No other {noun} scripts yet
            </span>
          ) : (
            <>
              <select
                id={chooserId}
                value={chosen?.vnum ?? ''}
                disabled={off}
                onChange={(e) => setChoice(e.target.value)}
              >
                {addable.map((row) => (
                  <option key={row.vnum} value={row.vnum}>
                    {addableLabel(row)}
                  </option>
                ))}
              </select>
              <button
                type="button"
                disabled={off || !chosen}
                onClick={() => chosen && void change(() => dgAttach(client, chosen.vnum, host, vnum, 0))}
              >
                Add
              </button>
            </>
          )}
        </div>
      )}
      <div className="host-scripts__actions">
        <button type="button" disabled={disabled} onClick={() => onNew(kind, vnum)}>
          New script for this {noun}
        </button>
      </div>
      <p className="form-hint">
        Adding or removing saves right away; it doesn&apos;t need Save. A script that is off won&apos;t run
        until you turn it on.
      </p>
      {message !== '' && (
        <p className="form-error" role="status">
          {message}
        </p>
      )}
      {removing && (
        <ConfirmDialog
          title={`Remove script #${removing.vnum}?`}
          yes="Remove"
          danger
          busy={busy}
          onNo={() => setRemoving(null)}
          onYes={() => {
            const row = removing;
            setRemoving(null);
            void change(() => dgDetach(client, row.vnum, host, vnum));
          }}
        >
          <p>
            “{removing.name}” will stop running on this {noun}. The script itself is kept and can be added
            again.
          </p>
        </ConfirmDialog>
      )}
    </section>
  );
}
