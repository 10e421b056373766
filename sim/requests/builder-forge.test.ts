import { describe, expect, it } from 'vitest';
import {
  builderTransports,
  engineBuilder,
  freshGame,
  telnetBuilder,
  type BuilderTestClient,
} from '../testing/builder-clients';
import { EngineTestClient, type Frame } from '../testing/engine-client';
import { command } from '../testing/play';
import { IMPLEMENTOR_LEVEL } from './builder-forge';
import { featuresForForge } from '../sim';
import { forgeAccess } from '../game/forge';

const game = freshGame();
const ONLY_IMPLEMENTORS = 'Only an implementor may work the Forge.';

const resultOf = (answer: Map<string, Frame>) => answer.get('Builder.Result') ?? answer.get('Builder.Error');

/** Every table page, as the live editor reads them. */
async function allRows(client: BuilderTestClient, pkg = 'Builder.Forge.Get', reply = 'Builder.Forge') {
  const rows: unknown[][] = [];
  for (let page = 0; page < 60; page++) {
    const data = (await client.ask(pkg, { page }, [reply])).get(reply) as Frame;
    expect(data['page']).toBe(page);
    rows.push(...(data['rows'] as unknown[][]));
    if (data['more'] !== true) break;
  }
  return rows;
}

const cell = (table: string, key: string, field: string, index = 0) => ({ table, key, field, index });

describe.each(builderTransports)('the Forge over %s', (name, login) => {
  it('tells an implementor what the Forge offers this transport, with the source it follows', async () => {
    const vorhal = await game.vorhal(login);
    const meta = (await vorhal.ask('Builder.Zones', {}, ['Builder.Meta'])).get('Builder.Meta') as Frame;
    expect(meta).toMatchObject({
      forge_admin: true,
      // Without the engine announcing a writable Forge the engine interface only reads it.
      forge_write_available: name === 'telnet',
      forge_config_available: false,
      forge_source: {
        semantics: 'D6-only',
        referenceCommit: '6f1d2c9a4b7e03d58a21c4f9e6b0d7a35c82e1f4',
        zoneRuleCount: 0,
        zoneRuleCapacity: game.sim.game.world.def.zones.length,
      },
    });
    expect((meta['forge_source'] as Frame)['zoneConfigSha256']).toMatch(/^[0-9a-f]{64}$/);
    const quill = await game.quill(login);
    const quillMeta = (await quill.ask('Builder.Zones', {}, ['Builder.Meta'])).get('Builder.Meta') as Frame;
    expect(quillMeta['forge_admin']).toBe(false);
  });

  it.each([
    ['Builder.Forge.Get', { page: 0 }],
    ['Builder.Forge.Set', { ...cell('misc', 'drawback', 'chance'), value: 20 }],
    ['Builder.Forge.Zones', {}],
    ['Builder.Forge.Zone', { zone: 31, theme: 'ember', chance: 20, cap: 'ultra' }],
  ])('refuses %s to a builder who is not an implementor', async (pkg, params) => {
    const quill = await game.quill(login);
    expect(resultOf(await quill.ask(pkg, params))).toMatchObject({ ok: false, message: ONLY_IMPLEMENTORS });
    expect(game.sim.game.forge.value('misc', 'drawback', 'chance')).toBe(10);
  });

  it('pages every table cell with its default and range, in table order', async () => {
    const vorhal = await game.vorhal(login);
    const rows = await allRows(vorhal);
    expect(rows).toHaveLength(game.sim.game.forge.all().length);
    expect(rows[0]).toEqual(['stat', 'str', 'cost', 0, 10, 10, 1, 1000]);
    expect([...new Set(rows.map((row) => row[0]))]).toEqual([
      'stat',
      'quality',
      'bracket',
      'archetype',
      'slot',
      'armor',
      'misc',
    ]);
    expect(resultOf(await vorhal.ask('Builder.Forge.Get', { page: -1 }))).toMatchObject({ ok: false });
  });

  it('lists the zone rules with the looks to choose from', async () => {
    game.sim.game.zoneSettings(32).forge = { theme: 'frost', chance: 25, cap: 'ultra' };
    const vorhal = await game.vorhal(login);
    const zones = (await vorhal.ask('Builder.Forge.Zones', {}, ['Builder.Forge.Zones'])).get(
      'Builder.Forge.Zones',
    );
    expect(zones).toMatchObject({
      rules: [{ zone: 32, name: 'The Glimmer Cave', theme: 'frost', chance: 25, cap: 'ultra' }],
      themes: ['ember', 'frost', 'verdant', 'shadow', 'radiant'],
    });
  });
});

