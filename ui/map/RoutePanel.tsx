/**
 * The Map window's route section for the chosen character and the clicked room: go there by "goto" for an
 * immortal, or the safe walking route with its summary, the walk button and the route's aliases.
 */
import { RouteAliasPanel } from './RouteAliasPanel';
import { findSafeRoute, routeCommands, speedwalkText } from './routes';
import { DEATHTRAP_DATA_MISSING } from './routeWalker';
import type { World } from './world';

/** Characters of this level and above are immortals. */
const IMMORTAL_LEVEL = 31;

export interface RoutePanelProps {
  readonly world: World;
  readonly characterName: string;
  readonly level: number;
  readonly currentRoom: number | null;
  readonly clickedRoom: number | null;
  /** A Map pop-out stays open after an action; the main window's Map closes. */
  readonly popout: boolean;
  readonly send: (command: string) => void;
  readonly walk: (route: readonly number[]) => void;
  readonly close: () => void;
  readonly saveAlias?: (name: string, commands: readonly string[]) => Promise<string>;
}

export function RoutePanel(props: RoutePanelProps) {
  const { world, characterName: name, level, currentRoom, clickedRoom, popout } = props;
  if (clickedRoom === null) return <p>Click a room to see it and a safe walking route.</p>;
  const immortal = level >= IMMORTAL_LEVEL;
  const done = () => {
    if (!popout) props.close();
  };
  const clicked = world.rooms.get(clickedRoom);
  const unknown = (vnum: number) => (world.rooms.get(vnum)?.deathtrap ?? null) === null;
  const route = currentRoom === null ? null : findSafeRoute(world, currentRoom, clickedRoom);
  const commands = route && currentRoom !== null ? routeCommands(world, currentRoom, route) : null;

  let walking;
  if (currentRoom === null) walking = <p>Log a character in to walk here.</p>;
  else if (unknown(clickedRoom) || unknown(currentRoom)) walking = <p>{DEATHTRAP_DATA_MISSING}</p>;
  else if (route?.length === 0) walking = <p>{name} is here.</p>;
  else if (route === null) walking = <p>No safe walking route from {name}&apos;s room.</p>;
  else
    walking = (
      <>
        <p>
          {route.length} {route.length === 1 ? 'step' : 'steps'}: {speedwalkText(route)}
        </p>
        <button
          type="button"
          className={immortal ? undefined : 'primary'}
          onClick={() => {
            props.walk(route);
            done();
          }}
        >
          Walk {name} there
        </button>
        <RouteAliasPanel
          key={`${name}:${currentRoom}:${clickedRoom}:${(commands ?? []).join(';')}`}
          commands={commands ?? []}
          {...(props.saveAlias && { saveAlias: props.saveAlias })}
        />
        <p className="note">
          Closed doors on the way are opened. The walk stops at a locked door, or if something blocks the way.
        </p>
      </>
    );

  return (
    <section className="route-panel">
      {immortal && clickedRoom !== currentRoom && (
        <>
          <button
            type="button"
            onClick={() => {
              props.send(`goto ${clickedRoom}`);
              done();
            }}
          >
            Go to this room (goto {clickedRoom})
          </button>
          <p className="note">{name} is an immortal, so this uses the goto command.</p>
        </>
      )}
      {clicked?.deathtrap === true && <p role="alert">⚠ Deathtrap. Walking into this room is blocked.</p>}
      {walking}
    </section>
  );
}
