import { describe, expect, it } from 'vitest';
import { Item, Mobile } from './beings';
import { varnholtWorld } from './world-data';
import type { ItemDef, MobDef, RoomDef, WorldDef } from './world-types';
import {
  deriveZoneResets,
  runZoneResets,
  withoutCommands,
  withRoomDoors,
  type ResetCommand,
  type ResetWorld,
} from './zone-resets';
import { World } from './world';
import { Random } from '../random';

const mob = (vnum: number, extra: Partial<MobDef> = {}): MobDef => ({
  vnum,
  name: `mob ${vnum}`,
  keywords: 'mob',
  standing: 'A mob stands here.',
  level: 1,
  hitDice: [1, 1, 5],
  damageDice: [1, 2, 0],
  armor: 0,
  hitroll: 0,
  alignment: 0,
  gold: 0,
  exp: 0,
  flags: ['ISNPC'],
  ...extra,
});

const item = (vnum: number, extra: Partial<ItemDef> = {}): ItemDef => ({
  vnum,
  name: `item ${vnum}`,
  keywords: 'item',
  ground: 'An item lies here.',
  type: 'OTHER',
  wear: ['TAKE'],
  level: 0,
  values: [0, 0, 0, 0],
  weight: 1,
  cost: 1,
  ...extra,
});

const room = (vnum: number, extra: Partial<RoomDef> = {}): RoomDef => ({
  vnum,
  name: `room ${vnum}`,
  description: '',
  zone: 1,
  sector: 'inside',
  x: 0,
  y: 0,
  floor: 0,
  exits: [],
  ...extra,
});

/** A zone of three rooms: a guard with a helmet and a chest holding a gem, a locked door, a coin on the floor. */
const smallWorld = (): WorldDef => ({
  zones: [{ vnum: 1, name: 'Test Keep', low: 100, high: 199, about: '' }],
  rooms: [
    room(101, {
      exits: [{ dir: 3, to: 100, door: { keyword: 'oak door', closed: true, locked: true, key: 130 } }],
    }),
    room(100, {
      exits: [{ dir: 1, to: 101, door: { keyword: 'oak door', closed: true, locked: true, key: 130 } }],
      mobs: [150],
      items: [131],
    }),
    room(102, {
      exits: [{ dir: 0, to: 100, door: { keyword: 'curtain', closed: false, locked: false, noReset: true } }],
      mobs: [151, 151],
    }),
  ],
  mobs: [mob(150, { wears: [120], carries: [121] }), mob(151)],
  items: [
    item(120, { wear: ['TAKE', 'HEAD'] }),
    item(121, { type: 'CONTAINER', contains: [122] }),
    item(122),
    item(130),
    item(131),
  ],
  shops: [],
});

const row = (c: ResetCommand['c'], v: number, extra: Partial<ResetCommand> = {}): ResetCommand => ({
  c,
  v,
  to: -1,
  max: 1,
  p: 100,
  if: 0,
  ...extra,
});

describe('deriving the reset lists', () => {
  it('lists each room in number order: its doors, each mobile with its gear and what that holds, its floor', () => {
    expect(deriveZoneResets(smallWorld()).get(1)).toEqual([
      row('D', 100, { to: 100, dir: 1, state: 2 }),
      row('M', 150, { to: 100 }),
      row('E', 120, { if: 3, slot: 6 }),
      row('G', 121, { if: 3 }),
      row('P', 122, { to: 121, if: 1 }),
      row('O', 131, { to: 100 }),
      row('D', 101, { to: 101, dir: 3, state: 2 }),
      row('M', 151, { to: 102, max: 2 }),
      row('M', 151, { to: 102, max: 2 }),
    ]);
  });

  it.each([
    ['a room naming a mobile that does not exist', { rooms: [room(100, { mobs: [999] })] }, /mobile 999/],
  ])('refuses %s', (_what, change, error) => {
    expect(() => deriveZoneResets({ ...smallWorld(), ...change })).toThrow(error);
  });

  it("gives every zone of the game's world a list, and each list only its own rooms", () => {
    const lists = deriveZoneResets(varnholtWorld);
    expect([...lists.keys()]).toEqual(varnholtWorld.zones.map((zone) => zone.vnum));
    for (const zone of varnholtWorld.zones) {
      const inZone = (vnum: number) => vnum >= zone.low && vnum <= zone.high;
      for (const command of lists.get(zone.vnum) ?? [])
        if (command.c === 'M' || command.c === 'O' || command.c === 'D')
          expect(inZone(command.to)).toBe(true);
    }
  });
});

