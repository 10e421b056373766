import type { Profile, ProfileRequest } from '../profileRecords';
import { newItemId, replaceItem, withoutItem } from './profileEditing';
import type { ProfileChange } from './profileWindowProps';

/** What other windows may ask a character with this profile to do. */
export function RequestsTab({
  profile,
  onProfile,
}: {
  readonly profile: Profile;
  readonly onProfile: ProfileChange;
}) {
  const setRequests = (change: (requests: readonly ProfileRequest[]) => ProfileRequest[]) =>
    onProfile((latest) => ({ ...latest, requests: change(latest.requests) }));
  const setRequest = (request: ProfileRequest) => setRequests((requests) => replaceItem(requests, request));
  return (
    <div className="tab-body">
      <p className="hint">
        A request is something another window can ask a character with this profile to do. From any window
        type <code>#cleric heal</code> to have your cleric heal the character you typed it from, or{' '}
        <code>#cleric heal Aldric</code> for someone else. <code>#cleric</code> finds the window by class; a
        character&apos;s name works too, and <code>#all</code> reaches every window. In the command,{' '}
        <code>$who</code> is the target and <code>$me</code> is whoever asked. Anything that is not a request
        name is sent as typed: <code>#cleric stand</code>.
      </p>
      <ul className="items">
        {profile.requests.map((request) => (
          <li key={request.id} className="row item">
            <input
              type="text"
              aria-label="Request name"
              placeholder="heal"
              value={request.name}
              onChange={(event) => setRequest({ ...request, name: event.target.value.replace(/\s/gu, '') })}
            />
            <span>sends</span>
            <input
              type="text"
              className="grow"
              aria-label="Command"
              placeholder="cast 'heal' $who"
              value={request.command}
              onChange={(event) => setRequest({ ...request, command: event.target.value })}
            />
            <button
              type="button"
              title="Delete this request"
              onClick={() => setRequests((requests) => withoutItem(requests, request.id))}
            >
              ✕
            </button>
          </li>
        ))}
      </ul>
      <button
        type="button"
        className="primary"
        onClick={() => setRequests((requests) => [...requests, { id: newItemId(), name: '', command: '' }])}
      >
        New request
      </button>
    </div>
  );
}
