/**
 * The Forge tools' rules against the simulator over both transports: the view each character gets, the live
 * tables and zone rules saved cell by cell with the game's tables following, the read-only engine refusing,
 * the prototype configuration loaded, edited, undone and saved against its revision, and the loot history of
 * real forged drops paged back and filtered.
 */
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startBuilderWorld } from './builderHarness';
import { playing, polled } from './sessionHarness';
import { featuresForForge } from '../../../sim/sim';

type BuilderWorld = Awaited<ReturnType<typeof startBuilderWorld>>;

let mode: typeof import('../../../ui/build/forge/forgeMode');
let live: typeof import('../../../ui/build/forge/forgeLiveTables');
let zoneRules: typeof import('../../../ui/build/forge/forgeZoneRules');
let tables: typeof import('../../../ui/build/forge/forgeTables');
let config: typeof import('../../../ui/build/forge/forgeConfig');
let store: typeof import('../../../ui/build/forge/forgeConfigStore');
let history: typeof import('../../../ui/build/forge/lootHistory');

async function loadRules() {
  mode = await import('../../../ui/build/forge/forgeMode');
  live = await import('../../../ui/build/forge/forgeLiveTables');
  zoneRules = await import('../../../ui/build/forge/forgeZoneRules');
  tables = await import('../../../ui/build/forge/forgeTables');
  config = await import('../../../ui/build/forge/forgeConfig');
  store = await import('../../../ui/build/forge/forgeConfigStore');
  history = await import('../../../ui/build/forge/lootHistory');
}

/** The Forge view the Build window would open for a builder. */
async function viewOf(world: BuilderWorld, target: 'telnet' | 'direct', name?: string, password?: string) {
  const { session, client, meta } = await world.builderOf(target, name, password);
  const chosen = mode.forgeEditMode(
    session.directApi,
    meta.forge_admin === true,
    meta,
    session.data.engineFeatures,
  );
  client.dispose();
  session.disconnect();
  return chosen;
}

const findRow = (rows: readonly (readonly unknown[])[], key: string) =>
  rows.find((row) => tables.forgeCellKey(row as never) === key) as Parameters<typeof tables.forgeCellKey>[0];

