import { Random } from '../random';
import type { Direction, ExitDef, ItemDef, MobDef, RoomDef, WorldDef, ZoneDef } from '../game/world-types';
import { artworkKinds } from './check';

export interface SyntheticWorldOptions {
  zones: number;
  rooms: number;
  seed?: number;
  /** The number of the first zone; 1 when absent. */
  firstZone?: number;
}

/** Zone numbers step room numbers in blocks of this many, or of the next multiple that holds a zone. */
const ROOM_BLOCK = 1000;

const names = [
  'Hollow',
  'Crossing',
  'Path',
  'Hall',
  'Glade',
  'Passage',
  'Yard',
  'Chamber',
  'Bridge',
  'Bend',
  'Landing',
  'Court',
];
const adjectives = [
  'Quiet',
  'Mossy',
  'Windy',
  'Old',
  'Broken',
  'Sunlit',
  'Damp',
  'Narrow',
  'Wide',
  'Silent',
  'Crooked',
  'Golden',
];

/**
 * A large, deterministic world for benchmarks: `zones` zones sharing `rooms` rooms (zone n holds the
 * room numbers n × block to n × block + block − 1, the block being 1,000 or the next multiple of 1,000
 * that holds the largest zone, so one zone can hold them all), each zone a
 * grid whose rooms are joined to their neighbours (a few links left out, a few behind doors),
 * neighbouring zones joined by one exit, some upper floors, a few deathtraps and one-way exits, mobiles
 * and items; every 29th zone stands apart on the shelf and every 31st is hidden from the public Library.
 * It is a `WorldDef`, so the same exporter and checker serve it as the real world.
 */
