/**
 * The card a character window shows when its connection is lost: what happened, and the five ways on,
 * each with its own letter key. Enter runs the selected action, the arrow keys move the selection round.
 */
import { useEffect, useRef, useState, type KeyboardEvent } from 'react';

/** What the card offers, in its order. */
export interface DisconnectActions {
  readonly reconnect: () => void;
  readonly anotherCharacter: () => void;
  /** Hides the card and leaves the window closed. */
  readonly offline: () => void;
  readonly closeCharacter: () => void;
  readonly quit: () => void;
}

const actionList: readonly { readonly key: keyof DisconnectActions; readonly label: string }[] = [
  { key: 'reconnect', label: 'Reconnect' },
  { key: 'anotherCharacter', label: 'Another character' },
  { key: 'offline', label: 'Offline' },
  { key: 'closeCharacter', label: 'Close character' },
  { key: 'quit', label: 'Quit Varnholt New Client' },
];

/** The letter that runs each action: R, A, O, C, Q. */
const letters = actionList.map((action) => action.label[0].toLowerCase());

export interface DisconnectCardProps {
  readonly name: string;
  /** Why the connection ended; empty when no reason was given. */
  readonly reason: string;
  readonly actions: DisconnectActions;
}

export function DisconnectCard({ name, reason, actions }: DisconnectCardProps) {
  const [selected, setSelected] = useState(0);
  const first = useRef<HTMLButtonElement>(null);
  useEffect(() => first.current?.focus(), []);

  const run = (index: number) => actions[actionList[index].key]();
  const onKeyDown = (event: KeyboardEvent) => {
    const count = actionList.length;
    let handled = true;
    if (event.key === 'ArrowDown') setSelected((selected + 1) % count);
    else if (event.key === 'ArrowUp') setSelected((selected + count - 1) % count);
    else if (event.key === 'Enter') run(selected);
    else if (!event.ctrlKey && !event.metaKey && !event.altKey && letters.includes(event.key.toLowerCase()))
      run(letters.indexOf(event.key.toLowerCase()));
    else handled = false;
    if (handled) {
      event.preventDefault();
      event.stopPropagation();
    }
  };

  return (
    <div
      className="disconnect-card"
      role="dialog"
      aria-label={`Lost connection to ${name}`}
      onKeyDown={onKeyDown}
    >
      <h2>Connection lost · {name}</h2>
      <p>{reason === '' ? 'This character is offline.' : reason}</p>
      <div className="disconnect-actions">
        {actionList.map((action, index) => (
          <button
            key={action.key}
            ref={index === 0 ? first : undefined}
            type="button"
            className={index === selected ? 'primary' : undefined}
            aria-keyshortcuts={letters[index].toUpperCase()}
            onMouseEnter={() => setSelected(index)}
            onClick={() => run(index)}
          >
            {action.label}
          </button>
        ))}
      </div>
      <p className="hint">Enter reconnects · ↑/↓ chooses an action</p>
    </div>
  );
}
