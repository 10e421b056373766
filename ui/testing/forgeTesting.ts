/**
 * A small game holding Forge tables, zone drop rules, a prototype configuration and a loot history, for the
 * Forge views' tests and workbench pieces: it answers the Forge requests from its own state, refusing what
 * the game would refuse, over GMCP and, on the engine interface, through the session's request.
 */
import { act } from 'react';
import { forgeRuntimeRecords } from '../build/forge/forgeConfig';
import type { ForgeRow, ForgeZoneRule } from '../build/forge/forgeTables';
import type { ZoneRow } from '../build/zones/zoneRow';
import { ScriptedSession, settle } from './builderTesting';

type Packages = [string, Record<string, unknown>][];
type Params = Readonly<Record<string, unknown>>;

const tiers = ['newbie', 'mid', 'upper', 'high', 'ultra', 'endgame'];

/** Tables like the game's, a few rows of each. */
export function forgeFixtureRows(): ForgeRow[] {
  const rows: ForgeRow[] = [];
  for (const [stat, cost] of [
    ['str', 10],
    ['dex', 10],
    ['hitroll', 14],
    ['damroll', 16],
    ['hp', 2],
  ] as const) {
    rows.push(['stat', stat, 'cost', 0, cost, cost, 1, 100], ['stat', stat, 'ramp', 0, 2, 2, 0, 20]);
    tiers.forEach((_, tier) => rows.push(['stat', stat, 'cap', tier, 2 + tier, 2 + tier, 0, 30]));
  }
  ['poor', 'common', 'fine', 'superior', 'exceptional', 'perfect'].forEach((quality, index) => {
    const weight = [300000, 400000, 200000, 80000, 18000, 2000][index] as number;
    rows.push(
      ['quality', quality, 'weight', 0, weight, weight, 0, 1000000],
      ['quality', quality, 'budget', 0, 60 + index * 15, 60 + index * 15, 0, 300],
      ['quality', quality, 'min_stats', 0, 1 + (index >> 1), 1 + (index >> 1), 0, 8],
      ['quality', quality, 'max_stats', 0, 2 + (index >> 1), 2 + (index >> 1), 0, 8],
    );
  });
  tiers.forEach((tier, index) =>
    rows.push(
      ['bracket', tier, 'ml_min', 0, index * 8 + 1, index * 8 + 1, 1, 60],
      ['bracket', tier, 'ml_max', 0, index * 8 + 8, index * 8 + 8, 1, 60],
      ['bracket', tier, 'budget', 0, 300 + index * 250, 300 + index * 250, 0, 10000],
      ['bracket', tier, 'count', 0, 50, 50, 0, 100],
      ['bracket', tier, 'count', 1, 30, 30, 0, 100],
    ),
  );
  for (const archetype of ['warrior', 'caster', 'rogue'])
    for (const stat of ['str', 'dex', 'hitroll']) rows.push(['archetype', archetype, stat, 0, 3, 3, 0, 10]);
  for (const slot of ['weapon', 'armor', 'jewelry'])
    tiers.forEach((_, tier) => {
      rows.push(['slot', slot, 'damroll_cap', tier, 2 + tier, 2 + tier, 0, 20]);
      rows.push(['armor', slot, 'typical', tier, 3 + tier * 2, 3 + tier * 2, 0, 60]);
    });
  rows.push(['misc', 'drawback', 'chance', 0, 10, 10, 0, 100]);
  return rows;
}

/** The game's zones, as the zone overview sends them. */
export const forgeFixtureZones: ZoneRow[] = [
  {
    vnum: 30,
    name: 'Varnholt',
    low: 3001,
    high: 3099,
    lifespan: 15,
    mode: 2,
    autoexits: 1,
    codexhidden: 0,
    forge: null,
  },
  {
    vnum: 31,
    name: 'The Whispering Forest',
    low: 3101,
    high: 3199,
    lifespan: 10,
    mode: 2,
    autoexits: 1,
    codexhidden: 0,
    forge: { theme: 'verdant', chance: 25, cap: 'ultra' },
  },
  {
    vnum: 32,
    name: 'The Glimmer Cave',
    low: 3201,
    high: 3299,
    lifespan: 20,
    mode: 1,
    autoexits: 0,
    codexhidden: 0,
    forge: null,
  },
];

export const forgeFixtureThemes = ['ember', 'verdant', 'frost', 'shadow'];

