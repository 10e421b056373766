import { useLayoutEffect, useRef, useState, type KeyboardEvent } from 'react';
import { useSessionValue } from '../../character/viewHooks';
import { ToolWindow } from '../../components/ToolWindow';
import { availableElements } from '../../components/focusable';
import type { BuilderSession } from '../../session/builder/builderSession';
import { statusName } from '../../session/sessionData';
import {
  ACCESS_FEATURE,
  accessEligible,
  changeButtonLabel,
  grantedAtLabel,
  grantorLabel,
  permissionType,
  scopeLabel,
  type AccessChange,
  type BuilderAccessList,
} from './builderAccess';
import { BuilderAccessStore, type BuilderAccessSnapshot } from './builderAccessStore';
import { useOwnedStore } from './useOwnedStore';
import './staff.css';

export const ACCESS_LOCKED = 'Access changes are locked until the permission list is refreshed.';
export const ACCESS_HINT =
  'All-zone access and zone ownership are separate permissions. Revoking an individual zone can leave access through an all-zone grant.';

export interface BuilderAccessWindowProps {
  /** The character's session whose rights manage the others'; the window starts over for another one. */
  readonly session: BuilderSession;
  readonly onClose: () => void;
}

const idleSnapshot: BuilderAccessSnapshot = { data: null, busy: false, error: '', notice: '', locked: false };
const newStore = (session: BuilderSession) => new BuilderAccessStore(session);
const firstLoad = (store: BuilderAccessStore) => void store.load();

const operations: readonly [AccessChange['action'], string][] = [
  ['grant', 'Grant access'],
  ['revoke', 'Revoke access'],
  ['owner', 'Set zone owner'],
];

