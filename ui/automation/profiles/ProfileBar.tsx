import { useState } from 'react';
import { ConfirmDialog } from '../../components/ConfirmDialog';
import { gameClasses } from '../../session/party';
import { assignedProfile, assignProfile } from '../profileAssignment';
import { everyoneId, noProfile, entryOf, type Profile, type ProfilesStore } from '../profileRecords';
import { copyProfile, exportProfileText, importProfileText, newProfile } from '../profileTransfer';
import { deleteProfile, deleteProfileText, replaceProfile } from './profileEditing';
import type { LoggedInWindow } from './profileWindowProps';

export const profileBarTexts = {
  exportHint:
    'Copy this text and send it to another player. It holds this profile’s triggers, aliases, requests and ' +
    'autopilot rules, and no passwords.',
  importHint:
    'Paste a profile another player exported. It is added as a new profile; nothing of yours is replaced.',
  copied: 'Copied.',
  copyRefused: 'Select the text and copy it.',
} as const;

export interface ProfileBarProps {
  readonly store: ProfilesStore;
  readonly profile: Profile;
  readonly windows: readonly LoggedInWindow[];
  readonly onStore: (change: (store: ProfilesStore) => ProfilesStore) => void;
  /** Shows another profile. */
  readonly onShow: (id: string) => void;
}

type Panel = 'export' | 'import' | null;

/** The profile shown, and what can be done with it as a whole: rename, copy, share, delete, assign. */
export function ProfileBar({ store, profile, windows, onStore, onShow }: ProfileBarProps) {
  const [panel, setPanel] = useState<Panel>(null);
  const [pasted, setPasted] = useState('');
  const [status, setStatus] = useState('');
  const [copyStatus, setCopyStatus] = useState('');
  const [deleting, setDeleting] = useState(false);
  const everyone = profile.id === everyoneId;
  const setProfile = (change: (latest: Profile) => Profile) =>
    onStore((latest) => {
      const current = latest.profiles.find((each) => each.id === profile.id);
      return current ? replaceProfile(latest, change(current)) : latest;
    });
  const add = (added: Profile) => {
    onStore((latest) => ({ ...latest, profiles: [...latest.profiles, added] }));
    onShow(added.id);
  };
  const toggle = (next: Panel) => {
    setPanel(panel === next ? null : next);
    setCopyStatus('');
  };

  return (
    <div className="profile-bar">
      <div className="row">
        <label>
          Profile{' '}
          <select aria-label="Profile" value={profile.id} onChange={(event) => onShow(event.target.value)}>
            {store.profiles.map((each) => (
              <option key={each.id} value={each.id}>
                {each.name}
              </option>
            ))}
          </select>
        </label>
        {!everyone && (
          <input
            type="text"
            aria-label="Profile name"
            maxLength={30}
            value={profile.name}
            onChange={(event) => setProfile((latest) => ({ ...latest, name: event.target.value }))}
          />
        )}
        <button type="button" onClick={() => add(newProfile('New profile', store))}>
          New
        </button>
        <button type="button" onClick={() => add(copyProfile(profile, `${profile.name} copy`, store))}>
          Copy
        </button>
        <button type="button" aria-expanded={panel === 'export'} onClick={() => toggle('export')}>
          Export
        </button>
        <button type="button" aria-expanded={panel === 'import'} onClick={() => toggle('import')}>
          Import
        </button>
        {!everyone && (
          <button type="button" onClick={() => setDeleting(true)}>
            Delete…
          </button>
        )}
      </div>
      {status && (
        <p role="status" className="status">
          {status}
        </p>
      )}
      {panel === 'export' && (
        <div className="transfer">
          <p className="hint">{profileBarTexts.exportHint}</p>
          <textarea
            rows={5}
            readOnly
            aria-label="Exported profile"
            value={exportProfileText(profile)}
            onFocus={(event) => event.currentTarget.select()}
          />
          <div className="row">
            <button
              type="button"
              onClick={() => {
                const clipboard = navigator.clipboard as Clipboard | undefined;
                if (!clipboard) return;
                clipboard.writeText(exportProfileText(profile)).then(
                  () => setCopyStatus(profileBarTexts.copied),
                  () => setCopyStatus(profileBarTexts.copyRefused),
                );
              }}
            >
              Copy to clipboard
            </button>
            {copyStatus && <span role="status">{copyStatus}</span>}
          </div>
        </div>
      )}
      {panel === 'import' && (
        <div className="transfer">
          <p className="hint">{profileBarTexts.importHint}</p>
          <textarea
            rows={5}
            aria-label="Profile to import"
            value={pasted}
            onChange={(event) => setPasted(event.target.value)}
          />
          <button
            type="button"
            className="primary"
            disabled={pasted.trim() === ''}
            onClick={() => {
              void importProfileText(pasted, store).then((result) => {
                if (!result.imported) {
                  setStatus(result.error);
                  return;
                }
                setStatus('');
                setPasted('');
                setPanel(null);
                add(result.profile);
              });
            }}
          >
            Add this profile
          </button>
        </div>
      )}
      {everyone ? (
        <p className="hint">Everyone runs in every window, alongside the window’s own profile.</p>
      ) : (
        <div className="row wrap">
          <span>Given automatically to:</span>
          {gameClasses.map((className) => {
            const listed = profile.classes.some((each) => each.toLowerCase() === className.toLowerCase());
            return (
              <button
                type="button"
                key={className}
                className="chip"
                aria-pressed={listed}
                onClick={() =>
                  setProfile((latest) => ({
                    ...latest,
                    classes: listed
                      ? latest.classes.filter((each) => each.toLowerCase() !== className.toLowerCase())
                      : [...latest.classes, className],
                  }))
                }
              >
                {className}
              </button>
            );
          })}
        </div>
      )}
      {windows.length > 0 && <Assignments store={store} windows={windows} onStore={onStore} />}
      {deleting && (
        <ConfirmDialog
          title={`Delete the ${profile.name} profile?`}
          yes="Delete this profile"
          danger
          onYes={() => {
            setDeleting(false);
            onStore((latest) => deleteProfile(latest, profile.id));
            onShow(everyoneId);
          }}
          onNo={() => setDeleting(false)}
        >
          <p>{deleteProfileText(profile)}</p>
        </ConfirmDialog>
      )}
    </div>
  );
}

