import type { AutopilotCharacter } from './profileWindowProps';

/**
 * The characters that run the profile with its named groups, each with the group it runs besides the
 * ungrouped rules, and how to choose one from the command line.
 */
export function AutopilotGroupChoices({
  characters,
  onAutopilotGroup,
}: {
  readonly characters: readonly AutopilotCharacter[];
  /** Chooses a window's group; "off" for the ungrouped rules only. */
  readonly onAutopilotGroup: (windowId: string, group: string) => void;
}) {
  return (
    <section className="stack">
      <h3>Autopilot groups</h3>
      <p className="hint">
        Name a group on any rule below, then select it for a character. Each character can run one named group
        alongside their ungrouped rules.
      </p>
      {characters.map((character) => (
        <div key={character.id} className="row">
          <span>{character.label}</span>
          <select
            aria-label={`Autopilot group for ${character.label}`}
            value={
              character.groups.find((group) => group.toLowerCase() === character.group.toLowerCase()) ?? ''
            }
            onChange={(event) => onAutopilotGroup(character.id, event.target.value || 'off')}
          >
            <option value="">Ungrouped rules only</option>
            {character.groups.map((group) => (
              <option key={group} value={group}>
                {group}
              </option>
            ))}
          </select>
          <span className="hint">{character.auto ? 'Auto is on' : 'Auto is off'}</span>
        </div>
      ))}
      <p className="hint">
        From any character’s prompt or alias, use <code>#Bard #autogroup Burst</code>. Use{' '}
        <code>#Bard #autogroup off</code> to return to ungrouped rules. Choose the character’s name if you
        have two of the same class.
      </p>
    </section>
  );
}
