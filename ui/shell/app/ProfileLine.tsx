/** The line under a character window's header tying the character to an automation profile. */
import { AutoButton, type PaneAutopilot, type PaneCharacter } from '../../character/CharacterPane';
import { assignProfile, profileChoice } from '../../automation/profileAssignment';
import { everyoneId, noProfile, type ProfilesStore } from '../../automation/profileRecords';

const profileTitle =
  "This window's profile: its triggers, aliases, requests and autopilot rules. Everyone always runs too.";

interface ProfileLineProps extends PaneCharacter {
  readonly store: ProfilesStore;
  readonly onStore: (store: ProfilesStore) => void;
  readonly autopilot?: PaneAutopilot;
}

/** The character's class, the profile it runs besides Everyone (a choice that assigns one), and its Auto. */
export function ProfileLine({ store, onStore, name, className, autopilot }: ProfileLineProps) {
  const { profile, fromClass } = profileChoice(store, name, className);
  return (
    <div className="pane-profile">
      {className !== '' && (
        <span className="tag class-tag" title="This window's class, read from the character">
          {className}
        </span>
      )}
      <label>
        Profile{' '}
        <select
          aria-label={`Profile for ${name}`}
          title={profileTitle}
          value={profile?.id ?? noProfile}
          onChange={(event) => onStore(assignProfile(store, name, event.target.value))}
        >
          <option value={noProfile}>No profile</option>
          {store.profiles
            .filter((each) => each.id !== everyoneId)
            .map((each) => (
              <option key={each.id} value={each.id}>
                {fromClass && each === profile ? `${each.name} (from class)` : each.name}
              </option>
            ))}
        </select>
      </label>
      {autopilot && <AutoButton autopilot={autopilot} name={name} />}
    </div>
  );
}