describe('changing the live tables over telnet', () => {
  it.each([
    [{ ...cell('quality', 'perfect', 'weight'), value: 5000 }, true, 'perfect weight is now 5000.', 5000],
    [{ ...cell('stat', 'str', 'cap', 3), value: 501 }, false, 'str cap must be from 0 to 500.', 6],
    [{ ...cell('stat', 'str', 'cap', 3), value: -1 }, false, 'str cap must be from 0 to 500.', 6],
    [
      { ...cell('stat', 'str', 'cap', 3), value: '7' },
      false,
      'Give a whole number, or reset the value to its default.',
      6,
    ],
    [
      { ...cell('stat', 'luck', 'cost'), value: 3 },
      false,
      'There is no Forge value stat luck cost 0.',
      undefined,
    ],
    [
      { ...cell('stat', 'str', 'cap', 9), value: 3 },
      false,
      'There is no Forge value stat str cap 9.',
      undefined,
    ],
  ])('sets %o: ok %s', async (params, ok, message, stored) => {
    const vorhal = await game.vorhal(telnetBuilder);
    const before = game.sim.game.forge.revision;
    const answer = await vorhal.ask('Builder.Forge.Set', params, ['Builder.Forge.Row']);
    expect(resultOf(answer)).toMatchObject({ ok, message });
    const { table, key, field, index } = params;
    expect(game.sim.game.forge.cell(table, key, field, index)?.value).toBe(stored);
    expect(game.sim.game.forge.revision).toBe(ok ? before + 1 : before);
    if (ok)
      expect(answer.get('Builder.Forge.Row')?.['row']).toEqual([
        table,
        key,
        field,
        index,
        stored,
        2000,
        0,
        1000000,
      ]);
  });

  it('puts a cell back to its default', async () => {
    const vorhal = await game.vorhal(telnetBuilder);
    await vorhal.ask('Builder.Forge.Set', { ...cell('misc', 'drawback', 'chance'), value: 40 });
    const answer = await vorhal.ask('Builder.Forge.Set', { ...cell('misc', 'drawback', 'chance'), reset: 1 });
    expect(answer.get('Builder.Forge.Row')?.['row']).toEqual([
      'misc',
      'drawback',
      'chance',
      0,
      10,
      10,
      0,
      100,
    ]);
    expect(game.sim.game.forge.value('misc', 'drawback', 'chance')).toBe(10);
  });

  it.each([
    [
      { zone: 31, theme: 'ember', chance: 20, cap: 'ultra' },
      true,
      'Zone 31 saved.',
      { theme: 'ember', chance: 20 },
    ],
    [
      { zone: 31, theme: 'ember', chance: 0, cap: 'ultra' },
      false,
      'The chance must be between 0.1 and 100 percent.',
      null,
    ],
    [
      { zone: 31, theme: 'ember', chance: 1001 },
      false,
      'The chance must be between 0.1 and 100 percent.',
      null,
    ],
    [
      { zone: 31, theme: 'gold', chance: 20 },
      false,
      'Choose a look of ember, frost, verdant, shadow, radiant.',
      null,
    ],
    [
      { zone: 31, theme: 'ember', chance: 20, cap: 'endgame' },
      false,
      'Zone drops reach at most the ultra tier.',
      null,
    ],
    [{ zone: 999, theme: 'ember', chance: 20 }, false, 'There is no zone 999.', null],
    [{ zone: 31, off: 1 }, false, 'Zone 31 drops no forged gear.', null],
  ])('saves the zone rule %o: ok %s', async (params, ok, message, rule) => {
    const vorhal = await game.vorhal(telnetBuilder);
    const answer = await vorhal.ask('Builder.Forge.Zone', params, ['Builder.Forge.Zones']);
    expect(resultOf(answer)).toMatchObject({ ok, message });
    expect(answer.has('Builder.Forge.Zones')).toBe(ok);
    expect(game.sim.game.zoneSettings(31).forge).toEqual(rule && { ...rule, cap: 'ultra' });
  });

  it('counts a drop rule set among the zone settings as a Forge change', async () => {
    const vorhal = await game.vorhal(telnetBuilder);
    const before = game.sim.game.forge.revision;
    await vorhal.ask('Builder.Resets.Do', { zone: 31, op: 'zone', field: 'forge', value: 'shadow 4%' });
    expect(game.sim.game.forge.revision).toBe(before + 1);
    const zones = (await vorhal.ask('Builder.Forge.Zones', {}, ['Builder.Forge.Zones'])).get(
      'Builder.Forge.Zones',
    );
    expect(zones?.['rules']).toEqual([
      { zone: 31, name: 'The Whispering Forest', theme: 'shadow', chance: 40, cap: 'ultra' },
    ]);
  });

  it('removes a zone rule and raises the revision', async () => {
    game.sim.game.zoneSettings(31).forge = { theme: 'ember', chance: 20, cap: 'ultra' };
    const vorhal = await game.vorhal(telnetBuilder);
    const before = game.sim.game.forge.revision;
    const answer = await vorhal.ask('Builder.Forge.Zone', { zone: 31, off: 1 }, ['Builder.Forge.Zones']);
    expect(resultOf(answer)).toMatchObject({ ok: true, message: 'Zone 31 no longer drops forged gear.' });
    expect((answer.get('Builder.Forge.Zones') as Frame)['rules']).toEqual([]);
    expect(game.sim.game.forge.revision).toBe(before + 1);
  });
});

