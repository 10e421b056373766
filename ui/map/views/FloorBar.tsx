/** The zone view's floor choice: back to the ground level, one level down or up, or any floor of the zone. */
import { floorsDown } from './shownZone';
import { floorName } from './zoneMapGeometry';

export function FloorBar({
  floors,
  floor,
  onFloor,
}: {
  readonly floors: readonly number[];
  readonly floor: number;
  readonly onFloor: (floor: number) => void;
}) {
  const list = floorsDown(floors);
  const at = list.indexOf(floor);
  const below = at >= 0 ? list[at + 1] : undefined;
  const above = at > 0 ? list[at - 1] : undefined;
  return (
    <div className="floor-bar" role="group" aria-label="Floors">
      <button
        type="button"
        title="Return to the zone's ground level"
        disabled={floor === 0 || !list.includes(0)}
        onClick={() => onFloor(0)}
      >
        Main level
      </button>
      <button
        type="button"
        aria-label="Down one level"
        title="Down one level"
        disabled={below === undefined}
        onClick={() => below !== undefined && onFloor(below)}
      >
        ▼
      </button>
      <select
        aria-label="Floor"
        value={floor}
        disabled={list.length < 2}
        onChange={(event) => onFloor(Number(event.target.value))}
      >
        {list.map((each) => (
          <option key={each} value={each}>
            {floorName(each)}
          </option>
        ))}
      </select>
      <button
        type="button"
        aria-label="Up one level"
        title="Up one level"
        disabled={above === undefined}
        onClick={() => above !== undefined && onFloor(above)}
      >
        ▲
      </button>
    </div>
  );
}