export function generateSyntheticWorld(options: SyntheticWorldOptions): WorldDef {
  const { zones: zoneCount, rooms: roomCount } = options;
  if (!Number.isInteger(zoneCount) || zoneCount < 1)
    throw new Error('A synthetic world needs at least one zone.');
  if (!Number.isInteger(roomCount) || roomCount < zoneCount)
    throw new Error('A synthetic world needs at least one room per zone.');
  const firstZone = options.firstZone ?? 1;
  if (!Number.isInteger(firstZone) || firstZone < 1)
    throw new Error('A synthetic world starts at zone 1 or above.');
  const block = Math.ceil(Math.ceil(roomCount / zoneCount) / ROOM_BLOCK) * ROOM_BLOCK;
  const random = new Random(options.seed ?? 7);
  const world: WorldDef = { zones: [], rooms: [], items: [], mobs: [], shops: [] };
  /** Per zone, the plain ground-floor rooms that join it to its neighbours. */
  const gateways: [RoomDef, RoomDef][] = [];
  for (let z = 0; z < zoneCount; z++) {
    const vnum = firstZone + z;
    const low = vnum * block;
    const count = Math.floor(roomCount / zoneCount) + (z < roomCount % zoneCount ? 1 : 0);
    const zone: ZoneDef = {
      vnum,
      name: `${random.pick(adjectives)} ${random.pick(['Vale', 'Marches', 'Reach', 'Downs', 'Wilds', 'Keep'])} ${vnum}`,
      low,
      high: low + block - 1,
      about: `Synthetic zone ${z + 1} of ${zoneCount}.`,
      artwork: artworkKinds[z % artworkKinds.length] ?? 'forest',
      position: [(z % 20) * 500, Math.floor(z / 20) * 500],
      town: z === 0,
      ...(z % 29 === 28 && { place: 'shelf' as const }),
      ...(z % 31 === 30 && { place: 'hidden' as const, codexHidden: true }),
    };
    world.zones.push(zone);
    const width = Math.ceil(Math.sqrt(count));
    const rooms: RoomDef[] = [];
    for (let k = 0; k < count; k++) {
      const upper = k > 0 && k % 97 === 0;
      rooms.push({
        vnum: low + k,
        name: `The ${random.pick(adjectives)} ${random.pick(names)}`,
        description: 'A room of the synthetic world.',
        zone: vnum,
        sector: z === 0 ? 'city' : random.pick(['forest', 'field', 'hills', 'cave', 'inside'] as const),
        x: k % width,
        y: Math.floor(k / width),
        floor: upper ? 1 : 0,
        exits: [],
        deathtrap: k % 37 === 36,
      });
    }
    const link = (a: RoomDef, dir: Direction, b: RoomDef, back: Direction) => {
      const door = random.percent(6) ? { keyword: 'door', closed: true, locked: false } : undefined;
      const forward: ExitDef = door ? { dir, to: b.vnum, door } : { dir, to: b.vnum };
      const backward: ExitDef = door ? { dir: back, to: a.vnum, door } : { dir: back, to: a.vnum };
      a.exits.push(forward);
      // A few passages lead one way only (a slide, a drop), so routes cannot always be walked back.
      if (!random.percent(3)) b.exits.push(backward);
    };
    for (const [k, room] of rooms.entries()) {
      if (room.deathtrap || room.floor !== 0) continue;
      const east = rooms[k + 1];
      if (east && (k + 1) % width !== 0 && !east.deathtrap && east.floor === 0) link(room, 1, east, 3);
      const south = rooms[k + width];
      if (south && !south.deathtrap && south.floor === 0 && (k % width === 0 || random.percent(70)))
        link(room, 2, south, 0);
    }
    const [first] = rooms;
    if (!first) throw new Error(`Zone ${vnum} got no rooms.`);
    for (const [k, room] of rooms.entries()) {
      const below = rooms[k - 1];
      if (!below) continue;
      if (room.floor === 1) link(below, 4, room, 5);
      else if (room.deathtrap) link(below.deathtrap || below.floor !== 0 ? first : below, 6, room, 8);
    }
    for (let k = 0; k < count; k += 10) {
      const mobVnum = low + k;
      const level = Math.min(40, 1 + Math.floor(z / 5) + (k % 7));
      const itemVnum = low + k;
      const item: ItemDef = {
        vnum: itemVnum,
        name: `a trinket of zone ${vnum}`,
        keywords: 'trinket',
        ground: 'A trinket lies here.',
        type: 'TREASURE',
        wear: ['TAKE'],
        level,
        values: [0],
        weight: 1,
        cost: 10 * level,
      };
      const mob: MobDef = {
        vnum: mobVnum,
        name: `a wanderer of zone ${vnum}`,
        keywords: 'wanderer',
        standing: 'A wanderer stands here.',
        level,
        hitDice: [level, 8, level * 2],
        damageDice: [1, 6, Math.floor(level / 3)],
        armor: 5,
        hitroll: 1,
        alignment: 0,
        gold: level * 3,
        exp: level * 100,
        flags: ['ISNPC'],
        carries: [itemVnum],
        boss: k === 0 && z > 0,
      };
      world.items.push(item);
      world.mobs.push(mob);
      const home = rooms[k];
      if (home && !home.deathtrap) home.mobs = [mobVnum];
    }
    // Room 0 is never a deathtrap nor upstairs, so every zone has a ground room to join by.
    const ground = rooms.filter((room) => !room.deathtrap && room.floor === 0);
    gateways.push([ground[0] ?? first, ground[ground.length - 1] ?? first]);
    world.rooms.push(...rooms);
  }
  // Neighbouring zones are joined: the last room of one leads northwest to the first room of the next.
  for (const [z, [, from]] of gateways.entries()) {
    const to = gateways[z + 1]?.[0];
    if (!to) break;
    from.exits.push({ dir: 9, to: to.vnum });
    to.exits.push({ dir: 7, to: from.vnum });
  }
  return world;
}

/**
 * The game's own world with a synthetic one beside it, numbered above every zone, room, item and mobile
 * of `base`, so that characters can be placed in or travel to a large zone of a world that is played as
 * it is exported.
 */
export function withSyntheticWorld(
  base: WorldDef,
  options: Omit<SyntheticWorldOptions, 'firstZone'>,
): WorldDef {
  const numbers = [
    ...base.zones.map((zone) => zone.high),
    ...base.rooms.map((room) => room.vnum),
    ...base.items.map((item) => item.vnum),
    ...base.mobs.map((mob) => mob.vnum),
  ];
  const firstZone = Math.max(
    Math.floor(Math.max(0, ...numbers) / ROOM_BLOCK) + 1,
    Math.max(0, ...base.zones.map((zone) => zone.vnum)) + 1,
  );
  const synthetic = generateSyntheticWorld({ ...options, firstZone });
  return {
    zones: [...base.zones, ...synthetic.zones],
    rooms: [...base.rooms, ...synthetic.rooms],
    items: [...base.items, ...synthetic.items],
    mobs: [...base.mobs, ...synthetic.mobs],
    shops: [...base.shops, ...synthetic.shops],
  };
}
