/**
 * The zone tools' rules against the simulator over both transports: the builders' zone map loads a zone with
 * progress and can be cancelled, reset commands are added, moved and deleted with the zone's list in the game
 * following, and the zones table saves field by field and stops at the first refusal.
 */
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startBuilderWorld } from './builderHarness';
import type { ZoneRow } from '../../../ui/build/zones/zoneRow';

let world: Awaited<ReturnType<typeof startBuilderWorld>>;
let mapLoad: typeof import('../../../ui/build/zones/zoneMapLoad');
let layout: typeof import('../../../ui/build/zones/zoneMapLayout');
let operations: typeof import('../../../ui/build/zones/resetOperations');
let table: typeof import('../../../ui/build/zones/zonesTableSave');

beforeAll(async () => {
  world = await startBuilderWorld();
  mapLoad = await import('../../../ui/build/zones/zoneMapLoad');
  layout = await import('../../../ui/build/zones/zoneMapLayout');
  operations = await import('../../../ui/build/zones/resetOperations');
  table = await import('../../../ui/build/zones/zonesTableSave');
});

afterAll(async () => {
  await world?.world.stop();
});

describe.each([['telnet'], ['direct']] as const)('zone tools over %s', (target) => {
  it("loads a zone's map room by room with progress, and stops when cancelled", async () => {
    const { session, client } = await world.builderOf(target);
    const progress: [number, number][] = [];
    const map = await mapLoad.loadZoneMap(client, 32, new AbortController().signal, (done, total) =>
      progress.push([done, total]),
    );
    const total = map.rooms.length;
    expect(total).toBeGreaterThan(2);
    expect(progress).toEqual(Array.from({ length: total + 1 }, (_, done) => [done, total]));
    expect(map.rooms.every((room) => room.room !== undefined && room.error === undefined)).toBe(true);
    expect(map.head).toMatchObject({ vnum: 32, low: 3200, high: 3299 });
    const { points, edges } = layout.layoutZoneMap(map.rooms);
    expect(new Set(points.map((p) => `${p.x},${p.y},${p.layer}`)).size).toBe(total);
    expect(edges.length).toBeGreaterThan(0);
    const throne = layout.resetsForRoom(map.resetRows, 3206);
    expect(throne.mobs.map((row) => row.name)).toEqual(['the goblin chieftain']);

    const controller = new AbortController();
    const cancelled = mapLoad.loadZoneMap(client, 32, controller.signal, (done) => {
      if (done === 1) controller.abort();
    });
    await expect(cancelled).rejects.toThrow(mapLoad.MAP_LOADING_CANCELLED);
    client.dispose();
    session.disconnect();
  });

  it("adds, moves and deletes a reset command, and the zone's list in the game follows", async () => {
    const { session, client } = await world.builderOf(target);
    const lines = async () =>
      (await world.protos.resets(client, 32)).rows.map((row) => {
        const { c, v, to } = row as { c: string; v: number; to: number };
        return `${c}${v}@${to}`;
      });
    const before = await lines();
    const run = (operation: Parameters<typeof operations.runResetOperation>[2]) =>
      operations.runResetOperation(client, 32, operation);

    expect(
      await run(
        operations.addOperation({ kind: 'mob', after: 0, vnum: '3262', room: '3206', max: '', chance: '' }),
      ),
    ).toEqual({ ok: true, text: 'Command added after line 0.' });
    expect(await lines()).toEqual(['M3262@3206', ...before]);
    expect(await run(operations.moveOperation(1, 'down'))).toEqual({ ok: true, text: 'Line 1 moved down.' });
    expect((await lines()).slice(0, 2)).toEqual([before[0], 'M3262@3206']);
    expect(await run(operations.insertOperation(2, before.length + 1))).toEqual({
      ok: true,
      text: `Line 2 inserted at line ${before.length + 1}.`,
    });
    expect(await lines()).toEqual([...before, 'M3262@3206']);
    expect(await run(operations.setOperation(before.length + 1, 'room', 3299))).toEqual({
      ok: false,
      text: 'Room 3299 is not a room of zone 32.',
    });
    expect(await run(operations.deleteOperation(before.length + 1))).toEqual({
      ok: true,
      text: `Line ${before.length + 1} deleted.`,
    });
    expect(await lines()).toEqual(before);
    expect(await run(operations.deleteOperation(before.length + 1))).toEqual({
      ok: false,
      text: `There is no line ${before.length + 1} in this zone's commands.`,
    });
    expect(await run(operations.RESET_ZONE_NOW)).toEqual({ ok: true, text: 'Zone reset completed.' });
    client.dispose();
    session.disconnect();
  });

  it('saves the zones table field by field and stops at the first refusal with its text', async () => {
    const { session, client, meta } = await world.builderOf(target);
    const overview = async () => (await world.protos.zoneOverview(client)) as ZoneRow[];
    const saved = await overview();
    const row = (vnum: number) => saved.find((zone) => zone.vnum === vnum) as ZoneRow;
    const staged = saved.map((zone) =>
      zone.vnum === 32
        ? { ...zone, mode: 1, codexhidden: zone.codexhidden ? 0 : 1 }
        : zone.vnum === 31
          ? { ...zone, lifespan: 0, forge: table.defaultForgeRule(meta) }
          : zone,
    );
    const ordered = [staged.find((zone) => zone.vnum === 32), ...staged.filter((zone) => zone.vnum !== 32)];
    const result = await table.saveZonesTable(client, { saved, staged: ordered as ZoneRow[] });
    expect(result.status).toBe(
      '2 of 4 settings saved. Zone #31 lifespan: The minutes between resets must be from 1 to 9999. Unsent edits remain staged.',
    );
    const after = await overview();
    expect(after.find((zone) => zone.vnum === 32)).toMatchObject({
      mode: 1,
      codexhidden: row(32).codexhidden ? 0 : 1,
    });
    expect(after.find((zone) => zone.vnum === 31)).toEqual(row(31));
    expect(result.saved.find((zone) => zone.vnum === 32)).toMatchObject({ mode: 1 });

    const restored = await table.saveZonesTable(client, { saved: after, staged: saved });
    expect(restored.status).toBe('2 settings saved across 1 zones.');
    expect(await overview()).toEqual(saved);
    client.dispose();
    session.disconnect();
  });
});
