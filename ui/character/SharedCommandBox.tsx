/**
 * One command box for every character window, used when the player types in one place ("single" input
 * mode) rather than in each window. It sends to the focused window, to one chosen window, or to every window
 * on the focused window's game, and keeps a history of its own.
 */
import { useCallback, useRef, useState } from 'react';
import { sameTarget, targetLabel } from '../foundation/gameTargets';
import {
  CommandInput,
  HistoryMenu,
  typedText,
  useCommandKeys,
  type CommandInputElement,
} from './CommandLine';
import { isOffline, sendTyped, type CommandSession } from './commandLine';
import { useClientPrefs } from './prefsHooks';
import { useSessionsData } from './viewHooks';

/** The box's history lives as long as the page, like a session's. */
const boxHistory = {};

const SELECTED = 'selected';
const EVERYONE = 'everyone';

export interface SharedCommandBoxProps {
  readonly sessions: readonly CommandSession[];
  /** Window id to the name shown for it. */
  readonly names: ReadonlyMap<string, string>;
  /** The focused window; the first window stands in when none is. */
  readonly focusId: string | null;
  /** Choosing one window as the target focuses it. */
  readonly onTarget: (id: string) => void;
  /** Hands the input element to the owner, so that typing anywhere can land in it. */
  readonly registerInput?: (element: CommandInputElement | null) => void;
}

/** The sessions a choice of "Send to" stands for. */
function targetsOf(
  sessions: readonly CommandSession[],
  choice: string,
  focusId: string | null,
): CommandSession[] {
  const selected = sessions.find((session) => session.id === focusId) ?? sessions[0];
  if (selected === undefined) return [];
  if (choice === EVERYONE) return sessions.filter((session) => sameTarget(session, selected));
  return [sessions.find((session) => session.id === choice) ?? selected];
}

export function SharedCommandBox({
  sessions,
  names,
  focusId,
  onTarget,
  registerInput,
}: SharedCommandBoxProps) {
  const [chosen, setChoice] = useState(SELECTED);
  // The box's field keeps the typed text; this copy is what a render gives it back.
  const [typed] = useState(typedText);
  const prefs = useClientPrefs();
  useSessionsData(sessions);
  const input = useRef<CommandInputElement | null>(null);

  // A chosen window that was closed leaves the box sending to the selected window again.
  const choice = chosen === EVERYONE || sessions.some((session) => session.id === chosen) ? chosen : SELECTED;
  const targets = targetsOf(sessions, choice, focusId);
  const masked = targets.some((session) => session.data.passwordPrompt);

  const keys = useCommandKeys({
    value: typed.read(),
    onChange: typed.keep,
    historyOwner: boxHistory,
    masked,
    prefs,
    input,
    send: (text) => {
      const [only] = targets;
      if (text.trim() === '' && targets.length === 1 && isOffline(only)) {
        only.connect();
        return null;
      }
      // A password belongs only to the windows that asked for one; anywhere else it would be echoed and
      // sent to the game as a command.
      const receivers = masked ? targets.filter((session) => session.data.passwordPrompt) : targets;
      for (const session of receivers) sendTyped(session, text);
      return targets;
    },
  });

  const setInput = useCallback(
    (element: CommandInputElement | null) => {
      input.current = element;
      registerInput?.(element);
    },
    [registerInput],
  );

  const placeholder = masked
    ? 'Password'
    : choice === EVERYONE
      ? 'Command for everyone in selected game'
      : 'Command';

  return (
    <div className="input-row shared-input">
      <label className="send-to">
        Send to{' '}
        <select
          value={choice}
          onChange={(event) => {
            const next = event.target.value;
            setChoice(next);
            if (next !== SELECTED && next !== EVERYONE) onTarget(next);
          }}
        >
          <option value={SELECTED}>Selected window</option>
          {sessions.map((session) => (
            <option key={session.id} value={session.id}>
              {`${names.get(session.id) ?? session.id} · ${targetLabel(session.gameApiUrl)}`}
            </option>
          ))}
          <option value={EVERYONE}>Everyone in selected game</option>
        </select>
      </label>
      {prefs.historyButton && !masked && <HistoryMenu historyOwner={boxHistory} onChoose={keys.recall} />}
      <CommandInput
        masked={masked}
        value={typed.read()}
        onChange={keys.onEdit}
        onKeyDown={keys.onKeyDown}
        inputRef={setInput}
        placeholder={placeholder}
        label={placeholder}
        autoFocus
      />
    </div>
  );
}
