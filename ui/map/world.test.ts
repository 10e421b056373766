// @vitest-environment node
import 'fake-indexeddb/auto';
import { describe, expect, it } from 'vitest';
import { zoneArtworkKinds } from './artworkKinds';
import { readCodexRecord } from '../foundation/codexDatabase';
import { parseWorld, type World } from './world';
import { postAnswer, ROOMS_PER_PART, worldAssembly, type WorldExportMessage } from './worldExportJob';
import { digestText, loadWorld, MAP_INCOMPLETE, MAP_REVISION_INVALID, MAP_WORLD_CHANGED } from './worldLoad';
import { artworkLabel, parseZoneInfo, zoneDifficultyBand, zoneDisplayRange, zoneLevelText } from './zoneInfo';

const zone = (vnum: number, extra: Record<string, unknown> = {}) => ({
  vnum,
  name: `Zone ${vnum}`,
  ...extra,
});
const room = (vnum: number, zoneIndex: number, exits: unknown[] = [], deathtrap: unknown = false) => [
  vnum,
  `Room ${vnum}`,
  zoneIndex,
  0,
  [],
  0,
  0,
  0,
  exits,
  0,
  deathtrap,
];

describe('reading world.json', () => {
  it('reads rooms, exits, doors, deathtraps and zones as the export gives them', () => {
    const world = parseWorld(
      {
        rooms: [
          room(
            1,
            0,
            [
              [0, 2],
              [1, 3, 0],
              [2, 4, '1', 9, 'gate'],
              [3, 5, '0'],
            ],
            false,
          ),
          room(2, 0, [], 0),
          room(3, 0, [], null),
          room(4, 0, [], true),
        ],
        zones: [zone(10), zone(20, { floors: [0, 1] })],
      },
      7,
      false,
    );
    const first = world.rooms.get(1);
    expect(first?.exits.map((exit) => [exit.door, exit.keyword])).toEqual([
      [false, ''],
      [false, ''],
      [true, 'gate'],
      [false, ''],
    ]);
    expect([1, 2, 3, 4].map((vnum) => world.rooms.get(vnum)?.deathtrap)).toEqual([false, null, null, true]);
    expect(world.zones.map((z) => z.floors)).toEqual([[0], [0, 1]]);
    expect([...world.byZone.keys()]).toEqual([0]);
    expect(world.sectors).toEqual([]);
  });

  it('keeps the later of two rooms with one number, once, in rooms and by zone', () => {
    const world = parseWorld(
      { rooms: [room(1, 0), room(2, 0), room(1, 1)], zones: [zone(1), zone(2)] },
      1,
      false,
    );
    expect(world.rooms.size).toBe(2);
    expect(world.rooms.get(1)?.zone).toBe(1);
    expect(world.byZone.get(0)?.map((r) => r.vnum)).toEqual([2]);
    expect(world.byZone.get(1)?.map((r) => r.vnum)).toEqual([1]);
  });

  it.each([
    ['a room that is not a list', { rooms: [{}], zones: [zone(1)] }, 'room 1 is not a list'],
    [
      'a room without a number',
      { rooms: [['x', 'a', 0, 0, [], 0, 0, 0, []]], zones: [zone(1)] },
      'room 1 has an invalid',
    ],
    [
      'a room of a zone that does not exist',
      { rooms: [room(1, 3)], zones: [zone(1)] },
      'room 1 has an invalid',
    ],
    [
      'a room without exits',
      { rooms: [[1, 'a', 0, 0, [], 0, 0, 0]], zones: [zone(1)] },
      'room 1 has an invalid',
    ],
    [
      'an exit without a direction',
      { rooms: [room(1, 0, [['n', 2]])], zones: [zone(1)] },
      'room 1 has an invalid exit',
    ],
    [
      'an exit direction of 10',
      { rooms: [room(1, 0, [[10, 2]])], zones: [zone(1)] },
      'room 1 has an invalid exit',
    ],
    ['a zone without a name', { rooms: [], zones: [{ vnum: 1 }] }, 'zone 1 has an invalid'],
    [
      'a zone whose floors are not numbers',
      { rooms: [], zones: [zone(1, { floors: ['a'] })] },
      'zone 1 has an invalid',
    ],
    ['sectors that are not names', { rooms: [], zones: [], sectors: [1] }, 'the sector list'],
  ])('refuses %s', (_case, raw, where) => {
    expect(() => parseWorld(raw, 1, false)).toThrow(`The export file world.json is malformed: ${where}`);
  });
});