describe('a read-only engine', () => {
  it.each([
    ['Builder.Forge.Set', { ...cell('misc', 'drawback', 'chance'), value: 20 }],
    ['Builder.Forge.Zone', { zone: 31, theme: 'ember', chance: 20, cap: 'ultra' }],
  ])('refuses %s and keeps the tables', async (pkg, params) => {
    const vorhal = await game.vorhal(engineBuilder);
    expect(resultOf(await vorhal.ask(pkg, params))).toMatchObject({
      ok: false,
      message: 'The Forge is read-only in this engine.',
    });
    expect(game.sim.game.forge.value('misc', 'drawback', 'chance')).toBe(10);
    expect(game.sim.game.zoneSettings(31).forge).toBeNull();
  });

  it.each([
    ['Builder.Forge.Config.Get', { page: 0 }],
    ['Builder.Forge.Config.Zones', {}],
  ])('has no configuration to answer %s with', async (pkg, params) => {
    const vorhal = await game.vorhal(engineBuilder);
    expect(resultOf(await vorhal.ask(pkg, params))).toMatchObject({
      ok: false,
      message: 'This engine keeps no prototype Forge configuration.',
    });
  });
});

describe('forged drops and the loot history', () => {
  /** Aldric kills the rabbit of the forest, whose zone Vorhal set to drop perfect gear every time. */
  async function forgeFromRabbit() {
    const sim = game.sim;
    const vorhal = await game.vorhal(telnetBuilder);
    await vorhal.ask('Builder.Forge.Zone', { zone: 31, theme: 'verdant', chance: 1000, cap: 'ultra' });
    for (const quality of ['poor', 'common', 'fine', 'superior', 'exceptional'])
      await vorhal.ask('Builder.Forge.Set', { ...cell('quality', quality, 'weight'), value: 0 });
    const aldric = await EngineTestClient.connect(sim.engineUrl);
    await aldric.login('Aldric', 'greatsword');
    await aldric.waitForEvent('Room.Info');
    for (const step of ['n', 'n', 'n', 'kill rabbit']) await command(aldric, step);
    const room = sim.game.world.room(3101);
    for (let round = 0; round < 200 && room?.mobs.some((m) => m.name === 'a grey rabbit'); round++)
      sim.advance(1);
    aldric.close();
    return room;
  }

  it('drops gear rolled from the saved tables and records it', async () => {
    const room = await forgeFromRabbit();
    const forged = room?.items.find((item) => item.name.startsWith('a perfect verdant'));
    expect(forged).toBeDefined();
    const [row] = game.sim.game.forge.history;
    expect(row).toMatchObject({
      id: 1,
      recipient: 'Aldric',
      kind: 'forged',
      delivery: 'floor',
      item: { name: forged?.name, quality: 6 },
      mobName: 'a grey rabbit',
      zone: 31,
      room: 3101,
    });
    expect(row?.item.affects.length).toBeGreaterThan(0);
    // Each base keeps its item type number: ring worn, blade a weapon, breastplate armor.
    const typeOfBase: Record<number, number> = { 41000: 11, 41001: 5, 41003: 9 };
    expect(row?.item.type).toBe(typeOfBase[row?.item.vnum ?? 0]);
    for (const affect of row?.item.affects ?? []) expect(affect.modifier).toBeGreaterThan(0);
  });

  it.each([
    [{}, 1],
    [{ kind: 'forged' }, 1],
    [{ kind: 'mythic' }, 0],
    [{ quality: 6 }, 1],
    [{ quality: 3 }, 0],
    [{ search: 'RABBIT' }, 1],
    [{ search: 'goblin' }, 0],
    [{ before: 1 }, 0],
  ])('answers the history filtered by %o with %i rows', async (filter, count) => {
    await forgeFromRabbit();
    const vorhal = await game.vorhal(engineBuilder);
    const page = (await vorhal.ask('Builder.Forge.History', filter, ['Builder.Forge.History'])).get(
      'Builder.Forge.History',
    ) as Frame;
    expect(page['rows']).toHaveLength(count);
    expect(page).toMatchObject({ legacy: [], more: false });
  });

  it.each([
    [{ quality: 7 }, 'The quality is a number from 1 to 6.'],
    [{ kind: 'stolen' }, 'The kind is empty for all, or one of forged, mythic, fortune.'],
    [{ search: 'x'.repeat(81) }, 'The search is text of at most 80 characters.'],
    [{ mob: -1 }, 'The mobile is a number of 0 or more.'],
  ])('refuses the history filter %o', async (filter, message) => {
    const vorhal = await game.vorhal(engineBuilder);
    expect(resultOf(await vorhal.ask('Builder.Forge.History', filter))).toMatchObject({ ok: false, message });
  });

  it('keeps the history to implementors on the engine interface', async () => {
    expect(IMPLEMENTOR_LEVEL).toBe(40);
    const quill = await game.quill(engineBuilder);
    expect(resultOf(await quill.ask('Builder.Forge.History', {}))).toMatchObject({
      ok: false,
      message: ONLY_IMPLEMENTORS,
    });
    const telnet = await game.vorhal(telnetBuilder);
    expect(resultOf(await telnet.ask('Builder.Forge.History', {}))).toMatchObject({
      message: 'The game does not answer Builder.Forge.History.',
    });
  });
});

