import { describe, expect, it } from 'vitest';
import { classNames, experienceTable } from '../game/classes';
import { varnholtWorld } from '../game/world-data';
import { checkExport, type ExportProblem } from './check';
import { buildCatalog, buildExport, exportFileNames } from './files';
import { World as GameWorld } from '../game/world';
import { Random } from '../random';
import { generateSyntheticWorld, withSyntheticWorld } from './synthetic';

const catalog = buildCatalog(varnholtWorld);

// The corruptions below reach into parsed JSON freely; typing each step would hide what they break.
// eslint-disable-next-line @typescript-eslint/no-explicit-any
type Edit = (value: any) => void;

/** The export with one file's JSON changed by `edit`. */
function corrupted(file: string, edit: Edit): Map<string, string> {
  const files = new Map(catalog.public);
  const value = JSON.parse(files.get(file) ?? 'null');
  edit(value);
  files.set(file, JSON.stringify(value));
  return files;
}

function summary(problems: ExportProblem[]): string[] {
  return problems.map((p) => `${p.severity} ${p.file} ${p.path}`);
}

describe("the game's world export", () => {
  it.each([
    ['public', catalog.public],
    ['private', catalog.private],
  ])('the %s export has every file and passes the checker without a problem', (_, files) => {
    expect([...files.keys()].sort()).toEqual([...exportFileNames].sort());
    expect(checkExport(files)).toEqual([]);
  });

  it('keeps codex-hidden zones out of the public export only, under one revision', () => {
    const publicWorld = JSON.parse(catalog.public.get('world.json') ?? '{}');
    const privateWorld = JSON.parse(catalog.private.get('world.json') ?? '{}');
    expect(publicWorld.zones.map((z: { vnum: number }) => z.vnum)).toEqual([30, 31, 32, 40]);
    expect(privateWorld.zones.map((z: { vnum: number }) => z.vnum)).toEqual([12, 30, 31, 32, 40]);
    expect(publicWorld.rooms.some((r: unknown[]) => r[0] === 1201)).toBe(false);
    expect(catalog.public.get('meta.json')).toBe(catalog.private.get('meta.json'));
    expect(JSON.parse(catalog.public.get('meta.json') ?? '{}')).toEqual({ built: catalog.built });
  });

  it('marks the deathtrap, the doors, the town and the boss the way the map reads them', () => {
    const world = JSON.parse(catalog.public.get('world.json') ?? '{}');
    const room = (vnum: number) => world.rooms.find((r: unknown[]) => r[0] === vnum);
    expect(room(3207)[10]).toBe(true);
    expect(room(3001)[10]).toBe(false);
    expect(room(3106)[8]).toContainEqual([0, 3201, 1, -1, 'gate']);
    expect(room(3010)[8]).toContainEqual([5, 3011, 1, 3095, 'vault door']);
    const [town, , cave] = world.zones;
    expect(town.info).toMatchObject({ town: true, artwork: 'town' });
    expect(town.info.levels).toBeUndefined();
    expect(cave.info).toMatchObject({
      levels: [3, 8],
      bosses: [{ vnum: 3263, name: 'the goblin chieftain', level: 8 }],
    });
  });

  it.each<[string, Map<string, string>, string[]]>([
    [
      'a revision that is not a whole number',
      corrupted('meta.json', (v) => (v.built = 1.5)),
      ['error meta.json built'],
    ],
    [
      'a revision beyond 2^53 - 1',
      corrupted('meta.json', (v) => (v.built = 2 ** 53)),
      ['error meta.json built'],
    ],
    ['world.json without rooms', corrupted('world.json', (v) => delete v.rooms), ['error world.json ']],
    [
      'a room with too few entries',
      corrupted('world.json', (v) => (v.rooms[0] = [3001, 'x'])),
      ['error world.json rooms.0'],
    ],
    [
      'an exit direction of 10',
      corrupted('world.json', (v) => (v.rooms[0][8][0][0] = 10)),
      ['error world.json rooms.0.8.0.0'],
    ],
    [
      'a zone index past the zones',
      corrupted('world.json', (v) => (v.rooms[0][2] = 9)),
      ['error world.json rooms.0.2'],
    ],
    [
      'a deathtrap flag of 0',
      corrupted('world.json', (v) => (v.rooms[0][10] = 0)),
      ['warning world.json rooms.0.10'],
    ],
    [
      'an exit into a missing room',
      corrupted('world.json', (v) => (v.rooms[0][8][0][1] = 9999)),
      ['warning world.json rooms.0.8.0.1'],
    ],
    [
      'an unknown artwork',
      corrupted('world.json', (v) => (v.zones[1].info.artwork = 'moon')),
      ['error world.json zones.1.info.artwork'],
    ],
    [
      'a level pair of three numbers',
      corrupted('world.json', (v) => (v.zones[1].info.levels = [1, 2, 3])),
      ['error world.json zones.1.info.levels'],
    ],
    [
      'a position beyond 100,000',
      corrupted('world.json', (v) => (v.zones[1].info.position = [0, 100001])),
      ['error world.json zones.1.info.position'],
    ],
    [
      'items.json that is not a list',
      new Map([...catalog.public, ['items.json', '{"items":[]}']]),
      ['error items.json '],
    ],
    ['an item that is not an object', corrupted('items.json', (v) => (v[0] = 7)), ['error items.json 0']],
    [
      'an item without a level',
      corrupted('items.json', (v) => delete v[0].level),
      ['error items.json 0.level'],
    ],
    [
      'a place of an unknown kind',
      corrupted('places.json', (v) => (v[0].kind = 'castle')),
      ['error places.json 0.kind'],
    ],
    [
      'a shop selling an item that does not exist',
      corrupted('shops.json', (v) => v[0].sells.push(1)),
      ['warning shops.json sells 1'],
    ],
    [
      'a class guide ability at level 2.5',
      corrupted('class-guides.json', (v) => (v.classes[0].sections[0].abilities[0].level = 2.5)),
      ['error class-guides.json classes.0.sections.0.abilities.0'],
    ],
    [
      'no class guides',
      corrupted('class-guides.json', (v) => (v.classes = [])),
      ['error class-guides.json classes'],
    ],
  ])('finds %s', (_, files, expected) => {
    // A broken entry may leave others dangling (exits into a room that is gone): those warnings
    // may follow, but no other error.
    const problems = checkExport(files);
    expect(summary(problems)).toEqual(expect.arrayContaining(expected));
    expect(summary(problems.filter((p) => p.severity === 'error'))).toEqual(
      expected.filter((e) => e.startsWith('error')),
    );
  });

  it('finds a missing file and a file that is not JSON', () => {
    const files = new Map(catalog.public);
    files.delete('mobs.json');
    files.set('shops.json', '[{');
    expect(summary(checkExport(files))).toEqual(
      expect.arrayContaining(['error mobs.json ', 'error shops.json ']),
    );
  });
});

