import type { SessionTarget } from '../../session/transportTypes';

const targetChoices: readonly {
  readonly target: SessionTarget;
  readonly label: string;
  readonly desktop?: true;
}[] = [
  { target: 'direct', label: 'Live Game' },
  { target: 'development', label: 'Dev/Test' },
  { target: 'telnet', label: 'Local Telnet compatibility', desktop: true },
];

export interface GameSelectProps {
  readonly desktop: boolean;
  readonly target: SessionTarget;
  readonly onTarget: (target: SessionTarget) => void;
  readonly className?: string;
  /** The accessible name when no label element names the select. */
  readonly ariaLabel?: string;
}

/** The game new character windows connect to; the local telnet bridge only in the desktop app. */
export function GameSelect({ desktop, target, onTarget, className, ariaLabel }: GameSelectProps) {
  return (
    <select
      className={className}
      aria-label={ariaLabel}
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
  );
}