describe('changing the lists', () => {
  const list = deriveZoneResets(smallWorld()).get(1) ?? [];

  it.each([
    [
      'a mobile takes its gear and what that holds',
      (r: ResetCommand) => r.c === 'M' && r.v === 150,
      ['D', 'O', 'D', 'M', 'M'],
    ],
    [
      'a container takes what was put into it',
      (r: ResetCommand) => r.v === 121,
      ['D', 'M', 'E', 'O', 'D', 'M', 'M'],
    ],
    ['a door leaves the rest', (r: ResetCommand) => r.c === 'D', ['M', 'E', 'G', 'P', 'O', 'M', 'M']],
  ])('dropping %s', (_what, drop, letters) => {
    expect(withoutCommands(list, drop).map((r) => r.c)).toEqual(letters);
  });

  it.each([
    ['a door now resetting open changes its command', { closed: false, locked: false }, [0]],
    ['a door that no longer resets loses its command', { closed: true, locked: true, noReset: true }, []],
  ])('%s', (_what, door, states) => {
    const saved = room(100, { exits: [{ dir: 1, to: 101, door: { keyword: 'oak door', ...door } }] });
    const doors = withRoomDoors(list, saved).filter((r) => r.c === 'D' && r.to === 100);
    expect(doors.map((r) => r.state)).toEqual(states);
  });

  it('gives a new door its command at the end of the list', () => {
    const saved = room(100, {
      exits: [
        { dir: 1, to: 101, door: { keyword: 'oak door', closed: true, locked: true } },
        { dir: 5, to: 102, door: { keyword: 'trapdoor', closed: true, locked: false } },
      ],
    });
    expect(withRoomDoors(list, saved).at(-1)).toEqual(row('D', 100, { to: 100, dir: 5, state: 1 }));
  });
});

/** A world of one room the list runs in, with a roll for each command that can miss. */
function testWorld(rolls: boolean[] = [], options: { alive?: number; characters?: number } = {}) {
  let id = 1;
  const spawned = new Map<ResetCommand, Mobile>();
  const mobs: Mobile[] = [];
  const floor: Item[] = [];
  const door = { closed: false, locked: false };
  const world: ResetWorld = {
    random: { percent: () => rolls.shift() ?? true },
    spawnedBy: (r) => spawned.get(r),
    alive: (vnum) => mobs.filter((m) => m.def.vnum === vnum).length + (options.alive ?? 0),
    spawn: (r) => {
      const loaded = new Mobile(id++, mob(r.v), 10);
      spawned.set(r, loaded);
      mobs.push(loaded);
      return loaded;
    },
    createItem: (vnum) => new Item(id++, item(vnum)),
    room: (vnum) =>
      vnum === 100
        ? {
            items: floor,
            characters: Array(options.characters ?? 0),
            door: (dir) => (dir === 1 ? door : undefined),
          }
        : undefined,
  };
  const holds = (i: Item): string =>
    i.contents.length ? `${i.def.vnum}[${i.contents.map(holds).join(' ')}]` : String(i.def.vnum);
  const summary = () => [
    ...mobs.map(
      (m) =>
        `mob ${m.def.vnum}: ${[...m.inventory.map(holds), ...[...m.equipment].map(([key, i]) => `${key} ${holds(i)}`)].join(', ')}`,
    ),
    `floor: ${floor.map(holds).join(' ')}`,
    `door: ${door.locked ? 'locked' : door.closed ? 'closed' : 'open'}`,
  ];
  return { world, summary };
}

