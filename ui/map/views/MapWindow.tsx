/**
 * The Map window: the world and zone views of the map, the choice of zone, floor and character, the picked
 * room with its safe route, and the zone's card. A tool window of the main window, or the whole page of a
 * "map" pop-out.
 */
import './mapViews.css';
import { Fragment, useEffect, useMemo, useState, type ReactNode } from 'react';
import { reasonSentence } from '../../common/reasonSentence';
import { ToolWindow } from '../../components/ToolWindow';
import { useSubscription } from '../../components/useStore';
import { useWorldLayout } from '../layout/useWorldLayout';
import { librarySourceKey, subscribeLibrarySource } from '../librarySource';
import { ZoneLibrary } from '../library/ZoneLibrary';
import { routeRooms, findSafeRoute, type Route } from '../routes';
import { DEATHTRAP_DATA_MISSING } from '../routeWalker';
import type { World, WorldRoom } from '../world';
import { refreshWorld, setLayoutEditing, useWorld, watchWorldChanges } from '../worldLoad';
import { WorldMapView } from '../worldmap/WorldMapView';
import { FloorBar } from './FloorBar';
import { MapLegend } from './MapLegend';
import {
  characterMarks,
  levelOf,
  roomOf,
  useBuilderSource,
  useMapSessions,
  type MapSession,
} from './mapSessions';
import { useShowHiddenCodex } from './mapSettings';
import { MapToolsMenu, sessionLabel } from './MapToolsMenu';
import { SelectedRoom } from './SelectedRoom';
import { ShowHiddenCodex } from './ShowHiddenCodex';
import { listedZones, shownZone } from './shownZone';
import { scoutingEnabled } from './spiritScout';
import { ZoneCard } from './ZoneCard';
import { ZoneMap } from './ZoneMap';

export interface MapWindowProps {
  readonly sessions: readonly MapSession[];
  /** The window whose character the map starts with. */
  readonly walkerId: string | null;
  /** Window id to character name. */
  readonly names: ReadonlyMap<string, string>;
  readonly onClose: () => void;
  /** Walks the character along the route, from its current room. */
  readonly onWalk: (session: MapSession, name: string, world: World, route: Route) => void;
  /** Saves a route as an alias of the window's character; resolves with the profile's name. */
  readonly onSaveAlias?: (sessionId: string, name: string, commands: readonly string[]) => Promise<string>;
  readonly initialZoneVnum?: number;
  readonly initialRoom?: number;
  readonly popout?: boolean;
  readonly onPopout?: () => void;
  readonly keepGameFocused?: boolean;
  readonly onKeepGameFocused?: (on: boolean) => void;
}

type MapView = 'world' | 'zone';

interface Choices {
  readonly view: MapView;
  readonly characterId: string | null;
  readonly follow: boolean;
  readonly zone: number | null;
  readonly floor: number | null;
  readonly picked: number | null;
  /** Rooms the zone's Library panel lights up. */
  readonly highlight: readonly number[] | null;
  /** Where the view was before the Library panel's highlights moved it. */
  readonly remembered: {
    readonly zone: number;
    readonly floor: number;
    readonly picked: number | null;
  } | null;
  /** A new value starts the Library panel's selection afresh. */
  readonly reset: number;
}

/** The choices a fresh world starts with: the initial room's zone, floor and room, else the initial zone. */
function initialChoices(world: World | null, props: MapWindowProps): Choices {
  const start = props.initialRoom === undefined ? undefined : world?.rooms.get(props.initialRoom);
  const zone = start?.zone ?? world?.zones.find((each) => each.vnum === props.initialZoneVnum)?.index ?? null;
  return {
    view: 'zone',
    characterId: props.walkerId,
    follow: props.popout === true && zone === null,
    zone,
    floor: start?.floor ?? null,
    picked: start?.vnum ?? null,
    highlight: null,
    remembered: null,
    reset: 0,
  };
}

function Frame({ popout, children }: { readonly popout: boolean; readonly children: ReactNode }) {
  if (popout) return <main className="map-window popout-map">{children}</main>;
  return (
    <ToolWindow id="map">
      <section className="modal map-window" role="dialog" aria-label="Map">
        {children}
      </section>
    </ToolWindow>
  );
}

