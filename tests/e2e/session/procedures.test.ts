/**
 * Special procedures against the simulator over both transports: the game's catalogue read into labels,
 * widgets and damage categories, and a boss's list edited by the list rules, saved as its wire text and
 * read back with its Forge controls where they were, up to the game's limit of 64.
 */
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { damageCategories } from '../../../sim/game/procedures';
import type { ProcedureEntry } from '../../../ui/build/loot/procedures';
import { playing, startSessionWorld, type SessionWorld } from './sessionHarness';

let world: SessionWorld;
let builder: typeof import('../../../ui/session/builder/builderClient');
let protos: typeof import('../../../ui/session/builder/prototypeRequests');
let catalogs: typeof import('../../../ui/build/loot/procedureCatalog');
let lists: typeof import('../../../ui/build/loot/procedureList');
let wire: typeof import('../../../ui/build/loot/procedures');
let args: typeof import('../../../ui/build/loot/procedureArguments');

beforeAll(async () => {
  world = await startSessionWorld();
  builder = await import('../../../ui/session/builder/builderClient');
  protos = await import('../../../ui/session/builder/prototypeRequests');
  catalogs = await import('../../../ui/build/loot/procedureCatalog');
  lists = await import('../../../ui/build/loot/procedureList');
  wire = await import('../../../ui/build/loot/procedures');
  args = await import('../../../ui/build/loot/procedureArguments');
});

afterAll(async () => {
  await world?.stop();
});

const BOSS = 3263;
const proc = (name: string, a1 = 0): ProcedureEntry => [name, 50, 0, a1, 0, 0, 0, 0, 0];
const names = (list: readonly ProcedureEntry[]) => list.map((entry) => entry[0]);

describe.each(['telnet', 'direct'] as const)('special procedures over %s', (target) => {
  it('reads the catalogue into labels, widgets, damage categories and spells', async () => {
    const { session } = await playing(world, target, 'Vorhal', 'worldforge');
    const client = new builder.BuilderClient(session);
    const catalog = catalogs.procedureCatalog(await protos.specCatalog(client));
    expect(catalog.categories).toEqual(damageCategories);
    expect(catalog.spells).toContainEqual({ id: 7, name: 'ice storm', supported: false });
    const offered = catalogs.procedureCandidates(catalog.entries, 'mob', '').map((entry) => entry.name);
    expect(offered).toContain('mob_stop_spell');
    expect(offered.filter((name) => catalogs.isForgeControl(name))).toEqual([]);
    const stopper = catalog.byName.get('mob_stop_spell');
    expect(args.argumentWidget('mob_stop_spell', 1, stopper?.args[0] ?? '')).toMatchObject({
      kind: 'spell',
      source: 'catalog',
    });
    const device = catalog.byName.get('device_cast_spell');
    expect(args.argumentWidget('device_cast_spell', 1, device?.args[0] ?? '')).toMatchObject({
      source: 'item',
    });
    client.dispose();
    session.disconnect();
  });

  it("saves a boss's reordered list with its Forge controls in place, up to 64 procedures", async () => {
    const { session } = await playing(world, target, 'Vorhal', 'worldforge');
    const client = new builder.BuilderClient(session);
    const save = async (list: readonly ProcedureEntry[]) => {
      const saved = await protos.set(client, 'mob', BOSS, {
        field: 'specs',
        value: wire.procedureListText(list),
        label: 'special procedures',
      });
      expect(saved).toMatchObject({ ok: true });
      const record = await protos.get(client, 'mob', BOSS);
      return (record.specs as { list: ProcedureEntry[] }).list;
    };

    const start = [
      proc('mob_breath', 120),
      proc('forge_drop'),
      proc('mob_heal_self', 40),
      proc('forge_mythic'),
      proc('stop_spell', 6),
    ];
    expect(await save(start)).toEqual(start);
    const moved = lists.moveProcedure(start, 'mob', 0, 1);
    const readBack = await save(moved);
    expect(names(readBack)).toEqual([
      'mob_heal_self',
      'forge_drop',
      'mob_breath',
      'forge_mythic',
      'stop_spell',
    ]);
    expect(readBack).toEqual(moved);

    const full = [...readBack, ...Array.from({ length: 59 }, () => proc('janitor'))];
    expect(lists.canAddProcedure(full)).toBe(false);
    expect(await save(full)).toHaveLength(64);
    const refused = await protos.set(client, 'mob', BOSS, {
      field: 'specs',
      value: wire.procedureListText([...full, proc('fido')]),
    });
    expect(refused.ok).toBe(false);
    client.dispose();
    session.disconnect();
  });
});
