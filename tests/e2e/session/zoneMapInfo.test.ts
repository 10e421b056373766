/**
 * The world map information of a zone through the client's requests against the simulator: read on the
 * engine interface, changed field by field with each refusal in the game's words, and what players' world
 * maps read in the next export; a telnet session is refused before anything is sent.
 */
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startBuilderWorld } from './builderHarness';

let world: Awaited<ReturnType<typeof startBuilderWorld>>;
let direct: typeof import('../../../ui/session/builder/directRequests');
let worldFile: typeof import('../../../ui/map/world');
let zoneInfo: typeof import('../../../ui/map/zoneInfo');

beforeAll(async () => {
  world = await startBuilderWorld();
  direct = await import('../../../ui/session/builder/directRequests');
  worldFile = await import('../../../ui/map/world');
  zoneInfo = await import('../../../ui/map/zoneInfo');
});

afterAll(async () => {
  await world?.world.stop();
});

/** The zone as a player's world map reads it from the public export now. */
function playersZone(vnum: number) {
  const { sim } = world.world;
  const parsed = worldFile.parseWorld(JSON.parse(sim.exports.read('public', 'world.json') ?? '{}'), 1, false);
  return parsed.zones.find((zone) => zone.vnum === vnum);
}

describe('world map information', () => {
  it('is read and changed on the engine interface, and players see each change in the next export', async () => {
    const { session, client } = await world.builderOf('direct');
    const read = await direct.zoneMap(client, 31);
    expect(read).toMatchObject({ zone: 31, info: { artwork: 'forest', forge: 'hide' }, forge: null });
    expect(Array.isArray(read.mobs) && read.mobs.length).toBeGreaterThan(0);

    const changes: [field: string, value: string][] = [
      ['about', 'Foxes, wolves and a stream that runs cold all year.'],
      ['levels', '2 9'],
      ['artwork', 'grove'],
      ['place', 'shelf'],
    ];
    for (const [field, value] of changes) {
      const outcome = await direct.zoneMapSet(client, 31, field, value);
      expect(outcome).toMatchObject({ ok: true, data: { zone: 31 } });
    }
    const info = playersZone(31)?.info;
    expect(info).toMatchObject({
      about: 'Foxes, wolves and a stream that runs cold all year.',
      levelOverride: [2, 9],
      artwork: 'grove',
      place: 'shelf',
    });
    expect(zoneInfo.zoneLevelText(info)).toMatch(/ · Range 2–9 \(override\)$/);
    client.dispose();
    session.disconnect();
  });

  it("answers a refused change with the game's sentence and the unchanged information", async () => {
    const { session, client } = await world.builderOf('direct');
    const before = await direct.zoneMap(client, 32);
    const outcome = await direct.zoneMapSet(client, 32, 'levels', '20 10');
    expect(outcome).toEqual({
      ok: false,
      message: 'Give the shown levels as two numbers from 1 to 40, the lower first, or auto.',
      data: before,
    });
    await expect(direct.zoneMap(client, 30)).resolves.toMatchObject({ info: { town: true } });
    client.dispose();
    session.disconnect();
  });

  it('refuses a builder outside its zones, and a telnet session before anything is sent', async () => {
    const quill = await world.builderOf('direct', 'Quill', 'blueprint');
    await expect(direct.zoneMap(quill.client, 30)).rejects.toThrow(
      'You may not build in zone 30 (Varnholt).',
    );
    quill.client.dispose();
    quill.session.disconnect();

    const telnet = await world.builderOf('telnet');
    const sent = world.world.sim.recorded(telnet.simClient).gmcp.length;
    // The telnet session refuses the engine interface's requests itself.
    const refusal = 'The direct engine API is not connected.';
    await expect(direct.zoneMap(telnet.client, 32)).rejects.toThrow(refusal);
    await expect(direct.zoneMapSet(telnet.client, 32, 'forge', 'show')).rejects.toThrow(refusal);
    expect(world.world.sim.recorded(telnet.simClient).gmcp.length).toBe(sent);
    telnet.client.dispose();
    telnet.session.disconnect();
  });
});