/** One drop as the game records it. */
export function lootDrop(id: number, patch: Record<string, unknown> = {}): Record<string, unknown> {
  const weapon = id % 2 === 0;
  return {
    id,
    at: 1_767_000_000 + id * 600,
    recipient: id % 3 === 0 ? 'Mirelle' : 'Aldric',
    kind: 'forged',
    delivery: 'floor',
    item: {
      name: weapon ? 'a fine verdant blade' : 'a superior verdant ring',
      vnum: weapon ? 41001 : 41000,
      quality: weapon ? 3 : 4,
      minLevel: 9,
      type: weapon ? 5 : 11,
      values: weapon ? [0, 2, 6, 3, 0] : [0, 0, 0, 0, 0],
      affects: weapon
        ? [
            { location: 18, modifier: 2 },
            { location: 19, modifier: 1 },
          ]
        : [
            { location: 1, modifier: 2 },
            { location: 13, modifier: 12 },
          ],
    },
    mob: weapon ? 3102 : 3101,
    mobName: weapon ? 'a red fox' : 'a grey rabbit',
    zone: 31,
    zoneName: 'The Whispering Forest',
    room: 3101 + (id % 3),
    roomName: 'A Forest Path',
    ...patch,
  };
}

export class ForgeTestGame {
  rows = forgeFixtureRows();
  rules: ForgeZoneRule[] = [
    { zone: 31, name: 'The Whispering Forest', theme: 'verdant', chance: 25, cap: 'ultra' },
    { zone: 32, name: 'The Glimmer Cave', theme: 'shadow', chance: 5, cap: 'ultra' },
  ];
  readonly themes = forgeFixtureThemes;
  /** Rows a page of the live tables. */
  pageSize = 40;
  /** Every page claims more. */
  endless = false;
  /** The message of a refused save, or undefined while saves go through. */
  refuseSaves: string | undefined;
  /** A zone-rule refusal still sends the zone list, as some engines do. */
  zonesWithRefusal = false;
  revision = 4;
  /** The prototype configuration's schema; undefined keeps generation inactive. */
  schema: string | undefined = [...forgeRuntimeRecords.keys()].at(-1);
  history: Record<string, unknown>[] = [];
  legacy: Record<string, unknown>[] = [];
  /** Loot history requests are refused with this message. */
  historyRefusal: string | undefined;

  private cellOf(params: Params): ForgeRow | undefined {
    return this.rows.find(
      (row) =>
        row[0] === params.table &&
        row[1] === params.key &&
        row[2] === params.field &&
        row[3] === params.index,
    );
  }

  private setCell(params: Params): string | ForgeRow {
    const row = this.cellOf(params);
    if (this.refuseSaves) return this.refuseSaves;
    if (!row) return 'There is no such Forge value.';
    const value = params.reset ? row[5] : params.value;
    if (typeof value !== 'number' || !Number.isSafeInteger(value)) return 'Give a whole number.';
    if (value < row[6] || value > row[7]) return `${row[1]} ${row[2]} must be from ${row[6]} to ${row[7]}.`;
    const stored: ForgeRow = [row[0], row[1], row[2], row[3], value, row[5], row[6], row[7]];
    this.rows = this.rows.map((old) => (old === row ? stored : old));
    this.revision += 1;
    return stored;
  }

  private setRule(params: Params): string | undefined {
    if (this.refuseSaves) return this.refuseSaves;
    const zone = forgeFixtureZones.find((each) => each.vnum === params.zone);
    if (!zone) return 'There is no such zone.';
    const vnum = params.zone as number;
    if (params.off === 1) {
      if (!this.rules.some((rule) => rule.zone === vnum)) return `Zone ${vnum} drops no forged gear.`;
      this.rules = this.rules.filter((rule) => rule.zone !== vnum);
    } else {
      const { theme, chance } = params;
      if (typeof theme !== 'string' || !this.themes.includes(theme)) return 'There is no such look.';
      if (typeof chance !== 'number' || chance < 1 || chance > 1000) return 'The chance is 1 to 1000 tenths.';
      const rule = { zone: vnum, name: zone.name, theme, chance, cap: 'ultra' };
      this.rules = [...this.rules.filter((each) => each.zone !== vnum), rule].sort((a, b) => a.zone - b.zone);
    }
    this.revision += 1;
    return undefined;
  }