describe.each([
  ['read-only', { write: false, configuration: false }],
  ['edit', { write: true, configuration: false }],
  ['configuration', { write: true, configuration: true }],
] as const)('the engine started with --forge %s', (mode, access) => {
  it('announces the features that give its Forge that access', () => {
    expect(forgeAccess(featuresForForge(mode))).toEqual(access);
  });
});

describe('the configuration of an engine that keeps one', () => {
  const configured = freshGame({ features: featuresForForge('configuration') });

  it('reports the configuration and pages it with its revision and runtime', async () => {
    const vorhal = await configured.vorhal(engineBuilder);
    const meta = (await vorhal.ask('Builder.Zones', {}, ['Builder.Meta'])).get('Builder.Meta') as Frame;
    expect(meta).toMatchObject({ forge_config_available: true, forge_write_available: true });
    const first = (await vorhal.ask('Builder.Forge.Config.Get', { page: 0 })).get(
      'Builder.Forge.Config',
    ) as Frame;
    expect(first).toMatchObject({
      scope: 'prototype-configuration',
      generationActive: true,
      runtimeEffectsAvailable: true,
      revision: configured.sim.game.forge.revision,
      page: 0,
      more: true,
    });
    expect(Object.keys(first['runtimeAvailability'] as Frame)).toHaveLength(22);
    const rows = await allRows(vorhal, 'Builder.Forge.Config.Get', 'Builder.Forge.Config');
    expect(rows).toHaveLength(configured.sim.game.forge.all().length);
  });

  it('saves a cell against the current revision and refuses one made against an older one', async () => {
    const vorhal = await configured.vorhal(engineBuilder);
    const revision = configured.sim.game.forge.revision;
    const saved = await vorhal.ask('Builder.Forge.Config.Set', {
      ...cell('misc', 'drawback', 'chance'),
      value: 30,
      revision,
    });
    expect(resultOf(saved)).toMatchObject({ ok: true });
    expect(saved.get('Builder.Forge.Config.Row')).toMatchObject({
      revision: revision + 1,
      row: ['misc', 'drawback', 'chance', 0, 30, 10, 0, 100],
    });
    const stale = await vorhal.ask('Builder.Forge.Config.Set', {
      ...cell('misc', 'drawback', 'chance'),
      value: 50,
      revision,
    });
    expect(resultOf(stale)).toMatchObject({
      ok: false,
      message: `The Forge configuration is at revision ${revision + 1} now; reload before saving.`,
    });
    const missing = await vorhal.ask('Builder.Forge.Config.Zone', { zone: 31, off: 1 });
    expect(resultOf(missing)).toMatchObject({ ok: false, message: 'Give the configuration revision.' });
    expect(configured.sim.game.forge.value('misc', 'drawback', 'chance')).toBe(30);
  });

  it('saves a zone rule into the zone settings the drops read', async () => {
    const vorhal = await configured.vorhal(engineBuilder);
    const revision = configured.sim.game.forge.revision;
    const answer = await vorhal.ask('Builder.Forge.Config.Zone', {
      zone: 32,
      theme: 'shadow',
      chance: 15,
      cap: 'ultra',
      revision,
    });
    expect(answer.get('Builder.Forge.Config.Zones')).toMatchObject({
      revision: revision + 1,
      rules: [{ zone: 32, theme: 'shadow', chance: 15 }],
    });
    expect(configured.sim.game.zoneSettings(32).forge).toEqual({ theme: 'shadow', chance: 15, cap: 'ultra' });
  });

  it('offers the configuration only on the engine interface', async () => {
    const vorhal = await configured.vorhal(telnetBuilder);
    expect(resultOf(await vorhal.ask('Builder.Forge.Config.Get', { page: 0 }))).toMatchObject({
      message: 'The game does not answer Builder.Forge.Config.Get.',
    });
  });
});
