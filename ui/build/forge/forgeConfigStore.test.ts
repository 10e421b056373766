// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { BuilderClient } from '../../session/builder/builderClient';
import {
  CONFIGURATION_NEEDS_ENGINE,
  CONFIGURATION_NOT_SAVED,
  CONFIGURATION_SAVE_UNCONFIRMED,
  RECONNECT_BEFORE_CONFIGURING,
} from '../../session/builder/forgeRequests';
import { ScriptedSession, settle } from '../../testing/builderTesting';
import { forgeRuntimeDescription, forgeRuntimeRecords } from './forgeConfig';
import { CONFIGURATION_CHANGED_WHILE_PAGING, CONFIGURATION_TOO_LONG } from './forgeConfigRequests';
import {
  CONFIGURATION_CHANGED_WHILE_LOADING,
  ForgeConfigStore,
  forgeConfigZoneEntries,
  hasForgeConfigDrafts,
  ROW_DRAFTS_INVALID,
  ZONE_CHANCE_INVALID,
} from './forgeConfigStore';
import type { ForgeRow } from './forgeTables';

const v14 = [...forgeRuntimeRecords.values()].at(-1);

/**
 * An engine holding one prototype configuration: it pages its rows two at a time, saves against its
 * revision, and can hold its answers back, change its revision mid-load or refuse.
 */
class ConfigEngine {
  revision = 3;
  rows: ForgeRow[] = [
    ['stat', 'str', 'cost', 0, 10, 10, 1, 50],
    ['stat', 'str', 'cap', 0, 4, 4, 0, 9],
    ['stat', 'dex', 'cost', 0, 12, 10, 1, 50],
  ];
  rules = [{ zone: 30, name: 'Midgaard', theme: 'ember', chance: 20, cap: 'ultra' }];
  /** Every page claims more, for a configuration too long to read. */
  endless = false;
  /** The revision reported from the second page on, or by the zones, when set. */
  laterRevision: number | undefined;
  zonesRevision: number | undefined;
  /** The result of the next saves; null sends none. */
  result: { ok: boolean; message?: string } | null = { ok: true };
  held: (() => void)[] = [];
  hold = false;
  readonly session = new ScriptedSession('s1', 'direct', (method, params) => this.answer(method, params));

  private head(revision = this.revision) {
    return {
      scope: 'prototype-configuration',
      generationActive: true,
      runtimeEffectsAvailable: true,
      runtimeAvailability: v14,
      revision,
    };
  }

  private async answer(method: string, params: Readonly<Record<string, unknown>>) {
    if (this.hold) await new Promise<void>((resolve) => this.held.push(resolve));
    const events = (pkg: string, data: object) => ({
      events: [
        ...(method.endsWith('Set') || method.endsWith('Zone')
          ? this.result
            ? [['Builder.Result', this.result]]
            : []
          : []),
        [pkg, data],
      ].map(([name, payload]) => ({ package: name, data: payload })),
    });
    const page = params.page as number;
    if (method === 'Builder.Forge.Config.Get') {
      const revision = page > 0 && this.laterRevision !== undefined ? this.laterRevision : this.revision;
      const rows = this.rows.slice(page * 2, page * 2 + 2);
      const more = this.endless || (page + 1) * 2 < this.rows.length;
      return events('Builder.Forge.Config', { ...this.head(revision), page, rows, more });
    }
    const zones = () => ({ ...this.head(this.zonesRevision), rules: this.rules, themes: ['ember', 'frost'] });
    if (method === 'Builder.Forge.Config.Zones') return events('Builder.Forge.Config.Zones', zones());
    if (this.result?.ok !== true) return events('Builder.Forge.Config.Row', this.head());
    this.revision += 1;
    if (method === 'Builder.Forge.Config.Zone') {
      this.rules = this.rules.filter((rule) => rule.zone !== params.zone);
      const { zone, theme, chance, cap } = params as {
        zone: number;
        theme: string;
        chance: number;
        cap: string;
      };
      if (params.off === undefined) this.rules.push({ zone, name: '', theme, chance, cap });
      return events('Builder.Forge.Config.Zones', zones());
    }
    const key = (row: readonly unknown[]) => row.slice(0, 4).join('|');
    const sent = [params.table, params.key, params.field, params.index].join('|');
    this.rows = this.rows.map((row): ForgeRow => {
      if (key(row) !== sent) return row;
      return [
        row[0],
        row[1],
        row[2],
        row[3],
        params.reset ? row[5] : (params.value as number),
        row[5],
        row[6],
        row[7],
      ];
    });
    return events('Builder.Forge.Config.Row', {
      ...this.head(),
      row: this.rows.find((row) => key(row) === sent),
    });
  }