describe('the class guides', () => {
  const guides = JSON.parse(catalog.public.get('class-guides.json') ?? '{}');
  const guideOf = (name: string) => guides.classes.find((guide: { name: string }) => guide.name === name);
  const learnt = (name: string) =>
    guideOf(name).sections.map((section: { title: string; abilities: { name: string; level: number }[] }) => [
      section.title,
      section.abilities.map((ability) => `${ability.level} ${ability.name}`),
    ]);

  it('has a guide for every class the game plays, with its experience table', () => {
    expect(guides.classes.map((guide: { name: string }) => guide.name)).toEqual([...classNames]);
    expect(guideOf('Cleric').xp).toEqual([...experienceTable]);
  });

  it.each([
    ['Thief', [['Skills', ['1 backstab', '4 kick', '16 envenom']]]],
    ['Magic User', [['Spells', ['1 magic missile', '3 strength', '4 ice storm']]]],
    ['Cleric', [['Spells', ['1 armor', '1 cure light', '5 bless']]]],
    ['Bard', []],
  ])("lists what the %s learns at the levels the game's ability table says", (name, sections) => {
    expect(learnt(name)).toEqual(sections);
  });
});

describe('synthetic worlds', () => {
  // Two large worlds are built and checked; the long time limit only guards against a hang on a busy machine.
  it(
    'builds 200 zones and 20,000 rooms that pass the checker, the same for the same seed',
    { timeout: 60_000 },
    () => {
      const world = generateSyntheticWorld({ zones: 200, rooms: 20000, seed: 3 });
      expect(world.zones).toHaveLength(200);
      expect(world.rooms).toHaveLength(20000);
      const files = buildExport(world, { private: false });
      expect(checkExport(files)).toEqual([]);
      const again = buildExport(generateSyntheticWorld({ zones: 200, rooms: 20000, seed: 3 }), {
        private: false,
      });
      expect(again.get('world.json')).toBe(files.get('world.json'));
      const parsed = JSON.parse(files.get('world.json') ?? '{}');
      expect(parsed.rooms.filter((r: unknown[]) => r[10] === true).length).toBeGreaterThan(0);
      expect(
        parsed.rooms.some(
          (r: [unknown, unknown, unknown, unknown, unknown, unknown, unknown, unknown, unknown[][]]) =>
            r[8].some((exit) => exit[2] === 1),
        ),
      ).toBe(true);
    },
  );

  it(
    'puts one zone of 20,000 rooms beside the game’s own world, numbered above it, played and exported',
    { timeout: 60_000 },
    () => {
      const world = withSyntheticWorld(varnholtWorld, { zones: 1, rooms: 20_000 });
      const huge = world.zones.at(-1);
      const own = new Set(varnholtWorld.rooms.map((room) => room.vnum));
      expect(world.zones.length).toBe(varnholtWorld.zones.length + 1);
      const rooms = world.rooms.filter((room) => room.zone === huge?.vnum);
      expect(rooms).toHaveLength(20_000);
      expect(rooms.every((room) => room.vnum >= (huge?.low ?? 0) && room.vnum <= (huge?.high ?? 0))).toBe(
        true,
      );
      expect(Math.min(...rooms.map((room) => room.vnum))).toBeGreaterThan(Math.max(...own));
      expect(new Set(world.zones.map((zone) => zone.vnum)).size).toBe(world.zones.length);
      const files = buildExport(world, { private: false });
      expect(checkExport(files)).toEqual([]);
      const exported = JSON.parse(files.get('world.json') ?? '{}') as { rooms: unknown[][] };
      expect(exported.rooms.filter((room) => room[0] === rooms[0]?.vnum)).toHaveLength(1);
      // The played world holds the same rooms: a character can stand in the huge zone.
      expect(new GameWorld(world, new Random(1)).room(rooms[123]?.vnum ?? 0)?.zone.vnum).toBe(huge?.vnum);
    },
  );

  it.each([
    [{ zones: 0, rooms: 10 }, 'A synthetic world needs at least one zone.'],
    [{ zones: 10, rooms: 5 }, 'A synthetic world needs at least one room per zone.'],
    [{ zones: 2, rooms: 20, firstZone: 0 }, 'A synthetic world starts at zone 1 or above.'],
  ])('refuses %o', (options, message) => {
    expect(() => generateSyntheticWorld(options)).toThrow(message);
  });
});