function PermissionTable({ data }: { readonly data: BuilderAccessList }) {
  if (data.rows.length === 0) return <p className="staff-quiet">No matching builder permissions.</p>;
  return (
    <div className="staff-table-wrap">
      <table className="staff-table" aria-label="Builder permissions">
        <thead>
          <tr>
            <th scope="col">Player</th>
            <th scope="col">Scope</th>
            <th scope="col">Type</th>
            <th scope="col">Grantor</th>
            <th scope="col">Granted at</th>
          </tr>
        </thead>
        <tbody>
          {data.rows.map((row) => (
            <tr key={`${row.name}|${row.scope}|${row.owner}`}>
              <td>{row.name}</td>
              <td>{scopeLabel(row.scope)}</td>
              <td>{permissionType(row)}</td>
              <td>{grantorLabel(row.grantor)}</td>
              <td>{grantedAtLabel(row.grantedAt)}</td>
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}

interface ChangeFormProps {
  readonly store: BuilderAccessStore | null;
  readonly snapshot: BuilderAccessSnapshot;
  readonly eligible: boolean;
}

function ChangeForm({ store, snapshot, eligible }: ChangeFormProps) {
  const [action, setAction] = useState<AccessChange['action']>('grant');
  const [name, setName] = useState('');
  const [scope, setScope] = useState('all');
  const [zone, setZone] = useState('');
  const zones = snapshot.data?.zones ?? [];
  const owner = action === 'owner';
  const enabled =
    eligible && !snapshot.busy && !snapshot.locked && name.trim() !== '' && (!owner || zone !== '');
  const submit = () => {
    if (!enabled || !store) return;
    const change: AccessChange = owner
      ? { action, name, zone: Number(zone) }
      : { action, name, scope: scope === 'all' ? 'all' : Number(scope) };
    void store.change(change);
  };
  return (
    <form
      className="staff-form"
      onSubmit={(event) => {
        event.preventDefault();
        submit();
      }}
    >
      <label>
        Operation
        <select value={action} onChange={(event) => setAction(event.target.value as AccessChange['action'])}>
          {operations.map(([value, label]) => (
            <option key={value} value={value}>
              {label}
            </option>
          ))}
        </select>
      </label>
      <label>
        {owner ? 'Owner name (or none)' : 'Builder name'}
        <input
          type="text"
          value={name}
          maxLength={19}
          autoComplete="off"
          spellCheck={false}
          onChange={(event) => setName(event.target.value)}
        />
      </label>
      <label>
        {owner ? 'Zone' : 'Scope'}
        <select
          value={owner ? zone : scope}
          onChange={(event) => (owner ? setZone : setScope)(event.target.value)}
        >
          {owner ? <option value="">Choose zone</option> : <option value="all">All zones</option>}
          {zones.map((each) => (
            <option key={each} value={each}>
              {scopeLabel(each)}
            </option>
          ))}
        </select>
      </label>
      <button type="submit" className="primary" disabled={!enabled}>
        {changeButtonLabel(action, snapshot.busy)}
      </button>
    </form>
  );
}

/** Tab and Shift+Tab go round the window's visible, enabled controls instead of leaving it. */
function cycleFocus(event: KeyboardEvent<HTMLElement>): void {
  const controls = availableElements(event.currentTarget);
  const first = controls[0];
  const last = controls.at(-1);
  if (!first || !last) {
    event.preventDefault();
    return;
  }
  const active = document.activeElement;
  const outside = !controls.some((control) => control === active);
  if (event.shiftKey && (active === first || outside)) {
    event.preventDefault();
    last.focus();
  } else if (!event.shiftKey && (active === last || outside)) {
    event.preventDefault();
    first.focus();
  }
}

/**
 * The builder-access manager of one character (an immortal of level 39 or more on the engine interface whose
 * game offers "builder.access"): the permission list with grants, revocations and zone owners. The window
 * keeps its own store for the session, reads the list when it opens and lets go of it when it closes.
 */
export function BuilderAccessWindow({ session, onClose }: BuilderAccessWindowProps) {
  const [store, snapshot] = useOwnedStore(session, newStore, idleSnapshot, firstLoad);
  const dialog = useRef<HTMLElement>(null);
  // Drawn again when the session's eligibility, level or name changes.
  const eligible = useSessionValue(session, () => accessEligible(session));
  const level = useSessionValue(session, (data) => data.status?.level);
  const name = useSessionValue(session, (data) => statusName(data) ?? '');
  const close = () => {
    if (!snapshot.busy) onClose();
  };

  // The dialog itself takes the first focus, so a screen reader starts at its name.
  useLayoutEffect(() => dialog.current?.focus(), []);

  return (
    <ToolWindow id="builder-access">
      <section
        ref={dialog}
        className="modal staff-window builder-access"
        role="dialog"
        aria-label="Builder access"
        onKeyDown={(event) => {
          if (event.key === 'Tab') cycleFocus(event);
          else if (event.key === 'Escape') {
            event.preventDefault();
            close();
          }
        }}
      >
        <header className="modal-head">
          <h2>Builder access</h2>
          <span className="staff-who">
            {name} · level {typeof level === 'number' ? level : '—'}
          </span>
          <span className="staff-grow" />
          <button type="button" disabled={snapshot.busy} onClick={close}>
            Close
          </button>
        </header>
        <div className="modal-body">
          {eligible ? (
            <>
              {snapshot.notice !== '' && <p role="status">{snapshot.notice}</p>}
              {snapshot.error !== '' && (
                <p role="alert" className="staff-error">
                  {snapshot.error}
                </p>
              )}
              {snapshot.locked && <p className="staff-warn">{ACCESS_LOCKED}</p>}
              <section className="staff-section" aria-label="Current permissions">
                <h3>Current permissions</h3>
                {snapshot.data ? (
                  <PermissionTable data={snapshot.data} />
                ) : (
                  snapshot.busy && <p role="status">Loading builder permissions…</p>
                )}
                <div>
                  <button type="button" disabled={snapshot.busy} onClick={() => void store?.load()}>
                    Refresh list
                  </button>
                </div>
              </section>
              <section className="staff-section" aria-label="Change access">
                <h3>Change access</h3>
                <ChangeForm store={store} snapshot={snapshot} eligible={eligible} />
                <p className="staff-quiet">{ACCESS_HINT}</p>
              </section>
            </>
          ) : (
            <p>
              Builder access management requires a connected direct engine session at level 39 or higher with
              the <code>{ACCESS_FEATURE}</code> capability.
            </p>
          )}
          <div className="staff-actions">
            <button type="button" disabled={snapshot.busy} onClick={close}>
              Done
            </button>
          </div>
        </div>
      </section>
    </ToolWindow>
  );
}
