/**
 * The Boss Builder's rules against the simulator over both transports: the shared default list and presets
 * change for every builder against their revision, a stale or rightless change is refused with the game's
 * sentence, and a random fight the game generates is merged into a boss's list, saved and read back.
 */
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { NO_SHARED_RIGHTS } from '../../../sim/requests/builder-bosses';
import { STALE_LAYOUTS } from '../../../sim/game/boss-layouts';
import type { ProcedureEntry, ProcedureList } from '../../../ui/build/loot/procedures';
import { playing, startSessionWorld, type SessionWorld } from './sessionHarness';

let world: SessionWorld;
let builder: typeof import('../../../ui/session/builder/builderClient');
let protos: typeof import('../../../ui/session/builder/prototypeRequests');
let catalogs: typeof import('../../../ui/build/loot/procedureCatalog');
let wire: typeof import('../../../ui/build/loot/procedures');
let presets: typeof import('../../../ui/build/bosses/bossPresets');
let dialog: typeof import('../../../ui/build/bosses/bossBuilder');
let rows: typeof import('../../../ui/build/bosses/bossBuilderRows');
let random: typeof import('../../../ui/build/bosses/randomFight');
let source: typeof import('../../../ui/build/bosses/mobProcedureSource');

beforeAll(async () => {
  world = await startSessionWorld();
  builder = await import('../../../ui/session/builder/builderClient');
  protos = await import('../../../ui/session/builder/prototypeRequests');
  catalogs = await import('../../../ui/build/loot/procedureCatalog');
  wire = await import('../../../ui/build/loot/procedures');
  presets = await import('../../../ui/build/bosses/bossPresets');
  dialog = await import('../../../ui/build/bosses/bossBuilder');
  rows = await import('../../../ui/build/bosses/bossBuilderRows');
  random = await import('../../../ui/build/bosses/randomFight');
  source = await import('../../../ui/build/bosses/mobProcedureSource');
});

afterAll(async () => {
  await world?.stop();
});

const BOSS = 3263;
const proc = (name: string, a1 = 0, a2 = 0): ProcedureEntry => [name, 50, 0, a1, a2, 0, 0, 0, 1];

async function builderOf(target: 'telnet' | 'direct', name = 'Vorhal', password = 'worldforge') {
  const { session } = await playing(world, target, name, password);
  const client = new builder.BuilderClient(session);
  return {
    client,
    close() {
      client.dispose();
      session.disconnect();
    },
  };
}

describe.each(['telnet', 'direct'] as const)('the Boss Builder over %s', (target) => {
  it('shares the default list and presets with every builder, and refuses stale and rightless changes', async () => {
    const vorhal = await builderOf(target);
    const quill = await builderOf(target, 'Quill', 'blueprint');
    try {
      const read = await presets.loadBossBuilderData(vorhal.client);
      const defaults = await presets.saveDefaultProcs(vorhal.client, read, ['mob_heal_self', 'mob_breath']);
      expect(defaults).toMatchObject({
        revision: read.revision + 1,
        defaultProcs: ['mob_heal_self', 'mob_breath'],
      });
      await expect(presets.saveDefaultProcs(vorhal.client, read, ['mob_breath'])).rejects.toThrow(
        STALE_LAYOUTS,
      );

      const name = `Hall boss ${target}`;
      const layout = [proc('mob_breath', 90, 3), proc('mob_heal_self', 30, 10)];
      const saved = await presets.savePreset(vorhal.client, defaults, ` ${name} `, layout);
      expect(presets.presetNamed(saved.presets, name.toUpperCase())).toEqual({ name, entries: layout });
      expect(presets.replacePresetQuestion(saved.presets, name.toLowerCase())?.title).toBe(
        `Replace preset “${name}”?`,
      );

      // The second builder sees the preset, but may not change what every builder shares.
      const seen = await presets.loadBossBuilderData(quill.client);
      expect(seen).toEqual(saved);
      await expect(presets.deletePreset(quill.client, seen, name)).rejects.toThrow(NO_SHARED_RIGHTS);

      const deleted = await presets.deletePreset(vorhal.client, saved, name);
      expect(presets.presetNamed(deleted.presets, name)).toBeUndefined();
      expect(deleted.revision).toBe(saved.revision + 1);
    } finally {
      vorhal.close();
      quill.close();
    }
  });

  it("merges a random fight for six into a boss's list, saves it and reads it back, and a second one replaces it", async () => {
    const { client, close } = await builderOf(target);
    try {
      const catalog = catalogs.procedureCatalog(await protos.specCatalog(client));
      const specsOf = async () => (await protos.get(client, 'mob', BOSS)).specs as ProcedureList;
      const save = async (list: readonly ProcedureEntry[]) =>
        protos.set(client, 'mob', BOSS, { field: 'specs', value: wire.procedureListText(list) });
      expect(await save([proc('forge_drop'), proc('mob_breath', 40, 2), proc('janitor')])).toMatchObject({
        ok: true,
      });

      const shared = await presets.loadBossBuilderData(client);
      const context = { defaults: shared.defaultProcs, specs: await specsOf(), catalog };
      const step = await random.randomFightStep(
        client,
        context,
        dialog.openingRows(context, BOSS),
        6,
        () => 0.25,
      );
      if (!('rows' in step)) throw new Error(step.message);
      // The same seed asks the game for the same fight again.
      const fight = await random.randomFight(client, 6, () => 0.25);
      expect(fight).toMatchObject({
        partySize: 6,
        phases: 2,
        tierCounts: { tier1: 1, tier2: 1, phaseRows: 1 },
      });
      expect(step.status).toMatch(/^6-character fight loaded: 2 phases \(\d+% HP\); tier 1: 1, tier 2: 1, /);

      const applied = rows.applyBossBuilderRows(context.specs, step.rows);
      expect(applied.list).toEqual([proc('janitor'), ...fight.entries, proc('forge_drop')]);
      expect(await save(applied.list)).toMatchObject({ ok: true });
      const readBack = await specsOf();
      expect(readBack.list).toEqual(applied.list);

      // Another builder's "Load procs from Mob" finds the boss among every zone's mobs and reads the fight.
      const mobs = await source.loadMobChoices(client);
      expect(source.mobMatches(mobs, `#${BOSS}`).map(source.mobChoiceLabel)).toEqual([
        `#${BOSS} · the goblin chieftain`,
      ]);
      expect(new Set(mobs.map((mob) => Math.floor(mob.vnum / 100))).size).toBeGreaterThan(1);
      expect((await source.readMobProcedures(client, BOSS)).entries).toEqual(
        applied.list.filter((entry) => !catalogs.isForgeControl(entry[0])),
      );

      const again = { ...context, specs: readBack };
      const next = await random.randomFightStep(
        client,
        again,
        dialog.openingRows(again, BOSS),
        12,
        () => 0.75,
      );
      if (!('rows' in next)) throw new Error(next.message);
      const bigger = await random.randomFight(client, 12, () => 0.75);
      expect(rows.applyBossBuilderRows(readBack, next.rows).list).toEqual([
        proc('janitor'),
        ...bigger.entries,
        proc('forge_drop'),
      ]);
    } finally {
      close();
    }
  });
});