  /** Lets every held answer go. */
  async release() {
    while (this.held.length > 0) {
      this.held.shift()?.();
      await settle();
    }
  }

  sentOf(method: string) {
    return this.session.requests.filter((request) => request.pkg === method).map((request) => request.data);
  }
}

async function loaded(engine = new ConfigEngine()) {
  const store = new ForgeConfigStore(new BuilderClient(engine.session));
  await store.load();
  return { engine, store };
}

const [strCost, strCap, dexCost] = new ConfigEngine().rows as [ForgeRow, ForgeRow, ForgeRow];

describe('loading the prototype configuration', () => {
  it('reads every page of one revision, then the zone rules at that revision', async () => {
    const { engine, store } = await loaded();
    const state = store.snapshot();
    expect(state).toMatchObject({ status: 'ready', revision: 3, busy: false, note: '' });
    expect(state.rows).toEqual(engine.rows);
    expect(state.zones?.rules).toEqual(engine.rules);
    expect(engine.sentOf('Builder.Forge.Config.Get')).toEqual([{ page: 0 }, { page: 1, revision: 3 }]);
    expect(engine.sentOf('Builder.Forge.Config.Zones')).toEqual([{ revision: 3 }]);
  });

  it.each<[string, (engine: ConfigEngine) => void, string]>([
    ['a later page of another revision', (e) => (e.laterRevision = 4), CONFIGURATION_CHANGED_WHILE_PAGING],
    ['zone rules of another revision', (e) => (e.zonesRevision = 5), CONFIGURATION_CHANGED_WHILE_LOADING],
    ['a configuration that never ends', (e) => (e.endless = true), CONFIGURATION_TOO_LONG],
  ])('fails on %s and keeps every draft', async (_name, misbehave, note) => {
    const engine = new ConfigEngine();
    const store = new ForgeConfigStore(new BuilderClient(engine.session));
    store.edit(strCost, '20');
    misbehave(engine);
    await store.load();
    expect(store.snapshot()).toMatchObject({
      status: 'error',
      busy: false,
      note,
      drafts: { 'stat|str|cost|0': '20' },
    });
  });

  it('stays ready on what it had when a reload fails', async () => {
    const { engine, store } = await loaded();
    engine.laterRevision = 9;
    await store.load();
    expect(store.snapshot()).toMatchObject({ status: 'ready', note: CONFIGURATION_CHANGED_WHILE_PAGING });
    expect(engine.sentOf('Builder.Forge.Config.Get')).toHaveLength(4);
  });

  it.each<[string, (session: ScriptedSession, client: BuilderClient) => void, string]>([
    ['telnet', () => undefined, CONFIGURATION_NEEDS_ENGINE],
    ['a closed connection', (session) => session.update({ state: 'closed' }), RECONNECT_BEFORE_CONFIGURING],
    ['a disposed client', (_session, client) => client.dispose(), RECONNECT_BEFORE_CONFIGURING],
  ])('refuses %s', async (name, breakIt, note) => {
    const engine = new ConfigEngine();
    const session = name === 'telnet' ? new ScriptedSession('s2', 'telnet') : engine.session;
    const client = new BuilderClient(session);
    breakIt(session, client);
    const store = new ForgeConfigStore(client);
    await store.load();
    expect(store.snapshot()).toMatchObject({ status: 'error', note });
    expect(engine.session.requests).toEqual([]);
  });

  it('drops the answers of a load that a dispose overtook', async () => {
    const engine = new ConfigEngine();
    const store = new ForgeConfigStore(new BuilderClient(engine.session));
    engine.hold = true;
    const load = store.load();
    await settle();
    expect(store.snapshot().busy).toBe(true);
    store.dispose();
    expect(store.snapshot().busy).toBe(false);
    await engine.release();
    await load;
    expect(store.snapshot()).toMatchObject({ status: 'loading', rows: [] });
  });
});

