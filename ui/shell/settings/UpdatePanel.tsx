/**
 * The "Updates" section of the settings: the running version, a check on request and the install of what
 * the check found, through the same host commands as the update bar. In a browser there is nothing to
 * install; the section says how new versions arrive instead.
 */
import { useState } from 'react';
import { clientVersion } from '../../foundation/clientIdentity';
import { desktopUpdateHost, updateInfoOf, type UpdateHost } from '../app/updateOffer';

/** Where the panel stands. An offered version stays known from "found" through an install's failure. */
export type UpdateStep =
  | { readonly step: 'idle' }
  | { readonly step: 'checking' }
  | { readonly step: 'none' }
  | { readonly step: 'found' | 'installing'; readonly version: string; readonly notes: string }
  | { readonly step: 'error'; readonly version: string | null; readonly error: string };

export interface UpdatePanelProps {
  /** The host's update commands; the desktop host's unless a test gives its own, none in a browser. */
  readonly host?: UpdateHost | null;
}

export function UpdatePanel({ host = desktopUpdateHost }: UpdatePanelProps) {
  if (!host) {
    return (
      <fieldset className="update-panel">
        <legend>Browser client</legend>
        <p className="hint">
          {`This is version ${clientVersion}. New versions load when you refresh the page. Refreshing disconnects your character windows, so finish and save in game first.`}
        </p>
      </fieldset>
    );
  }
  return <DesktopUpdates host={host} />;
}

function DesktopUpdates({ host }: { readonly host: UpdateHost }) {
  const [state, setState] = useState<UpdateStep>({ step: 'idle' });

  const check = () => {
    setState({ step: 'checking' });
    host.check().then(
      (answer) => {
        const update = updateInfoOf(answer);
        setState(update ? { step: 'found', version: update.version, notes: update.notes } : { step: 'none' });
      },
      (reason: unknown) => setState({ step: 'error', version: null, error: host.rejectionText(reason) }),
    );
  };

  const install = (version: string, notes: string) => {
    setState({ step: 'installing', version, notes });
    // Success restarts the application, so only a failure comes back here.
    host
      .install()
      .catch((reason: unknown) => setState({ step: 'error', version, error: host.rejectionText(reason) }));
  };

  const busy = state.step === 'checking' || state.step === 'installing';
  return (
    <fieldset className="update-panel">
      <legend>Updates</legend>
      <p>{`This is version ${clientVersion}.`}</p>
      <button type="button" disabled={busy} onClick={check}>
        {state.step === 'checking' ? 'Checking…' : 'Check for updates'}
      </button>
      {state.step === 'none' && <p className="hint">You have the newest version.</p>}
      {(state.step === 'found' || state.step === 'installing') && (
        <>
          <p>
            <strong>{`Version ${state.version} is available.`}</strong>{' '}
            {state.notes || 'Updating restarts the client, so finish what you are doing first.'}
          </p>
          <button
            type="button"
            className="primary"
            disabled={state.step === 'installing'}
            onClick={() => install(state.version, state.notes)}
          >
            {state.step === 'installing' ? 'Updating…' : 'Update and restart'}
          </button>
        </>
      )}
      {state.step === 'error' && (
        <p className="hint">
          {`Couldn't ${state.version === null ? 'check for updates' : 'install the update'}: ${state.error}`}
        </p>
      )}
    </fieldset>
  );
}
