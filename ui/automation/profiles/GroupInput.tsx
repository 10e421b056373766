import { useState } from 'react';

export interface GroupInputProps {
  readonly group: string;
  /** The accessible name of the box. */
  readonly label: string;
  readonly placeholder: string;
  /** The id of the list of groups it suggests. */
  readonly listId: string;
  /** Given the trimmed text, empty for no group, when it differs from the group. */
  readonly onGroup: (group: string) => void;
}

/**
 * A group box of an alias or an autopilot rule. Typing stays in the box; the trimmed text is stored when the
 * box loses focus or on Enter, so a group is not split into a new one at every keystroke.
 */
export function GroupInput({ group, label, placeholder, listId, onGroup }: GroupInputProps) {
  const [typed, setTyped] = useState<string | null>(null);
  const commit = () => {
    if (typed !== null && typed.trim() !== group) onGroup(typed.trim());
    setTyped(null);
  };
  return (
    <input
      type="text"
      aria-label={label}
      placeholder={placeholder}
      maxLength={50}
      list={listId}
      value={typed ?? group}
      onChange={(event) => setTyped(event.target.value)}
      onBlur={commit}
      onKeyDown={(event) => {
        if (event.key === 'Enter') commit();
      }}
    />
  );
}
