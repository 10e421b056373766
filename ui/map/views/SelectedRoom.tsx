/** The Map window's details of the picked room: where it is, its exits, and the safe route to it. */
import { directionNames } from '../../session/directions';
import { RoutePanel, type RoutePanelProps } from '../RoutePanel';
import type { World } from '../world';

export interface SelectedRoomProps extends Omit<RoutePanelProps, 'clickedRoom'> {
  readonly world: World;
  readonly room: number | null;
  readonly onClear: () => void;
}

export function SelectedRoom({ room: vnum, onClear, ...route }: SelectedRoomProps) {
  const { world } = route;
  const room = vnum === null ? undefined : world.rooms.get(vnum);
  const exits = room?.exits.map((exit) => `${directionNames[exit.dir] ?? '?'}${exit.door ? ' (door)' : ''}`);
  return (
    <section className="selected-room" aria-label="Selected room">
      <h3>Selected room</h3>
      {room && (
        <>
          <p className="selected-room-name">
            <strong>{room.name}</strong>
            <button
              type="button"
              aria-label="Close room details"
              title="Close room details"
              onClick={onClear}
            >
              ×
            </button>
          </p>
          <p className="note">
            {world.zones[room.zone]?.name ?? ''} · {world.sectors[room.sector] ?? 'Unknown'} · #{room.vnum}
          </p>
          <p>Exits: {exits && exits.length > 0 ? exits.join(', ') : 'none'}</p>
        </>
      )}
      <RoutePanel {...route} clickedRoom={room ? room.vnum : null} />
    </section>
  );
}
