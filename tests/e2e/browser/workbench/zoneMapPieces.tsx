// The workbench pieces of the builders' zone map and the world-map information editor. The map draws the
// simulator's own Glimmer Cave, its rooms, exits and loads as the game keeps them (or, when a test recorded
// them from a running simulator, exactly as it answered), and the Mill of the unit tests, whose rooms show
// every mark the map has.
import { useState, type ComponentType } from 'react';
import { ZoneMapInfoEditor } from '../../../../ui/build/zones/ZoneMapInfoEditor';
import { ZoneMapView } from '../../../../ui/build/zones/ZoneMapView';
import type { RoomRecord } from '../../../../ui/build/model/prototypeRecord';
import { BuilderClient } from '../../../../ui/session/builder/builderClient';
import { millGame, millRooms } from '../../../../ui/testing/builderZoneMapTesting';
import { LifecycleGame, type Packages } from '../../../../ui/testing/lifecycleGame';
import { MapInfoGame } from '../../../../ui/testing/zoneMapInfoTesting';
import { varnholtWorld } from '../../../../sim/game/world-data';
import { directions, type RoomDef } from '../../../../sim/game/world-types';

const ignore = () => undefined;

/** The map's ways out, which lead nowhere on this page. */
const unheard = {
  onOpenRoom: ignore,
  onOpenPrototype: ignore,
  onNewRoom: ignore,
  onOpenZoneCommands: ignore,
  onTravel: ignore,
};

/** About as wide as the zone commands column of the Build window. */
const column = { display: 'grid', gap: 12, maxWidth: 880, padding: 12 };

const CAVE = 32;

/** A zone's builder answers as a running game gave them: its room list, each room, and its reset list. */
export interface RecordedZoneMap {
  readonly rows: unknown[];
  readonly rooms: RoomRecord[];
  readonly resets: { head: unknown; rows: unknown[] };
}

declare global {
  interface Window {
    /** Set by a test before the page loads, to draw the zone as the simulator answered for it. */
    recordedZoneMap?: RecordedZoneMap;
  }
}

const caveRoom = (room: RoomDef): RoomRecord => ({
  kind: 'room',
  vnum: room.vnum,
  revision: 1,
  zone: CAVE,
  name: room.name,
  description: room.description,
  sector: room.sector,
  flags: room.flags ?? [],
  exits: room.exits.map((exit) => ({
    dir: directions[exit.dir].name,
    to: exit.to,
    key: exit.door?.key ?? -1,
    keywords: exit.door?.keyword ?? '',
    door: exit.door ? ['ISDOOR', ...(exit.door.locked ? ['LOCKED'] : [])] : [],
  })),
  looks: [],
  motion: null,
});

/** The Glimmer Cave as the simulator's world holds it, with a mobile or object reset line per load. */
function caveFromWorld(): RecordedZoneMap {
  const defs = varnholtWorld.rooms.filter((room) => room.zone === CAVE);
  const rooms = defs.map(caveRoom);
  const named = (list: readonly { vnum: number; name: string }[], vnum: number) =>
    list.find((each) => each.vnum === vnum)?.name ?? '';
  const rows = defs.flatMap((room) => [
    ...(room.mobs ?? []).map((v) => ({
      c: 'M',
      v,
      name: named(varnholtWorld.mobs, v),
      to: room.vnum,
      max: 2,
      p: 100,
      if: 0,
    })),
    ...(room.items ?? []).map((v) => ({
      c: 'O',
      v,
      name: named(varnholtWorld.items, v),
      to: room.vnum,
      max: 1,
      p: 60,
      if: 0,
    })),
  ]);
  return {
    rows: rooms.map((room) => [room.vnum, room.name]),
    rooms,
    resets: {
      head: {
        vnum: CAVE,
        name: 'The Glimmer Cave',
        low: 3200,
        high: 3299,
        lifespan: 30,
        mode: 2,
        autoexits: 1,
        codexhidden: 0,
        forge: null,
      },
      rows: rows.map((row, i) => ({ n: i + 1, ...row })),
    },
  };
}

/** A game that answers the map's requests with the zone's answers. */
function caveGame(zone: RecordedZoneMap): LifecycleGame {
  const game = new LifecycleGame('telnet', ...zone.rooms);
  game.replies['Builder.List'] = (): Packages => [['Builder.List', { rows: zone.rows, more: false }]];
  game.replies['Builder.Resets'] = (): Packages => [['Builder.Resets', { ...zone.resets, more: false }]];
  return game;
}

function CaveMap() {
  const [{ client, selected }] = useState(() => {
    const zone = window.recordedZoneMap ?? caveFromWorld();
    return { client: caveGame(zone).client, selected: zone.rooms.find((room) => room.vnum === 3202) ?? null };
  });
  return (
    <div style={column}>
      <ZoneMapView
        client={client}
        zone={CAVE}
        zones={[{ vnum: CAVE, name: 'The Glimmer Cave' }]}
        selected={selected}
        dirty={false}
        canTravel
        {...unheard}
      />
    </div>
  );
}

/** The Mill with its failed and doubly listed rooms, the yard's draft renamed and the find text typed. */
function MillMap() {
  const [client] = useState(() => millGame().client);
  const selected = { ...millRooms[0], name: 'The Yard (renamed)' };
  return (
    <div style={column}>
      <ZoneMapView
        client={client}
        zone={40}
        zones={[{ vnum: 40, name: 'The Mill' }]}
        selected={selected}
        dirty
        canTravel={false}
        {...unheard}
      />
    </div>
  );
}

function CaveMapInfo() {
  const [client] = useState(() => new BuilderClient(new MapInfoGame().session));
  return (
    <div style={column}>
      <ZoneMapInfoEditor client={client} zone={32} zoneName="The Glimmer Cave" />
    </div>
  );
}

export const zoneMapPieces: Record<string, ComponentType> = {
  'Zone map of the Glimmer Cave': CaveMap,
  'Zone map with failed rooms': MillMap,
  'Zone map info editor': CaveMapInfo,
};