describe('an engine that only reads its Forge', () => {
  let world: BuilderWorld;
  beforeAll(async () => {
    world = await startBuilderWorld();
    await loadRules();
  });
  afterAll(async () => {
    await world?.world.stop();
  });

  it.each([
    ['telnet', 'Vorhal', 'worldforge', 'edit'],
    ['direct', 'Vorhal', 'worldforge', 'read-only'],
    ['direct', 'Quill', 'blueprint', 'world'],
    ['telnet', 'Quill', 'blueprint', 'world'],
  ] as const)(
    'over %s, %s (password %s) gets the Forge view %s',
    async (target, name, password, expected) => {
      expect(await viewOf(world, target, name, password)).toBe(expected);
    },
  );

  it.each([['telnet'], ['direct']] as const)('loads every live table over %s', async (target) => {
    const { session, client, meta } = await world.builderOf(target);
    const rows = await live.loadForgeRows(client);
    expect(rows).toHaveLength(world.world.sim.game.forge.all().length);
    const grid = tables.forgeGrid(rows, 'stat');
    expect(grid.keys).toEqual(['str', 'dex', 'con', 'mana', 'hp', 'hitroll', 'damroll']);
    expect(grid.columns.map((column) => column.label).slice(0, 4)).toEqual([
      'cost',
      'ramp',
      'cap · newbie',
      'cap · mid',
    ]);
    expect(mode.forgeSourceSummary(meta)).toMatch(/The source parser reports \d+ zone rules\.$/);
    client.dispose();
    session.disconnect();
  });

  it('saves changed cells over telnet, keeps the refused draft, and the game keeps what was saved', async () => {
    const { session, client } = await world.builderOf('telnet');
    const rows = await live.loadForgeRows(client);
    const weight = 'quality|perfect|weight|0';
    const drawback = 'misc|drawback|chance|0';
    const drafts = { [weight]: live.forgeDraftText('5000x'), [drawback]: '250' };
    const saved = await live.saveForgeCells(client, rows, drafts);
    expect(saved.note).toBe('Not saved (out of range?): drawback chance.');
    expect(saved.drafts).toEqual({ [drawback]: '250' });
    expect(findRow(saved.rows, weight)?.[4]).toBe(5000);
    const forge = world.world.sim.game.forge;
    expect([forge.value('quality', 'perfect', 'weight'), forge.value('misc', 'drawback', 'chance')]).toEqual([
      5000, 10,
    ]);
    const back = await live.resetForgeCell(client, findRow(saved.rows, weight));
    expect(back[4]).toBe(2000);
    expect(forge.value('quality', 'perfect', 'weight')).toBe(2000);
    client.dispose();
    session.disconnect();
  });

  it('saves and removes a zone rule over telnet, and a refused save throws the game sentence', async () => {
    const { session, client } = await world.builderOf('telnet');
    const saved = await zoneRules.saveZoneRule(client, 32, 'frost', '2.5');
    expect(saved.note).toBe('Zone 32 saved.');
    expect(saved.rules.rules.map(zoneRules.zoneDropCells)).toEqual([
      ['The Glimmer Cave (32)', 'frost', '2.5%'],
    ]);
    expect(world.world.sim.game.zoneSettings(32).forge).toEqual({ theme: 'frost', chance: 25, cap: 'ultra' });
    await expect(zoneRules.saveZoneRule(client, 32, 'gold', '2')).rejects.toThrow(
      'Choose a look of ember, frost, verdant, shadow, radiant.',
    );
    await expect(zoneRules.saveZoneRule(client, 32, 'frost', '1.2.3')).rejects.toThrow(
      zoneRules.ZONE_CHANCE_OUT_OF_RANGE,
    );
    const removed = await zoneRules.removeZoneRule(client, 32);
    expect(removed).toEqual({
      rules: expect.objectContaining({ rules: [] }),
      note: 'Zone 32 no longer drops forged gear.',
    });
    expect(world.world.sim.game.zoneSettings(32).forge).toBeNull();
    client.dispose();
    session.disconnect();
  });

  it('refuses every change over the read-only engine and keeps the drafts', async () => {
    const { session, client } = await world.builderOf('direct');
    const rows = await live.loadForgeRows(client);
    const drafts = { 'misc|drawback|chance|0': '20' };
    const saved = await live.saveForgeCells(client, rows, drafts);
    expect(saved).toMatchObject({ drafts, note: 'Not saved (out of range?): drawback chance.' });
    await expect(zoneRules.saveZoneRule(client, 31, 'ember', '2')).rejects.toThrow(
      'The Forge is read-only in this engine.',
    );
    expect(world.world.sim.game.forge.value('misc', 'drawback', 'chance')).toBe(10);
    client.dispose();
    session.disconnect();
  });

  it('pages back the forged drops of real kills and filters them by quality and mobile', async () => {
    const sim = world.world.sim;
    const staff = await world.builderOf('telnet');
    await zoneRules.saveZoneRule(staff.client, 31, 'verdant', '100');
    const aldric = await playing(world.world, 'direct', 'Aldric', 'greatsword');
    sim.transfer('Aldric', 3101);
    const room = sim.game.world.room(3101);
    const rabbitHere = () => room?.mobs.some((mob) => mob.name === 'a grey rabbit') === true;
    for (let kill = 0; kill < 12; kill++) {
      sim.game.world.reset([31]);
      aldric.session.send('kill rabbit');
      await polled(() => sim.game.character('Aldric')?.fighting !== null || !rabbitHere());
      for (let round = 0; round < 100 && rabbitHere(); round++) sim.advance(1);
    }
    const drops = sim.game.forge.history.filter((row) => row.kind === 'forged');
    expect(drops).toHaveLength(12);

    const vorhal = await world.builderOf('direct');
    const newest = await history.lootHistoryRequest(vorhal.session, history.emptyLootFilter);
    expect(history.lootResultsLine(newest)).toBe('10 drops shown, newest first.');
    expect(newest.rows.map((row) => row.id)).toEqual(
      drops
        .slice(2)
        .map((row) => row.id)
        .reverse(),
    );
    expect(newest.rows.map(history.lootSourceLines)[0]).toEqual([
      'a grey rabbit #3160',
      'The Whispering Forest #31',
      `${room?.def.name} #3101`,
    ]);
    expect(newest.more).toBe(true);
    const older = await history.lootHistoryRequest(
      vorhal.session,
      history.olderLootFilter(history.emptyLootFilter, newest),
    );
    expect(older.rows.map((row) => row.id)).toEqual([2, 1]);
    expect(older.more).toBe(false);

    const quality = drops[0]?.item.quality ?? 1;
    const filter = history.appliedLootFilter({
      search: '',
      kind: 'forged',
      quality: String(quality),
      mob: '3160',
      item: '',
    });
    const filtered = await history.lootHistoryRequest(vorhal.session, filter);
    expect(filtered.rows.map((row) => row.id)).toEqual(
      drops
        .filter((row) => row.item.quality === quality)
        .map((row) => row.id)
        .reverse()
        .slice(0, 10),
    );
    expect(
      filtered.rows.every((row) =>
        history.lootQualityLine(row.item).startsWith(history.lootQualityName(quality)),
      ),
    ).toBe(true);
    const none = await history.lootHistoryRequest(vorhal.session, { ...history.emptyLootFilter, mob: 3060 });
    expect(history.lootResultsLine(none)).toBe('0 drops shown, newest first.');

    await expect(history.lootHistoryRequest(staff.session, history.emptyLootFilter)).rejects.toThrow(
      history.HISTORY_NEEDS_IMPLEMENTOR,
    );
    for (const open of [staff, vorhal]) {
      open.client.dispose();
      open.session.disconnect();
    }
    aldric.session.disconnect();
  });
});