/** Which profile each logged-in window runs besides Everyone. */
function Assignments({ store, windows, onStore }: Pick<ProfileBarProps, 'store' | 'windows' | 'onStore'>) {
  const choices = store.profiles.filter((profile) => profile.id !== everyoneId);
  return (
    <div className="assignments">
      <p>Each window’s profile (Everyone always runs too):</p>
      {windows.map((window) => {
        const assigned = entryOf(store.assigned, window.name.toLowerCase());
        const shown = assignedProfile(store, window.name, window.className);
        return (
          <div className="row" key={window.name}>
            <strong>{window.name}</strong>
            <span className="hint">{window.className}</span>
            <select
              aria-label={`Profile for ${window.name}`}
              value={shown?.id ?? noProfile}
              onChange={(event) =>
                onStore((latest) => assignProfile(latest, window.name, event.target.value))
              }
            >
              <option value={noProfile}>No profile</option>
              {choices.map((profile) => (
                <option key={profile.id} value={profile.id}>
                  {profile.name}
                </option>
              ))}
            </select>
            {assigned === undefined ? (
              shown && <span className="hint">from its class</span>
            ) : (
              <button
                type="button"
                title="Go back to the profile for this character's class"
                onClick={() => onStore((latest) => assignProfile(latest, window.name, undefined))}
              >
                Use its class
              </button>
            )}
          </div>
        );
      })}
    </div>
  );
}