describe('row drafts', () => {
  it('forgets a draft typed back to the value, and undo drops every draft', async () => {
    const { store } = await loaded();
    store.edit(strCost, '11');
    store.editZone(30, { theme: 'frost', chance: '2' });
    store.edit(strCap, '4');
    expect(store.snapshot().drafts).toEqual({ 'stat|str|cost|0': '11' });
    store.edit(strCost, '10');
    expect(store.snapshot().drafts).toEqual({});
    store.undo();
    expect(store.snapshot().zoneDrafts).toEqual({});
  });

  it.each(['12a', '', '-', '1.5', '51', '0', '99999999999999999999'])(
    'keeps the draft "%s" and sends nothing',
    async (text) => {
      const { engine, store } = await loaded();
      store.edit(dexCost, '20');
      store.edit(strCost, text);
      await store.saveRows();
      expect(store.snapshot().note).toBe(ROW_DRAFTS_INVALID);
      expect(store.snapshot().drafts).toEqual({ 'stat|dex|cost|0': '20', 'stat|str|cost|0': text });
      expect(engine.sentOf('Builder.Forge.Config.Set')).toEqual([]);
    },
  );

  it('saves each drafted row against the revision the last save gave', async () => {
    const { engine, store } = await loaded();
    store.edit(strCost, '1');
    store.edit(dexCost, '50');
    await store.saveRows();
    expect(engine.sentOf('Builder.Forge.Config.Set')).toEqual([
      { table: 'stat', key: 'str', field: 'cost', index: 0, value: 1, revision: 3 },
      { table: 'stat', key: 'dex', field: 'cost', index: 0, value: 50, revision: 4 },
    ]);
    const state = store.snapshot();
    expect(state).toMatchObject({ revision: 5, drafts: {}, busy: false });
    expect(state.zones?.revision).toBe(5);
    expect(state.rows.map((row) => row[4])).toEqual([1, 4, 50]);
    expect(state.note).toBe(`Saved 2 prototype values. ${forgeRuntimeDescription(state.zones)}`);
  });

  it('keeps a draft typed again while its save runs', async () => {
    const { engine, store } = await loaded();
    store.edit(strCost, '11');
    engine.hold = true;
    const save = store.saveRows();
    await settle();
    store.edit(strCost, '12');
    await engine.release();
    await save;
    expect(store.snapshot().drafts).toEqual({ 'stat|str|cost|0': '12' });
    expect(store.snapshot().note).toMatch(/^Saved 1 prototype value\. /);
  });

  it.each<[string, { ok: boolean; message?: string } | null, string]>([
    ['refused with a reason', { ok: false, message: 'Revision 3 is stale.' }, 'Revision 3 is stale.'],
    ['refused without one', { ok: false }, CONFIGURATION_NOT_SAVED],
    ['not confirmed', null, CONFIGURATION_SAVE_UNCONFIRMED],
  ])('stops at the first save %s and keeps the drafts', async (_name, result, message) => {
    const { engine, store } = await loaded();
    store.edit(strCost, '11');
    store.edit(dexCost, '13');
    engine.result = result;
    await store.saveRows();
    expect(engine.sentOf('Builder.Forge.Config.Set')).toHaveLength(1);
    expect(store.snapshot()).toMatchObject({
      note: `${message} Unsaved drafts are kept.`,
      drafts: { 'stat|str|cost|0': '11', 'stat|dex|cost|0': '13' },
      revision: 3,
      busy: false,
    });
  });

  it('puts one saved row back to its default', async () => {
    const { engine, store } = await loaded();
    await store.saveRows(dexCost);
    expect(engine.sentOf('Builder.Forge.Config.Set')).toEqual([
      { table: 'stat', key: 'dex', field: 'cost', index: 0, reset: 1, revision: 3 },
    ]);
    expect(store.snapshot().rows[2]?.[4]).toBe(10);
    expect(store.snapshot().note).toMatch(/^Saved 1 prototype value\. /);
  });

  it('saves nothing before the configuration is ready', async () => {
    const engine = new ConfigEngine();
    const store = new ForgeConfigStore(new BuilderClient(engine.session));
    store.edit(strCost, '11');
    await store.saveRows();
    expect(engine.session.requests).toEqual([]);
  });
});

