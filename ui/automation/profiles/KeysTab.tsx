import { useState } from 'react';
import { isBindableCombo, keyComboName } from '../keyBindings';
import type { KeyBinding, ProfilesStore } from '../profileRecords';
import { newItemId, replaceItem, withoutItem } from './profileEditing';
import { StepActorSelect } from './StepActorSelect';

export interface KeysTabProps {
  readonly keys: readonly KeyBinding[];
  readonly names: readonly string[];
  readonly onStore: (change: (store: ProfilesStore) => ProfilesStore) => void;
}

/** The key bindings, shared by every profile. */
export function KeysTab({ keys, names, onStore }: KeysTabProps) {
  const setKeys = (change: (keys: readonly KeyBinding[]) => KeyBinding[]) =>
    onStore((store) => ({ ...store, keys: change(store.keys) }));
  const setKey = (binding: KeyBinding) => setKeys((all) => replaceItem(all, binding));
  return (
    <div className="tab-body">
      <p className="hint">
        Keys are shared by every profile. A key sends a command without typing it. Function keys, the number
        pad, and any key held with Ctrl (Cmd on a Mac) or Alt can be used; plain letters stay for typing. Use
        ; between commands, or use #script name to run Lua.
      </p>
      <ul className="items">
        {keys.map((binding) => (
          <li key={binding.id} className="row item">
            <KeyCaptureButton combo={binding.combo} onCombo={(combo) => setKey({ ...binding, combo })} />
            <span>sends</span>
            <input
              type="text"
              className="grow"
              aria-label="Command"
              placeholder="flee"
              value={binding.command}
              onChange={(event) => setKey({ ...binding, command: event.target.value })}
            />
            <span>as</span>
            <StepActorSelect
              value={binding.actor}
              names={names}
              self={false}
              onChange={(actor) => setKey({ ...binding, actor })}
            />
            <button
              type="button"
              title="Delete this key"
              onClick={() => setKeys((all) => withoutItem(all, binding.id))}
            >
              ✕
            </button>
          </li>
        ))}
      </ul>
      <button
        type="button"
        className="primary"
        onClick={() =>
          setKeys((all) => [...all, { id: newItemId(), combo: '', command: '', actor: 'focused' }])
        }
      >
        New key
      </button>
    </div>
  );
}

/**
 * Shows a binding's key; clicked, it takes the next bindable key pressed. While it waits every key press
 * stays with it, so a key that is already bound, or a browser shortcut, does not act.
 */
export function KeyCaptureButton({
  combo,
  onCombo,
}: {
  readonly combo: string;
  readonly onCombo: (combo: string) => void;
}) {
  const [armed, setArmed] = useState(false);
  return (
    <button
      type="button"
      className="key-capture"
      aria-pressed={armed}
      onClick={() => setArmed(true)}
      onBlur={() => setArmed(false)}
      onKeyDown={(event) => {
        if (!armed) return;
        event.preventDefault();
        event.stopPropagation();
        const name = keyComboName(event);
        if (!isBindableCombo(name)) return;
        setArmed(false);
        onCombo(name);
      }}
    >
      {armed ? 'Press a key (F-key, numpad, or with Ctrl/Alt)…' : combo || 'Click, then press a key'}
    </button>
  );
}
