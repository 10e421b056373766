/**
 * The second flag set of an item on the engine interface. The engine saves only some of these flags; the
 * others are shown as they stand, with the reason they cannot change, and keep their saved state.
 */
import type { ObjectRecord } from '../model/prototypeRecord';
import { FlagChip } from './fields/FlagChips';
import { toggleFlag } from './flagHelp';
import { extra2Chips } from './objectRules';

export interface Extra2ChipsProps {
  readonly item: ObjectRecord;
  /** The game's catalogue of the second flag set. */
  readonly catalogue: readonly string[];
  readonly onChange: (extra2: string[]) => void;
  readonly label?: string;
}

export function Extra2Chips({ item, catalogue, onChange, label }: Extra2ChipsProps) {
  return (
    <div className="flag-chips" role="group" aria-label={label}>
      {extra2Chips(catalogue, item).map(({ flag, editable, tip }) => (
        <FlagChip
          key={flag}
          flag={flag}
          group="object2"
          active={item.extra2.includes(flag)}
          help={tip}
          disabled={!editable}
          onToggle={() => onChange(toggleFlag(item.extra2, flag))}
        />
      ))}
    </div>
  );
}
