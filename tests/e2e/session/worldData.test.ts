/**
 * The world data layer against the simulator: the map and the Library over the public source and a
 * builder's private export (by pass and by chunks), their browser-database copies and offline use, a
 * revision that changes while loading, safe routes walked in the game, and builder requests over both
 * transports.
 */
import 'fake-indexeddb/auto';
import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest';
import { playing, startSessionWorld, until, type SessionWorld } from './sessionHarness';

let world: SessionWorld;
let map: typeof import('../../../ui/map/worldLoad');
let codex: typeof import('../../../ui/map/codex');
let source: typeof import('../../../ui/map/librarySource');
let routes: typeof import('../../../ui/map/routes');
let walker: typeof import('../../../ui/map/routeWalker');
let builder: typeof import('../../../ui/session/builder/builderClient');
let protos: typeof import('../../../ui/session/builder/prototypeRequests');
let travel: typeof import('../../../ui/session/builder/builderTravel');

beforeAll(async () => {
  world = await startSessionWorld();
  map = await import('../../../ui/map/worldLoad');
  codex = await import('../../../ui/map/codex');
  source = await import('../../../ui/map/librarySource');
  routes = await import('../../../ui/map/routes');
  walker = await import('../../../ui/map/routeWalker');
  builder = await import('../../../ui/session/builder/builderClient');
  protos = await import('../../../ui/session/builder/prototypeRequests');
  travel = await import('../../../ui/session/builder/builderTravel');
});

afterAll(async () => {
  source?.selectLibrarySource(undefined);
  await world?.stop();
});

const hiddenZone = (loaded: { zones: readonly { vnum: number }[] }) =>
  loaded.zones.some((z) => z.vnum === 12);

describe('the public source', () => {
  it('loads the map and the Library, keeps copies and shows them offline', async () => {
    source.selectLibrarySource(undefined);
    expect(source.librarySourceKey()).toBe('public');
    const online = await map.loadWorldCached(false);
    expect(online.built).toBe(world.sim.exports.built);
    expect(online.offline).toBeUndefined();
    expect(hiddenZone(online)).toBe(false);
    const library = await codex.loadCodex(source.publicLibrarySource().fetch);
    expect(library.provenance).toBe('connected');
    expect(library.codex.zones.some((z) => z.vnum === 12)).toBe(false);

    world.sim.requests.add({
      mode: 'refuse',
      method: 'Library.Get',
      error: 'The library is closed.',
      times: 2,
    });
    const offline = await map.loadWorld(source.publicLibrarySource().fetch);
    expect(offline).toMatchObject({ built: online.built, offline: true });
    expect(offline.rooms.size).toBe(online.rooms.size);
    const offlineLibrary = await codex.loadCodex(source.publicLibrarySource().fetch);
    expect(offlineLibrary).toMatchObject({ provenance: 'offline-cache', warning: 'The library is closed.' });
  });

  it('says so when the world changes between the two revision reads', async () => {
    world.sim.exports.republishAfterNextRead('meta.json');
    await expect(map.loadWorld(source.publicLibrarySource().fetch)).rejects.toThrow(map.MAP_WORLD_CHANGED);
    world.sim.exports.republishAfterNextRead('meta.json');
    await expect(codex.loadCodex(source.publicLibrarySource().fetch, { fresh: true })).rejects.toThrow(
      codex.LIBRARY_WORLD_CHANGED,
    );
  });
});

describe("a builder's private export", () => {
  it('reads it by pass over HTTP, and in chunks when HTTP fails, never cached', async () => {
    const { session } = await playing(world, 'direct', 'Vorhal', 'worldforge');
    source.selectLibrarySource(session);
    expect(source.librarySourceKey()).toBe(`builder:${session.id}:${session.data.epoch ?? 0}`);
    const privateSource = source.builderLibrarySource();
    expect(privateSource.private).toBe(true);
    const byPass = await map.loadWorld(privateSource.fetch, false, true);
    expect(hiddenZone(byPass)).toBe(true);

    vi.stubGlobal('fetch', () => Promise.reject(new TypeError('Failed to fetch')));
    try {
      const text = await privateSource.fetch('items.json');
      expect(text).toBe(world.sim.exports.private.get('items.json'));
      const chunks = world.sim
        .recorded(world.sim.clients().at(-1)?.id ?? '')
        .frames.filter((f) => (f.value as { method?: string } | undefined)?.method === 'Builder.Codex.File');
      expect(chunks.length).toBeGreaterThan(1);
    } finally {
      vi.unstubAllGlobals();
      vi.stubGlobal('window', { __VARNHOLT_HOST__: world.bridge });
      vi.stubGlobal('WebSocket', (await import('ws')).WebSocket);
    }
    session.disconnect();
    source.selectLibrarySource(undefined);
  });
});

