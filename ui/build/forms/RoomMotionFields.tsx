import { NumberInput } from '../../components/NumberInput';
import type { RoomMotion } from '../model/prototypeRecord';
import { CheckField } from './fields/CheckField';
import { FormField } from './fields/FormField';
import { outsideLimits } from './fields/CompactNumberInput';
import { stillMotion } from './roomExits';

export interface RoomMotionFieldsProps {
  /** The room's motion; a room without one shows a current that is off. */
  readonly motion: RoomMotion | null;
  /** The whole motion after each change. */
  readonly onMotion: (motion: RoomMotion) => void;
}

/** A current that carries what is in the room elsewhere at an interval, such as a river or a ferry. */
export function RoomMotionFields({ motion, onMotion }: RoomMotionFieldsProps) {
  const shown = motion ?? stillMotion;
  const change = (patch: Partial<RoomMotion>) => onMotion({ ...shown, ...patch });
  return (
    <fieldset className="form-section">
      <legend>Room motion / periodic current</legend>
      <div className="form-grid">
        <FormField label="Destination room (0 off)">
          <NumberInput
            min={0}
            step={1}
            value={shown.destination}
            aria-invalid={outsideLimits(shown.destination, 0) || undefined}
            onValueChange={(destination) => change({ destination })}
          />
        </FormField>
        <FormField label="Interval (seconds)">
          <NumberInput
            min={1}
            max={3600}
            step={1}
            value={shown.interval}
            aria-invalid={outsideLimits(shown.interval, 1, 3600) || undefined}
            onValueChange={(interval) => change({ interval })}
          />
        </FormField>
      </div>
      <div className="form-row">
        <CheckField
          label="Ignore flying"
          checked={shown.ignoreFly}
          onChange={(ignoreFly) => change({ ignoreFly })}
        />
        <CheckField
          label="Ignore boats"
          checked={shown.ignoreBoat}
          onChange={(ignoreBoat) => change({ ignoreBoat })}
        />
      </div>
      <FormField label="Departure message" wide>
        <textarea rows={2} value={shown.text} onChange={(event) => change({ text: event.target.value })} />
      </FormField>
    </fieldset>
  );
}
