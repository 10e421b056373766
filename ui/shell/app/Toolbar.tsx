/**
 * The main window's toolbar: the title, adding a character, the game new characters connect to, and how
 * many character windows are open.
 */
import type { SessionTarget } from '../../session/transportTypes';
import { clientName, clientVersion } from '../clientIdentity';
import { maxCharacterWindows } from './characterWindows';

export interface ToolbarProps {
  readonly desktop: boolean;
  readonly windowCount: number;
  readonly target: SessionTarget;
  readonly onTarget: (target: SessionTarget) => void;
  /** "Connect character": the chooser in "add" mode. */
  readonly onConnect: () => void;
}

const targetChoices: readonly {
  readonly target: SessionTarget;
  readonly label: string;
  readonly desktop?: true;
}[] = [
  { target: 'direct', label: 'Live Game' },
  { target: 'development', label: 'Dev/Test' },
  { target: 'telnet', label: 'Local Telnet compatibility', desktop: true },
];

export function Toolbar({ desktop, windowCount, target, onTarget, onConnect }: ToolbarProps) {
  const full = windowCount >= maxCharacterWindows;
  return (
    <header id="client-toolbar" className="toolbar">
      <h1 className="toolbar-title" title={`${clientName} ${clientVersion}`}>
        <span className="label-long">Varnholt</span>
        <span className="label-short">VH</span> <span className="toolbar-version">{clientVersion}</span>
      </h1>
      <button
        type="button"
        className="primary"
        title="Add or connect character"
        aria-label="Add or connect character"
        disabled={full}
        onClick={onConnect}
      >
        <span className="label-long">Connect character</span>
        <span className="label-short">Connect</span>
        <span className="label-tiny">＋</span>
      </button>
      <select
        aria-label="Game to connect to"
        title="For new connections; connected characters keep their current game"
        value={target}
        onChange={(event) => {
          const chosen = targetChoices.find((choice) => choice.target === event.target.value);
          if (chosen) onTarget(chosen.target);
        }}
      >
        {targetChoices
          .filter((choice) => desktop || !choice.desktop)
          .map((choice) => (
            <option key={choice.target} value={choice.target}>
              {choice.label}
            </option>
          ))}
      </select>
      <span className="window-count" title={`${windowCount} of ${maxCharacterWindows} character windows`}>
        {windowCount}/{maxCharacterWindows}
      </span>
    </header>
  );
}
