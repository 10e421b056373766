/**
 * The zone map's panel for the open room: its sector and flags, its exits as ways to the rooms they lead to,
 * what the zone's resets load into it, and its description. It reads the room's draft, so unsaved changes
 * show at once.
 */
import type { MouseEvent } from 'react';
import type { ResetRow } from '../forms/resetPlacement';
import type { RoomRecord } from '../model/prototypeRecord';
import { resetPlanText } from './zoneMapDrawing';
import { resetsForRoom } from './zoneMapLayout';
import type { LoadedZoneMap } from './zoneMapLoad';

export interface ZoneMapRoomPanelProps {
  readonly room: RoomRecord;
  readonly map: LoadedZoneMap;
  readonly disabled: boolean;
  readonly canTravel: boolean;
  readonly onOpenRoom: (vnum: number) => void;
  readonly onOpenPrototype: (kind: 'mob' | 'obj', vnum: number) => void;
  readonly onOpenZoneCommands: (room: number) => void;
  readonly onTravel: (kind: 'room' | 'mob', vnum: number) => void;
}

const MOB_TRAVEL_TITLE = 'Right-click to travel to a living mob, or its first reset room.';

interface PlansProps {
  readonly title: string;
  readonly empty: string;
  readonly rows: readonly ResetRow[];
  readonly unavailable: boolean;
  readonly disabled: boolean;
  readonly onOpen: (vnum: number) => void;
  readonly onTravel?: (vnum: number) => void;
}

function ResetPlans({ title, empty, rows, unavailable, disabled, onOpen, onTravel }: PlansProps) {
  const travel = (vnum: number) => (event: MouseEvent) => {
    if (!onTravel) return;
    event.preventDefault();
    onTravel(vnum);
  };
  return (
    <div className="wb-plans">
      <h4>{title}</h4>
      {unavailable && <p className="form-hint">Reset plans unavailable.</p>}
      {!unavailable && rows.length === 0 && <p className="form-hint">{empty}</p>}
      {!unavailable && rows.length > 0 && (
        <ul>
          {rows.map((row) => (
            <li key={row.n}>
              <button
                type="button"
                disabled={disabled}
                title={onTravel ? MOB_TRAVEL_TITLE : undefined}
                onClick={() => onOpen(row.v)}
                onContextMenu={travel(row.v)}
              >
                {row.name || `#${row.v}`}
              </button>{' '}
              <span className="form-hint">{resetPlanText(row)}</span>
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}

export function ZoneMapRoomPanel(props: ZoneMapRoomPanelProps) {
  const { room, map, disabled, canTravel, onOpenRoom, onOpenPrototype, onOpenZoneCommands, onTravel } = props;
  const listed = new Set(map.rooms.map((entry) => entry.vnum));
  const rows = map.rooms.find((entry) => entry.vnum === room.vnum)?.sourceRows ?? 1;
  const plans = resetsForRoom(map.resetRows, room.vnum);
  const unavailable = map.resetError !== undefined;
  return (
    <section className="wb-room" aria-label={`Room #${room.vnum}`}>
      <p className="wb-room__kicker">ROOM #{room.vnum}</p>
      <h3>{room.name}</h3>
      <p className="form-hint">
        {room.sector} · {room.flags.length > 0 ? room.flags.join(', ') : 'No room flags'}
      </p>
      {rows > 1 && (
        <p className="form-hint">
          {rows} indexed source rows share this number. This map opens the active room prototype; the list
          retains every source row.
        </p>
      )}
      <h4>Exits</h4>
      {room.exits.length === 0 ? (
        <p className="form-hint">No exits</p>
      ) : (
        <ul className="wb-room__exits">
          {room.exits.map((exit, index) => {
            const outside = !listed.has(exit.to);
            return (
              <li key={index}>
                <button
                  type="button"
                  disabled={disabled || outside || exit.to < 0}
                  onClick={() => onOpenRoom(exit.to)}
                >
                  {exit.dir} → {exit.to}
                  {outside && ' · outside this map'}
                </button>
              </li>
            );
          })}
        </ul>
      )}
      <ResetPlans
        title="Mobs on reset"
        empty="No direct mobile loads declared."
        rows={plans.mobs}
        unavailable={unavailable}
        disabled={disabled}
        onOpen={(vnum) => onOpenPrototype('mob', vnum)}
        onTravel={canTravel ? (vnum) => onTravel('mob', vnum) : undefined}
      />
      <ResetPlans
        title="Objects on reset"
        empty="No direct object loads declared."
        rows={plans.objects}
        unavailable={unavailable}
        disabled={disabled}
        onOpen={(vnum) => onOpenPrototype('obj', vnum)}
      />
      {unavailable && <p className="form-error">{map.resetError}</p>}
      <p className="form-hint">
        Reset declarations are not live occupant counts. Scripts, containers and mobile equipment are managed
        in their editors.
      </p>
      <div className="form-row">
        <button type="button" disabled={disabled} onClick={() => onOpenZoneCommands(room.vnum)}>
          Edit this room&apos;s reset plans
        </button>
      </div>
      <details className="wb-room__description" open>
        <summary>Room description</summary>
        <p>{room.description || 'No description yet.'}</p>
      </details>
    </section>
  );
}
