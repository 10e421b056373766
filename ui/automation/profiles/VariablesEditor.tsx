import { useState } from 'react';
import { liveVariableLabels } from '../liveVariables';
import type { Profile, ProfileVariable } from '../profileRecords';
import { storedVariables, variableProblems, variableTexts } from './profileEditing';
import type { ProfileChange } from './profileWindowProps';

export const invalidVariableName = 'Start with a letter and use up to 40 letters, digits or underscores.';

/**
 * The profile's starting values. The rows live here while they are edited: a row whose name is not yet
 * valid stays on screen with its problem and reaches the store only once it is valid, so nothing typed is
 * lost on the next load. The window mounts a new editor for every profile it shows.
 */
export function VariablesEditor({
  profile,
  onProfile,
}: {
  readonly profile: Profile;
  readonly onProfile: ProfileChange;
}) {
  const [rows, setRows] = useState<readonly ProfileVariable[]>(() => profile.variables ?? []);
  const problems = variableProblems(rows);
  const change = (next: readonly ProfileVariable[]) => {
    setRows(next);
    const stored = storedVariables(next);
    onProfile((latest) => ({ ...latest, variables: stored }));
  };
  const setRow = (index: number, part: Partial<ProfileVariable>) =>
    change(rows.map((row, at) => (at === index ? { ...row, ...part } : row)));

  return (
    <div className="tab-body">
      <p className="hint">
        Set starting values for this profile. A trigger can give a character its own value for the current
        login.
      </p>
      <ul className="items">
        {rows.map((row, index) => (
          <li key={index} className="row item">
            <input
              type="text"
              aria-label="Variable name"
              placeholder="target"
              maxLength={40}
              aria-invalid={problems[index] !== undefined}
              value={row.name}
              onChange={(event) => setRow(index, { name: event.target.value })}
            />
            <input
              type="text"
              className="grow"
              aria-label="Starting value"
              placeholder="goblin"
              maxLength={2048}
              value={row.value}
              onChange={(event) => setRow(index, { value: event.target.value })}
            />
            {problems[index] === 'repeated' ? (
              <span className="problem">{variableTexts.repeated}</span>
            ) : problems[index] === 'invalid' ? (
              <span className="problem">{invalidVariableName}</span>
            ) : (
              row.name !== '' && <code>{`\${var.${row.name}}`}</code>
            )}
            <button
              type="button"
              aria-label="Remove variable"
              onClick={() => change(rows.filter((_, at) => at !== index))}
            >
              ✕
            </button>
          </li>
        ))}
      </ul>
      <button type="button" className="primary" onClick={() => setRows([...rows, { name: '', value: '' }])}>
        New variable
      </button>
      <details>
        <summary>Live game variables</summary>
        <ul className="live-values">
          {Object.entries(liveVariableLabels).map(([key, label]) => (
            <li key={key}>
              <code>{`\${${key}}`}</code> {label}
            </li>
          ))}
        </ul>
      </details>
    </div>
  );
}