describe('zone drafts', () => {
  it.each([
    ['2.25', undefined],
    ['0', undefined],
    ['0.04', undefined],
    ['100.1', undefined],
    ['.5', undefined],
    ['1.2.3', undefined],
    ['0.1', 1],
    ['2.5', 25],
    ['100', 1000],
  ])('takes the chance "%s" as %s tenths', async (chance, tenths) => {
    const { engine, store } = await loaded();
    store.editZone(31, { theme: 'frost', chance });
    await store.saveZone(31);
    if (tenths === undefined) {
      expect(store.snapshot().note).toBe(ZONE_CHANCE_INVALID);
      expect(store.snapshot().zoneDrafts[31]).toEqual({ theme: 'frost', chance });
      expect(engine.sentOf('Builder.Forge.Config.Zone')).toEqual([]);
    } else {
      expect(engine.sentOf('Builder.Forge.Config.Zone')).toEqual([
        { zone: 31, theme: 'frost', chance: tenths, cap: 'ultra', revision: 3 },
      ]);
      expect(store.snapshot().zoneDrafts).toEqual({});
    }
  });

  it('saves a removal, taking the reply as the rules and its revision', async () => {
    const { engine, store } = await loaded();
    store.editZone(30, { theme: 'ember', chance: '2' });
    expect(store.snapshot().zoneDrafts).toEqual({});
    store.editZone(30, { theme: 'ember', chance: '2', off: true });
    await store.saveZone(30);
    expect(engine.sentOf('Builder.Forge.Config.Zone')).toEqual([{ zone: 30, off: 1, revision: 3 }]);
    const state = store.snapshot();
    expect(state).toMatchObject({ revision: 4, zoneDrafts: {} });
    expect(state.zones?.rules).toEqual([]);
    expect(state.note).toBe(`Saved zone 30 prototype configuration. ${forgeRuntimeDescription(state.zones)}`);
  });

  it('keeps the zone draft when the save is refused, and undoes it on request', async () => {
    const { engine, store } = await loaded();
    engine.result = { ok: false, message: 'Unknown look.' };
    store.editZone(30, { theme: 'glass', chance: '3' });
    await store.saveZone(30);
    expect(store.snapshot().note).toBe('Unknown look. Your zone draft is kept.');
    expect(store.snapshot().zoneDrafts[30]).toEqual({ theme: 'glass', chance: '3' });
    store.undoZone(30);
    expect(store.snapshot().zoneDrafts).toEqual({});
  });
});

describe('listeners', () => {
  it('hears every change until it unsubscribes', async () => {
    const { store } = await loaded();
    const heard: string[] = [];
    const off = store.subscribe((state) => heard.push(Object.keys(state.drafts).join()));
    store.edit(strCost, '11');
    off();
    store.edit(dexCost, '11');
    expect(heard).toEqual(['stat|str|cost|0']);
  });
});

describe('the zone tab', () => {
  it('lists rule zones, then drafted ones, and counts drafts as unsaved work', async () => {
    const { store } = await loaded();
    expect(hasForgeConfigDrafts(store.snapshot())).toBe(false);
    store.editZone(30, { theme: 'ember', chance: '2', off: true });
    store.editZone(33, { theme: 'frost', chance: '2' });
    store.editZone(31, { theme: 'frost', chance: '2' });
    expect(hasForgeConfigDrafts(store.snapshot())).toBe(true);
    const entries = forgeConfigZoneEntries(store.snapshot(), [{ vnum: 31, name: 'Haon-Dor~' }]);
    expect(entries.map(({ zone, name, caption }) => [zone, name, caption])).toEqual([
      [30, 'Midgaard', 'zone 30 · removal drafted'],
      [31, 'Haon-Dor', 'zone 31'],
      [33, 'Zone 33', 'zone 33'],
    ]);
    expect(entries[0]?.rule?.chance).toBe(20);
    expect(entries[1]?.rule).toBeUndefined();
  });
});