describe('safe routes walked in the game', () => {
  it('avoids deathtraps and walks through a closed gate to the cave', async () => {
    const loaded = await map.loadWorldCached(false);
    const chasm = [...loaded.rooms.values()].find((room) => room.deathtrap === true);
    expect(chasm).toBeDefined();
    expect(routes.findSafeRoute(loaded, 3001, chasm?.vnum ?? 0)).toBeNull();
    const route = routes.findSafeRoute(loaded, 3001, 3201);
    expect(route).not.toBeNull();
    const rooms = routes.routeRooms(loaded, 3001, route ?? []);
    expect(rooms.every((vnum) => loaded.rooms.get(vnum)?.deathtrap === false)).toBe(true);

    const { session, client } = await playing(world, 'telnet', 'Aldric', 'greatsword');
    if (session.data.room?.num !== 3001) world.sim.transfer('Aldric', 3001);
    await until(session, () => session.data.room?.num === 3001);
    // A player's alias on a direction word must not turn the walk's steps into something else.
    session.expander = (command) => [command === 'north' ? 'say I will not go north' : command];
    const ended = new Promise<string>((resolve) => walker.walkRoute(session, loaded, route ?? [], resolve));
    expect(await ended).toBe('');
    expect(session.data.room?.num).toBe(3201);
    const lines = world.sim.recorded(client).lines;
    expect(lines).toEqual(expect.arrayContaining(['north', 'east', 'open gate north']));
    expect(lines.some((line) => line.startsWith('say'))).toBe(false);
    session.disconnect();
  });

  it('stops at a gate locked on the way, and when the game moves the character', async () => {
    const loaded = await map.loadWorldCached(false);
    const { session } = await playing(world, 'direct', 'Tamsin', 'lockpick');
    world.sim.transfer('Tamsin', 3103);
    await until(session, () => session.data.room?.num === 3103);
    const gate = world.sim.game.world.room(3106)?.exits.get(0)?.door;
    if (!gate) throw new Error('The cave gate is missing.');
    gate.closed = true;
    gate.locked = true;
    const route = routes.findSafeRoute(loaded, 3103, 3202) ?? [];
    const locked = new Promise<string>((resolve) => walker.walkRoute(session, loaded, route, resolve));
    expect(await locked).toBe(walker.walkDoorLocked('gate', 'north'));
    gate.locked = false;

    const back = routes.findSafeRoute(loaded, 3106, 3001) ?? [];
    const client = world.sim.clients().at(-1)?.id ?? '';
    await world.sim.misbehave(client, 'stop-reading');
    const moved = new Promise<string>((resolve) => walker.walkRoute(session, loaded, back, resolve));
    world.sim.transfer('Tamsin', 3104);
    await world.sim.misbehave(client, 'resume-reading');
    expect(await moved).toBe(walker.walkBlocked('west'));
    session.disconnect();
  }, 20_000);
});

describe('builder requests over both transports', () => {
  it('lists zones over telnet, with and without echoed ids', async () => {
    const { session } = await playing(world, 'telnet', 'Vorhal', 'worldforge');
    const client = new builder.BuilderClient(session);
    const listed = await protos.zones(client);
    expect(listed.zones).toContainEqual(expect.objectContaining({ vnum: 30 }));
    expect(listed.here).toBe(session.data.room?.num);
    client.dispose();

    const { session: older } = await playing(world, 'telnet', 'Vorhal', 'worldforge');
    world.sim.requests.uncorrelated = true;
    try {
      const a = new builder.BuilderClient(older);
      const b = new builder.BuilderClient(older);
      const [fromA, fromB] = await Promise.all([protos.zones(a), protos.zoneOverview(b)]);
      expect(fromA.meta).toHaveProperty('dirs');
      expect(fromB).toContainEqual(expect.objectContaining({ vnum: 30 }));
    } finally {
      world.sim.requests.uncorrelated = false;
    }
    session.disconnect();
    older.disconnect();
  });

  it('lists zones and travels over the engine interface', async () => {
    const { session } = await playing(world, 'direct', 'Vorhal', 'worldforge');
    const listed = await protos.zones(new builder.BuilderClient(session));
    expect(listed.meta).toHaveProperty('sectors');
    expect(await travel.travelTo(session, 'room', 3201)).toMatch(/^You travel to /);
    await until(session, () => session.data.room?.num === 3201);
    await expect(travel.travelTo(session, 'mob', 99_998)).rejects.toThrow('No mobile 99998 is in the world.');
    session.disconnect();
  });
});