  /** The game's answer to a GMCP message. */
  answer(pkg: string, params: Params): Packages {
    const zones = (): [string, Record<string, unknown>] => [
      'Builder.Forge.Zones',
      { rules: this.rules, themes: this.themes },
    ];
    if (pkg === 'Builder.Forge.Get') {
      const page = params.page as number;
      const rows = this.rows.slice(page * this.pageSize, (page + 1) * this.pageSize);
      const more = this.endless || (page + 1) * this.pageSize < this.rows.length;
      return [['Builder.Forge', { page, rows: this.endless ? rows.slice(0, 1) : rows, more }]];
    }
    if (pkg === 'Builder.Forge.Set') {
      const stored = this.setCell(params);
      if (typeof stored === 'string') return [['Builder.Result', { ok: false, message: stored }]];
      return [
        ['Builder.Forge.Row', { row: stored }],
        ['Builder.Result', { ok: true, message: 'Saved.' }],
      ];
    }
    if (pkg === 'Builder.Forge.Zones') return [zones()];
    if (pkg === 'Builder.Forge.Zone') {
      const refused = this.setRule(params);
      if (refused === undefined) return [zones(), ['Builder.Result', { ok: true }]];
      const result: [string, Record<string, unknown>] = ['Builder.Result', { ok: false, message: refused }];
      return this.zonesWithRefusal ? [zones(), result] : [result];
    }
    return [['Builder.Result', { ok: false, message: `The game does not answer ${pkg}.` }]];
  }

  private head() {
    const record = this.schema === undefined ? undefined : forgeRuntimeRecords.get(this.schema);
    return {
      scope: 'prototype-configuration',
      generationActive: record !== undefined,
      runtimeEffectsAvailable: record !== undefined,
      ...(record && { runtimeAvailability: record }),
      revision: this.revision,
    };
  }

  /** The engine's answer to a direct request: the configuration and the loot history. */
  request(method: string, params: Params): unknown {
    const events = (...list: [string, unknown][]) => ({
      events: list.map(([pkg, data]) => ({ package: pkg, data })),
    });
    const refused = (message: string) => events(['Builder.Result', { ok: false, message }]);
    const zones = () => ({ ...this.head(), rules: this.rules, themes: this.themes });
    const stale = params.revision !== undefined && params.revision !== this.revision;
    switch (method) {
      case 'Builder.Forge.Config.Get': {
        const page = params.page as number;
        const rows = this.rows.slice(page * this.pageSize, (page + 1) * this.pageSize);
        const more = (page + 1) * this.pageSize < this.rows.length;
        return events(['Builder.Forge.Config', { ...this.head(), page, rows, more }]);
      }
      case 'Builder.Forge.Config.Zones':
        return events(['Builder.Forge.Config.Zones', zones()]);
      case 'Builder.Forge.Config.Set': {
        if (stale)
          return refused(
            `The Forge configuration is at revision ${this.revision} now; reload before saving.`,
          );
        const stored = this.setCell(params);
        if (typeof stored === 'string') return refused(stored);
        return events(
          ['Builder.Result', { ok: true }],
          ['Builder.Forge.Config.Row', { ...this.head(), row: stored }],
        );
      }
      case 'Builder.Forge.Config.Zone': {
        if (stale)
          return refused(
            `The Forge configuration is at revision ${this.revision} now; reload before saving.`,
          );
        const refusal = this.setRule(params);
        if (refusal !== undefined) return refused(refusal);
        return events(['Builder.Result', { ok: true }], ['Builder.Forge.Config.Zones', zones()]);
      }
      case 'Builder.Forge.History':
        return this.historyPage(params, events, refused);
      default:
        return refused(`The game does not answer ${method}.`);
    }
  }

  private historyPage(
    params: Params,
    events: (...list: [string, unknown][]) => unknown,
    refused: (message: string) => unknown,
  ) {
    if (this.historyRefusal) return refused(this.historyRefusal);
    const { quality, mob, kind, before, search } = params;
    const item = (row: Record<string, unknown>) => row.item as Record<string, unknown>;
    const found = this.history
      .filter(
        (row) =>
          (quality === undefined || item(row).quality === quality) &&
          (mob === undefined || row.mob === mob) &&
          (kind === undefined || row.kind === kind) &&
          (before === undefined || (row.id as number) < (before as number)) &&
          (search === undefined || JSON.stringify(row).toLowerCase().includes(String(search).toLowerCase())),
      )
      .reverse();
    const rows = found.slice(0, 10);
    const more = found.length > 10;
    return events([
      'Builder.Forge.History',
      { rows, legacy: this.legacy, more, ...(more && { nextBefore: rows.at(-1)?.id }) },
    ]);
  }

  /** A connected session of the implementor Vorhal, over telnet or the engine interface. */
  session(target: 'telnet' | 'direct' = 'telnet', id = 's1'): ScriptedSession {
    const session = new ScriptedSession(id, target, (method, params) =>
      Promise.resolve(this.request(method, params)),
    );
    const send = session.gmcp.bind(session);
    session.gmcp = (pkg, data) => {
      send(pkg, data);
      queueMicrotask(() => session.answer(this.answer(pkg, (data ?? {}) as Params)));
    };
    return session;
  }
}

/** Lets every answer of the test game and the renders that follow it run out. */
export async function settled(): Promise<void> {
  await act(async () => {
    for (let i = 0; i < 40; i++) await settle();
  });
}