describe('running a list', () => {
  const M = row('M', 150, { to: 100 });
  it.each<[string, ResetCommand[], { rolls?: boolean[]; alive?: number; characters?: number }, string[]]>([
    [
      'a mobile with its gear, a container filled, a door locked',
      [
        M,
        row('E', 120, { if: 3, slot: 6 }),
        row('G', 121, { if: 3 }),
        row('P', 122, { to: 121, if: 1 }),
        row('D', 100, { to: 100, dir: 1, state: 2 }),
      ],
      {},
      ['mob 150: 121[122], head 120', 'floor: ', 'door: locked'],
    ],
    [
      'a mobile at its maximum loads nothing and its gear is passed over',
      [M, row('G', 121, { if: 3 }), row('O', 131, { to: 100, if: 6 })],
      { alive: 1 },
      ['floor: 131', 'door: open'],
    ],
    [
      'a missed roll fails the command: "if the roll above failed" runs, "if it succeeded" does not',
      [
        row('O', 131, { to: 100, p: 40 }),
        row('O', 133, { to: 100, if: 1 }),
        row('O', 132, { to: 100, if: 4 }),
      ],
      { rolls: [false] },
      ['floor: 132', 'door: open'],
    ],
    [
      'an object at its maximum in the room fails, so "if the command above failed" runs',
      [row('O', 131, { to: 100 }), row('O', 131, { to: 100 }), row('O', 132, { to: 100, if: 2 })],
      {},
      ['floor: 131 132', 'door: open'],
    ],
    [
      'a put into a container this run has not loaded, and an equip to a place this game lacks, do nothing',
      [M, row('P', 122, { to: 121 }), row('E', 120, { if: 3, slot: 13 }), row('E', 120, { if: 3, slot: 17 })],
      {},
      ['mob 150: hold 120', 'floor: ', 'door: open'],
    ],
    [
      'a door with someone standing at it is left as it is',
      [row('D', 100, { to: 100, dir: 1, state: 1 })],
      { characters: 1 },
      ['floor: ', 'door: open'],
    ],
    [
      'a skipped command leaves the outcome above for the next',
      [row('O', 131, { to: 100 }), row('O', 132, { to: 100, if: 2 }), row('O', 133, { to: 100, if: 1 })],
      {},
      ['floor: 131 133', 'door: open'],
    ],
  ])('%s', (_what, list, { rolls, ...options }, expected) => {
    const { world, summary } = testWorld(rolls, options);
    runZoneResets(world, list);
    expect(summary()).toEqual(expected);
  });

  it('draws nothing from the dice for commands that cannot miss', () => {
    const rolls = [false];
    const { world } = testWorld(rolls);
    runZoneResets(world, [M, row('O', 131, { to: 100 })]);
    expect(rolls).toEqual([false]);
  });
});

describe('the world resetting by its lists', () => {
  const world = () => new World(smallWorld(), new Random(7));
  const guard = (w: World) => [...w.rooms.values()].flatMap((r) => r.mobs).find((m) => m.def.vnum === 150);

  it('loads every list at start, and after a death brings back only what is gone', () => {
    const w = world();
    const first = guard(w);
    expect(first?.equipment.get('head')?.def.vnum).toBe(120);
    expect(first?.inventory.map((i) => [i.def.vnum, i.contents.map((c) => c.def.vnum)])).toEqual([
      [121, [122]],
    ]);
    w.reset();
    expect(w.room(102)?.mobs).toHaveLength(2);
    expect(w.room(100)?.mobs).toEqual([first]);
    if (first) w.removeMobile(first);
    w.reset();
    expect(guard(w)).not.toBe(first);
    expect(guard(w)?.equipment.get('head')?.def.vnum).toBe(120);
  });

  it('relocks a door both sides share, and follows a door a builder saved to reset open', () => {
    const w = world();
    const door = w.room(100)?.exits.get(1)?.door;
    if (door) Object.assign(door, { closed: false, locked: false });
    w.reset();
    expect(door).toMatchObject({ closed: true, locked: true });
    const saved = w.room(101)?.def;
    const keep = w.room(100)?.def;
    if (!saved || !keep) throw new Error('The test keep lost its rooms.');
    w.installRoom({ ...saved, exits: [] });
    w.installRoom({
      ...keep,
      exits: [{ dir: 1, to: 101, door: { keyword: 'oak door', closed: false, locked: false } }],
    });
    w.reset();
    expect(w.room(100)?.exits.get(1)?.door).toMatchObject({ closed: false, locked: false });
    expect(w.zoneResets(1)?.filter((r) => r.c === 'D')).toEqual([
      row('D', 100, { to: 100, dir: 1, state: 0 }),
    ]);
  });

  it('stops loading a deleted mobile, with its gear', () => {
    const w = world();
    w.removeMob(150);
    expect(w.zoneResets(1)?.map((r) => r.c)).toEqual(['D', 'O', 'D', 'M', 'M']);
  });
});