describe('zone information', () => {
  it.each([
    ['not an object', 5, null],
    ['levels only', { levels: [3, 8] }, { averageLevel: 6, levels: [3, 8], minLevel: null, place: 'world' }],
    ['a fractional average', { levels: [3, 8], averageLevel: 7.5 }, { averageLevel: null }],
    [
      'a town',
      { town: 1, levels: [3, 8], minLevel: 1, maxLevel: 5 },
      { town: true, levels: null, averageLevel: null, minLevel: null },
    ],
    [
      'bad bosses and forge',
      { bosses: [{ vnum: 1, name: 'A', level: 'x' }, { vnum: 'b' }], forge: { theme: 'x' } },
      { bosses: [{ vnum: 1, name: 'A', level: 0 }], forge: null },
    ],
    [
      'position and place',
      { position: [1, 200_000], place: 'shelf', artwork: 'river_of_the_dead' },
      { position: null, place: 'shelf', artwork: 'river_of_the_dead' },
    ],
    ['an override below 1', { levelOverride: [0, 5] }, { levelOverride: null }],
    [
      'a manual artwork layout',
      { artworkLayout: { mode: 'manual', width: 16, height: 100, dx: 5 } },
      { artworkLayout: { mode: 'manual', width: 16, height: 100 } },
    ],
  ])('reads %s', (_case, value, expected) => {
    const info = parseZoneInfo(value);
    if (expected === null) expect(info).toBeNull();
    else expect(info).toMatchObject(expected);
  });

  it.each([
    ['a town', { town: true, averageLevel: 10 }, 'town', 'Main town', null],
    ['no average', {}, 'none', 'No mob difficulty', null],
    [
      'a computed range',
      { averageLevel: 9, minLevel: 5, maxLevel: 12 },
      'newbie',
      'Avg level 9 · Range 5–12',
      [5, 12],
    ],
    [
      'a shown override',
      { averageLevel: 20, minLevel: 5, maxLevel: 12, levelOverride: [10, 15] },
      'mid',
      'Avg level 20 · Range 10–15 (override)',
      [10, 15],
    ],
    [
      'an override above 40, not shown',
      { averageLevel: 31, minLevel: 5, maxLevel: 12, levelOverride: [10, 45] },
      'high',
      'Avg level 31 · Range 5–12',
      [5, 12],
    ],
    [
      'an override without a computed range',
      { averageLevel: 21, levelOverride: [30, 35] },
      'upper',
      'Avg level 21 · Range 30–35 (override)',
      [30, 35],
    ],
  ])('derives the values of %s', (_case, value, band, text, range) => {
    const info = parseZoneInfo(value);
    expect(zoneDifficultyBand(info)).toBe(band);
    expect(zoneLevelText(info)).toBe(text);
    expect(zoneDisplayRange(info)).toEqual(range);
  });

  it('drops a manual artwork layout outside 16 to 10,000', () => {
    expect(parseZoneInfo({ artworkLayout: { mode: 'manual', width: 15, height: 100 } })).not.toHaveProperty(
      'artworkLayout',
    );
  });

  it('labels the 40 artwork kinds', () => {
    expect(zoneArtworkKinds).toHaveLength(40);
    expect(artworkLabel('overworld')).toBe('Overworld terrain');
    expect(artworkLabel('river_of_the_dead')).toBe('River of the dead');
    expect(artworkLabel('castle')).toBe('Castle');
  });
});

const worldText = JSON.stringify({ rooms: [room(1, 0)], zones: [zone(1)] }, null, 2);

function files(meta: () => unknown, world: string = worldText) {
  const reads: string[] = [];
  return {
    reads,
    fetchFile: (file: string) => {
      reads.push(file);
      if (file === 'world.json') return Promise.resolve(world);
      const value = meta();
      return value instanceof Error ? Promise.reject(value) : Promise.resolve(JSON.stringify(value));
    },
  };
}