export function MapWindow(props: MapWindowProps) {
  const { sessions, names, popout = false } = props;
  // The pop-out's page heading; a tool window's dialog heading.
  const Title = popout ? 'h1' : 'h2';
  useMapSessions(sessions);
  // A shown character's world-change notice or new connection reloads the world.
  useEffect(() => {
    const stops = sessions.map(watchWorldChanges);
    return () => stops.forEach((stop) => stop());
  }, [sessions]);
  const [showHidden] = useShowHiddenCodex();
  const builder = useBuilderSource();
  const { world, error } = useWorld(showHidden);
  const { layout, error: layoutError } = useWorldLayout(world);
  // Every opening reads the world afresh.
  useEffect(() => refreshWorld(), []);

  const startKey = `${props.initialRoom ?? ''}:${props.initialZoneVnum ?? ''}`;
  const [state, setState] = useState(() => ({ world, startKey, choices: initialChoices(world, props) }));
  let choices = state.choices;
  if (state.world !== world || state.startKey !== startKey) {
    // A new world or a new starting point clears the selections.
    const fresh = initialChoices(world, props);
    choices = {
      ...choices,
      zone: fresh.zone,
      floor: fresh.floor,
      picked: fresh.picked,
      highlight: null,
      remembered: null,
    };
    if (fresh.zone !== null) choices = { ...choices, follow: false };
    setState({ world, startKey, choices });
  }
  const choose = (change: Partial<Choices>) =>
    setState((current) => ({ ...current, choices: { ...current.choices, ...change } }));

  const session = sessions.find((each) => each.id === choices.characterId) ?? sessions[0];
  const here = session ? roomOf(session.data) : null;
  const hereRoom = here === null ? undefined : world?.rooms.get(here);
  const shown = world ? shownZone(world, hereRoom, choices) : null;
  const zones = useMemo(() => (world ? listedZones(world) : []), [world]);
  const route = useMemo(
    () =>
      world && here !== null && choices.picked !== null ? findSafeRoute(world, here, choices.picked) : null,
    [world, here, choices.picked],
  );
  const path = useMemo(
    () => (world && route && here !== null ? routeRooms(world, here, route) : undefined),
    [world, route, here],
  );
  const highlight = useMemo(() => new Set(choices.highlight ?? []), [choices.highlight]);
  const sourceKey = useSubscription(subscribeLibrarySource, librarySourceKey);
  const unknownHazards = useMemo(
    () => (world ? [...world.rooms.values()].some((room) => room.deathtrap === null) : false),
    [world],
  );

  // Keyed, so that the buttons stay the same elements (and keep the focus) when the loaded map replaces
  // the header around them.
  const windowButtons = (refresh: boolean) => (
    <Fragment key="window-buttons">
      {props.onPopout && (
        <button type="button" onClick={props.onPopout}>
          Pop out
        </button>
      )}
      {refresh && (
        <button type="button" title="Refresh map" onClick={refreshWorld}>
          <span aria-hidden="true">↻</span> Refresh
        </button>
      )}
      <button type="button" onClick={props.onClose}>
        Close
      </button>
    </Fragment>
  );

  if (!world || !shown) {
    return (
      <Frame popout={popout}>
        <header className="modal-head map-head">
          <Title>Map</Title>
          {builder && <ShowHiddenCodex />}
          {windowButtons(false)}
        </header>
        <p className="map-status">
          {error ? reasonSentence('The map could not be loaded', error) : 'Loading the map from the game…'}
        </p>
      </Frame>
    );
  }

  const zone = world.zones[shown.zone];
  const { onSaveAlias } = props;
  const saveAlias =
    onSaveAlias && session
      ? (alias: string, commands: readonly string[]) => onSaveAlias(session.id, alias, commands)
      : undefined;
  const name = session ? sessionLabel(session, names) : '';
  const awayFromCharacter =
    hereRoom !== undefined && (hereRoom.zone !== shown.zone || hereRoom.floor !== shown.floor);
  // Choosing another zone starts the Library panel afresh and drops its highlights.
  const freshLibrary = { highlight: null, remembered: null, reset: choices.reset + 1 };
  const onLibraryRooms = (rooms: readonly number[] | null, pick: boolean) => {
    if (rooms === null || rooms.length === 0) {
      const back = choices.remembered;
      if (back) choose({ highlight: null, remembered: null, ...back });
      else choose({ highlight: null, ...(pick && { picked: null }) });
      return;
    }
    const at = (vnum: number) => world.rooms.get(vnum);
    const target =
      at(rooms.find((vnum) => at(vnum)?.zone === shown.zone && at(vnum)?.floor === shown.floor) ?? -1) ??
      at(rooms.find((vnum) => at(vnum)?.zone === shown.zone) ?? -1) ??
      at(rooms[0] as number);
    choose({
      follow: false,
      highlight: rooms,
      remembered: choices.remembered ?? { zone: shown.zone, floor: shown.floor, picked: choices.picked },
      ...(target && { view: 'zone', zone: target.zone, floor: target.floor }),
      ...(pick && target && { picked: target.vnum }),
    });
  };
  const openRoomZone = (room: WorldRoom) =>
    choose({
      view: 'zone',
      follow: false,
      zone: room.zone,
      floor: room.floor,
      picked: null,
      ...freshLibrary,
    });

  return (
    <Frame popout={popout}>
      <header className="modal-head map-head">
        {!popout && (
          <span className="drag-grip" title="Drag to move the map window" aria-hidden="true">
            ⠿
          </span>
        )}
        <Title>Map</Title>
        <div className="map-view-switch" role="group" aria-label="Map view">
          <button
            type="button"
            aria-pressed={choices.view === 'world'}
            onClick={() => choose({ view: 'world', zone: shown.zone })}
          >
            World
          </button>
          <button
            type="button"
            aria-pressed={choices.view === 'zone'}
            onClick={() => choose({ view: 'zone' })}
          >
            Zone
          </button>
        </div>
        <select
          aria-label="Zone"
          value={shown.zone}
          onChange={(event) =>
            choose({
              follow: false,
              zone: Number(event.target.value),
              floor: null,
              picked: null,
              ...freshLibrary,
            })
          }
        >
          {zones.map((each) => (
            <option key={each.index} value={each.index}>
              {each.name}
            </option>
          ))}
        </select>
        <MapToolsMenu
          sessions={sessions}
          names={names}
          characterId={session?.id ?? null}
          onCharacter={(id) =>
            choose({ characterId: id, follow: true, zone: null, floor: null, picked: null })
          }
          follow={choices.follow}
          onFollow={(on) =>
            choose(
              on
                ? { follow: true, zone: null, floor: null, picked: null, highlight: null, remembered: null }
                : { follow: false, zone: shown.zone, floor: shown.floor },
            )
          }
          backTo={choices.view === 'zone' && awayFromCharacter ? name : null}
          onBack={() => hereRoom && choose({ zone: hereRoom.zone, floor: hereRoom.floor })}
          builder={builder}
          {...(props.keepGameFocused !== undefined && { keepGameFocused: props.keepGameFocused })}
          {...(props.onKeepGameFocused && { onKeepGameFocused: props.onKeepGameFocused })}
        />
        {windowButtons(true)}
      </header>
      {choices.view === 'zone' && zone && (
        <FloorBar
          floors={zone.floors}
          floor={shown.floor}
          onFloor={(floor) => choose({ follow: false, zone: shown.zone, floor })}
        />
      )}
      {error && <p className="map-status">{error}</p>}
      <div className="map-window-main">
        <div className="map-canvas">
          {choices.view === 'world' ? (
            layout ? (
              <WorldMapView
                world={world}
                layout={layout}
                focusZone={zone?.vnum ?? null}
                here={here}
                marks={characterMarks(sessions)}
                onSelectZone={(index) => choose({ follow: false, zone: index })}
                onOpenZone={(index) =>
                  choose({ view: 'zone', zone: index, follow: hereRoom?.zone === index && choices.follow })
                }
                followHere={choices.follow}
                editor={session ?? null}
                onEditingChange={setLayoutEditing}
                onLayoutSaved={refreshWorld}
              />
            ) : (
              <p className="map-status">
                {layoutError
                  ? reasonSentence('The world view could not be drawn', layoutError)
                  : 'Laying out the world…'}
              </p>
            )
          ) : (
            <>
              <ZoneMap
                world={world}
                zoneIndex={shown.zone}
                floor={shown.floor}
                here={here}
                marks={characterMarks(sessions)}
                {...(path && { path })}
                picked={choices.picked}
                liveRoom={session?.data.room ?? null}
                lastDeathRoom={session?.data.lastDeathRoom ?? null}
                scout={session?.data.scout}
                scoutEnabled={session ? scoutingEnabled(session.data) : false}
                interactive
                followHere={choices.follow}
                highlight={highlight}
                onRoom={(vnum) => choose({ picked: vnum })}
                onOpenDestination={openRoomZone}
                onZoomOutPast={() => choose({ view: 'world', zone: shown.zone })}
              />
              {unknownHazards && <p className="note">{DEATHTRAP_DATA_MISSING}</p>}
              <MapLegend />
            </>
          )}
        </div>
        <aside className="map-side">
          <section aria-label="This zone">
            <h3>This zone</h3>
            {zone && (
              <ZoneCard
                zone={zone}
                rooms={world.byZone.get(zone.index)?.length ?? 0}
                here={hereRoom?.zone === zone.index}
                isolated={layout?.zones.get(zone.vnum)?.linked === false}
              />
            )}
            {choices.view === 'world' && zone && (
              <button
                type="button"
                onClick={() =>
                  choose({ view: 'zone', follow: hereRoom?.zone === zone.index && choices.follow })
                }
              >
                Open {zone.name}
              </button>
            )}
          </section>
          {choices.view === 'zone' && (
            <SelectedRoom
              world={world}
              room={choices.picked}
              onClear={() => choose({ picked: null, reset: choices.reset + 1 })}
              characterName={name}
              level={session ? levelOf(session.data) : 0}
              currentRoom={here}
              popout={popout}
              send={(command) => session?.send(command)}
              walk={(steps) => session && props.onWalk(session, name, world, steps)}
              close={props.onClose}
              {...(saveAlias && { saveAlias })}
            />
          )}
        </aside>
      </div>
      {zone && (
        <ZoneLibrary
          key={`${sourceKey}:${showHidden}`}
          zoneVnum={zone.vnum}
          onRooms={onLibraryRooms}
          roomName={(vnum) => world.rooms.get(vnum)?.name}
          resetToken={choices.reset}
          publicOnly={!(showHidden && builder)}
        />
      )}
    </Frame>
  );
}