describe('an engine that keeps its Forge as a prototype configuration', () => {
  let world: BuilderWorld;
  beforeAll(async () => {
    world = await startBuilderWorld({ features: featuresForForge('configuration') });
    await loadRules();
  });
  afterAll(async () => {
    await world?.world.stop();
  });

  it.each([
    ['direct', 'configuration'],
    ['telnet', 'edit'],
  ] as const)('gives the implementor over %s the Forge view %s', async (target, expected) => {
    expect(await viewOf(world, target)).toBe(expected);
  });

  it('loads, edits, undoes and saves rows and a zone, and refuses a save against an older revision', async () => {
    const { session, client } = await world.builderOf('direct');
    const forge = new store.ForgeConfigStore(client);
    await forge.load();
    let state = forge.snapshot();
    expect(state).toMatchObject({ status: 'ready', revision: world.world.sim.game.forge.revision, note: '' });
    expect(state.rows).toHaveLength(world.world.sim.game.forge.all().length);
    const description = config.forgeRuntimeDescription(state.zones);
    expect(description).toMatch(
      /^Forge tuning and zone drop rules save to the game and take effect at once\./,
    );

    const drawback = findRow(state.rows, 'misc|drawback|chance|0');
    const cap = findRow(state.rows, 'stat|str|cap|2');
    forge.edit(drawback, '25');
    forge.edit(cap, '9');
    forge.undo();
    expect(forge.snapshot().drafts).toEqual({});
    forge.edit(drawback, '25');
    forge.edit(cap, '9');
    await forge.saveRows();
    state = forge.snapshot();
    expect(state.note).toBe(`Saved 2 prototype values. ${description}`);
    expect(state.drafts).toEqual({});
    const game = world.world.sim.game;
    expect([
      game.forge.value('misc', 'drawback', 'chance'),
      game.forge.value('stat', 'str', 'cap', 2),
    ]).toEqual([25, 9]);

    forge.editZone(31, { theme: 'frost', chance: '2' });
    await forge.saveZone(31);
    expect(forge.snapshot().note).toBe(`Saved zone 31 prototype configuration. ${description}`);
    expect(game.zoneSettings(31).forge).toEqual({ theme: 'frost', chance: 20, cap: 'ultra' });

    // A change reaches the game's tables meanwhile (a live edit): this store's revision is now an older one.
    expect(game.forge.set('misc', 'drawback', 'chance', 0, 30).ok).toBe(true);
    forge.edit(drawback, '40');
    await forge.saveRows();
    state = forge.snapshot();
    expect(state.note).toBe(
      `The Forge configuration is at revision ${game.forge.revision} now; reload before saving. Unsaved drafts are kept.`,
    );
    expect(state.drafts).toEqual({ 'misc|drawback|chance|0': '40' });
    expect(game.forge.value('misc', 'drawback', 'chance')).toBe(30);
    forge.dispose();
    client.dispose();
    session.disconnect();
  });
});