describe('loading the world', () => {
  it('loads, digests the served text, keeps a public copy and serves it offline', async () => {
    const online = await loadWorld(files(() => ({ built: 4 })).fetchFile);
    expect(online).toMatchObject({ built: 4, cacheable: true, contentRevision: await digestText(worldText) });
    expect(online.offline).toBeUndefined();
    expect(await readCodexRecord('world')).toMatchObject({ built: 4 });
    const offline = await loadWorld(files(() => new Error('The game is away.')).fetchFile);
    expect(offline).toMatchObject({ built: 4, offline: true });
    expect(offline.contentRevision).not.toBe(online.contentRevision);
    expect(offline.rooms.get(1)?.name).toBe('Room 1');
  });

  it('neither reads nor writes the copy for a load that may not use it', async () => {
    await expect(loadWorld(files(() => new Error('Away.')).fetchFile, false)).rejects.toThrow('Away.');
    await loadWorld(files(() => ({ built: 99 })).fetchFile, false, true);
    expect(await readCodexRecord('world')).toMatchObject({ built: 4 });
  });

  it.each([
    ['a revision that is not whole', () => ({ built: 1.5 }), worldText, MAP_REVISION_INVALID],
    ['a world without zones', () => ({ built: 1 }), '{"rooms":[]}', MAP_INCOMPLETE],
    ['a world that is not JSON', () => ({ built: 1 }), '{', 'The export file world.json is not valid JSON.'],
    [
      'a malformed room',
      () => ({ built: 1 }),
      '{"rooms":[[1]],"zones":[]}',
      'The export file world.json is malformed: room 1',
    ],
  ])('fails on %s', async (_case, meta, world, message) => {
    await expect(loadWorld(files(meta, world).fetchFile, false)).rejects.toThrow(message);
  });

  it('fails when the revision changes while world.json is read', async () => {
    let built = 1;
    await expect(loadWorld(files(() => ({ built: built++ })).fetchFile, false)).rejects.toThrow(
      MAP_WORLD_CHANGED,
    );
  });
});

describe('a refused new export', () => {
  const goodText = JSON.stringify({ rooms: [room(7, 0), room(8, 0)], zones: [zone(3)] });
  const refusals = [
    ['a malformed room', '{"rooms":[[1]],"zones":[]}', 'The export file world.json is malformed: room 1'],
    ['a bad exit', JSON.stringify({ rooms: [room(9, 0, [[12, 1]])], zones: [zone(1)] }), 'invalid exit'],
    ['a world without rooms', '{"zones":[]}', MAP_INCOMPLETE],
    ['a world that is not JSON', '{"rooms":', 'The export file world.json is not valid JSON.'],
  ] as const;

  it.each(refusals)('keeps the stored world when the new one has %s', async (_case, bad, reason) => {
    await loadWorld(files(() => ({ built: 20 }), goodText).fetchFile);
    const kept = await loadWorld(files(() => ({ built: 21 }), bad).fetchFile);
    expect(kept).toMatchObject({ built: 20, cacheable: true, contentRevision: await digestText(goodText) });
    expect([...kept.rooms.keys()]).toEqual([7, 8]);
    expect(kept.refused).toContain(reason);
    expect(kept.offline).toBeUndefined();
    // The refused export is not stored: the good copy stays for the next load.
    expect(await readCodexRecord('world')).toMatchObject({ built: 20 });
  });

  it('still fails when there is no stored world to keep', async () => {
    await expect(
      loadWorld(files(() => ({ built: 2 }), '{"rooms":[[1]],"zones":[]}').fetchFile, false),
    ).rejects.toThrow('The export file world.json is malformed: room 1');
  });
});

describe('a world posted from the worker in parts', () => {
  it('comes together with the same rooms, zone lists and order, repeated room numbers included', () => {
    const rooms = Array.from({ length: 1234 }, (_, k) => room(k % 1100, k % 3));
    const world = parseWorld({ rooms, zones: [zone(1), zone(2), zone(3)] }, 9, false);
    const messages: WorldExportMessage[] = [];
    postAnswer({ ok: true, world: { ...world, contentRevision: 'ab' } }, (message) => messages.push(message));
    expect(messages.map((message) => ('rooms' in message ? message.rooms.length : 'end'))).toEqual([
      ROOMS_PER_PART,
      ROOMS_PER_PART,
      100,
      'end',
    ]);
    const assembly = worldAssembly();
    let whole: World | undefined;
    for (const message of messages)
      if ('rooms' in message) assembly.add(message.rooms);
      else if (message.ok && message.shell) whole = assembly.finish(message.shell);
    expect(whole).toEqual({ ...world, contentRevision: 'ab' });
    expect([...(whole?.rooms.keys() ?? [])]).toEqual([...world.rooms.keys()]);
    expect([...(whole?.byZone.keys() ?? [])]).toEqual([...world.byZone.keys()]);
    expect(whole?.byZone.get(1)?.map((each) => each.vnum)).toEqual(
      world.byZone.get(1)?.map((each) => each.vnum),
    );
  });
});
