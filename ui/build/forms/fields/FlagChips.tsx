import { useEffect, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { flagHelpText, isOfferedFlag, toggleFlag, type FlagGroup } from '../flagHelp';
import { tipPlacement } from '../tipPlacement';
import './fields.css';

/** How long the pointer rests on a chip before its help shows: long enough not to flicker while passing. */
const HOVER_DELAY_MS = 1100;

export interface FlagChipProps {
  readonly flag: string;
  readonly group: FlagGroup;
  readonly active: boolean;
  readonly onToggle: () => void;
  /** The tip in place of the flag's help, e.g. why the flag cannot be edited. */
  readonly help?: string;
  /** A chip that cannot change stays focusable and keeps its tip; it only ignores presses. */
  readonly disabled?: boolean;
}

/** One flag as a pressed or unpressed chip, explaining itself in a floating tip on hover or focus. */
export function FlagChip({ flag, group, active, onToggle, help, disabled = false }: FlagChipProps) {
  const text = help ?? flagHelpText(group, flag);
  const chip = useRef<HTMLButtonElement>(null);
  const timer = useRef<number | undefined>(undefined);
  const [tip, setTip] = useState<{ left: number; top: number } | null>(null);

  const stopWaiting = () => {
    window.clearTimeout(timer.current);
    timer.current = undefined;
  };
  useEffect(() => stopWaiting, []);

  const show = () => {
    stopWaiting();
    const box = chip.current?.getBoundingClientRect();
    if (box) setTip(tipPlacement(box, window.innerWidth, window.innerHeight));
  };
  const hide = () => {
    stopWaiting();
    setTip(null);
  };

  return (
    <>
      <button
        ref={chip}
        type="button"
        className="flag-chip"
        aria-pressed={active}
        aria-label={`${flag}: ${text}`}
        aria-disabled={disabled || undefined}
        onClick={() => {
          if (!disabled) onToggle();
        }}
        onMouseEnter={() => {
          stopWaiting();
          timer.current = window.setTimeout(show, HOVER_DELAY_MS);
        }}
        onMouseLeave={hide}
        onFocus={show}
        onBlur={hide}
      >
        {flag}
      </button>
      {tip &&
        createPortal(
          <div className="flag-tip" role="tooltip" style={{ left: tip.left, top: tip.top }}>
            {text}
          </div>,
          document.body,
        )}
    </>
  );
}

export interface FlagChipsProps {
  /** The flags the game offers, in its order. */
  readonly all: readonly string[];
  /** The flags that are set. */
  readonly on: readonly string[];
  readonly group: FlagGroup;
  /** The new list of set flags, and the flag that was switched. */
  readonly onChange: (on: string[], flag: string) => void;
  /** Names the group of chips, e.g. "Flags". */
  readonly label?: string;
  readonly disabled?: boolean;
}

/** A chip for each flag the game offers; placeholders and retired flags are left out. */
export function FlagChips({ all, on, group, onChange, label, disabled = false }: FlagChipsProps) {
  // A catalogue may repeat a name or hold something that is no name; each flag gets one chip.
  const offered = [...new Set(all)].filter((flag) => typeof flag === 'string' && isOfferedFlag(flag));
  return (
    <div className="flag-chips" role="group" aria-label={label}>
      {offered.map((flag) => (
        <FlagChip
          key={flag}
          flag={flag}
          group={group}
          active={on.includes(flag)}
          disabled={disabled}
          onToggle={() => onChange(toggleFlag(on, flag), flag)}
        />
      ))}
    </div>
  );
}
