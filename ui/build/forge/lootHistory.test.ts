// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { ScriptedSession } from '../../testing/builderTesting';
import {
  appliedLootFilter,
  emptyLootFilter,
  HISTORY_DENIED,
  HISTORY_NEEDS_IMPLEMENTOR,
  HISTORY_NOT_PROVIDED,
  lootAffectsLine,
  lootBaseLine,
  lootDeliveryLine,
  lootHistoryParams,
  lootHistoryRequest,
  lootItemHeading,
  lootQualityLine,
  lootResultsLine,
  lootSourceLines,
  lootStatName,
  newestLootFilter,
  olderLootFilter,
  showsLegacy,
  type LootHistoryFilter,
  type LootHistoryReply,
  type LootItem,
} from './lootHistory';

const events = (...list: [string, unknown][]) => ({
  events: list.map(([pkg, data]) => ({ package: pkg, data })),
});

const drop = {
  id: 7,
  at: 1_700_000_000,
  recipient: 'Mirelle',
  kind: 'forged',
  delivery: 'corpse',
  item: {
    name: 'an ember blade',
    vnum: 41001,
    quality: 4,
    minLevel: 30,
    type: 5,
    values: [0, 3, 8, 0, 0],
    affects: [
      { location: 19, modifier: 3 },
      { location: 1, modifier: 0 },
      { location: 2, modifier: -1 },
    ],
  },
  mob: 3010,
  mobName: 'the smith',
  zone: 30,
  zoneName: 'Midgaard',
  room: 3001,
  roomName: 'The Temple',
};

function implementor(reply: unknown) {
  return new ScriptedSession('s1', 'direct', () => Promise.resolve(reply));
}

describe('lootHistoryRequest', () => {
  it('sends the filter and reads the page', async () => {
    const session = implementor(
      events([
        'Builder.Forge.History',
        { rows: [drop], legacy: [], more: true, nextBefore: 6, lastError: 'disk full' },
      ]),
    );
    const reply = await lootHistoryRequest(session, { search: 'ember', kind: 'forged', quality: 4, mob: 0 });
    expect(session.requests).toEqual([
      { pkg: 'Builder.Forge.History', data: { search: 'ember', kind: 'forged', quality: 4, mob: 0 } },
    ]);
    expect(reply).toEqual({ rows: [drop], legacy: [], more: true, nextBefore: 6, lastError: 'disk full' });
  });

  it.each<[string, (session: ScriptedSession) => void, unknown, string]>([
    [
      'a builder below implementor',
      (s) => s.update({ status: { level: 39 } }),
      events(),
      HISTORY_NEEDS_IMPLEMENTOR,
    ],
    ['a closed session', (s) => s.update({ state: 'closed' }), events(), HISTORY_NEEDS_IMPLEMENTOR],
    [
      'a refusal with a reason',
      () => undefined,
      events(['Builder.Result', { ok: false, message: 'Busy.' }]),
      'Busy.',
    ],
    ['a refusal without one', () => undefined, events(['Builder.Result', { ok: false }]), HISTORY_DENIED],
    ['no history package', () => undefined, events(['Builder.Result', { ok: true }]), HISTORY_NOT_PROVIDED],
    [
      'no legacy list',
      () => undefined,
      events(['Builder.Forge.History', { rows: [] }]),
      HISTORY_NOT_PROVIDED,
    ],
    [
      'rows that are no list',
      () => undefined,
      events(['Builder.Forge.History', { rows: {}, legacy: [] }]),
      HISTORY_NOT_PROVIDED,
    ],
  ])('refuses %s', async (_name, change, reply, message) => {
    const session = implementor(reply);
    change(session);
    await expect(lootHistoryRequest(session, emptyLootFilter)).rejects.toThrow(message);
  });

  it('refuses a telnet session without asking', async () => {
    const session = new ScriptedSession('s1', 'telnet');
    await expect(lootHistoryRequest(session, emptyLootFilter)).rejects.toThrow(HISTORY_NEEDS_IMPLEMENTOR);
    expect(session.sent).toEqual([]);
  });

  it('fills what a row lacks instead of failing', async () => {
    const reply = await lootHistoryRequest(
      implementor(events(['Builder.Forge.History', { rows: [{ id: 1 }], legacy: [{ actor: 'Vorhal' }] }])),
      emptyLootFilter,
    );
    expect(reply.rows[0]?.item).toEqual({ name: '', vnum: 0, quality: 0, type: 0, values: [], affects: [] });
    expect(reply.legacy[0]).toEqual({ id: 0, at: 0, actor: 'Vorhal', room: 0, message: '' });
    expect(reply.more).toBe(false);
  });
});

describe('the filter', () => {
  it.each<[string, LootHistoryFilter, Record<string, unknown>]>([
    ['everything empty', emptyLootFilter, {}],
    ['a long search cut to 80', { search: 'x'.repeat(90), kind: '' }, { search: 'x'.repeat(80) }],
    [
      'numbers as numbers',
      { search: '', kind: 'mythic', item: 41000, before: 12 },
      { kind: 'mythic', item: 41000, before: 12 },
    ],
  ])('sends %s', (_name, filter, params) => {
    expect(lootHistoryParams(filter)).toEqual(params);
  });

  it.each([
    ['all set', { quality: '6', mob: '3010', item: '0' }, { quality: 6, mob: 3010, item: 0 }],
    ['none set', { quality: '', mob: '', item: '' }, {}],
    ['out of range or not numbers', { quality: '7', mob: '10000000', item: '4.5' }, {}],
    ['quality none', { quality: '0', mob: '-1', item: 'abc' }, {}],
  ])('applies the form with %s', (_name, fields, set) => {
    expect(appliedLootFilter({ search: 'blade', kind: 'forged', ...fields })).toEqual({
      search: 'blade',
      kind: 'forged',
      ...set,
    });
  });

  it('pages back with the same filter and comes back to the newest page', () => {
    const reply: LootHistoryReply = {
      rows: [],
      legacy: [{ id: 1, at: 0, actor: '', room: 0, message: '' }],
      more: true,
      nextBefore: 40,
    };
    const filter: LootHistoryFilter = { search: 'blade', kind: 'forged', quality: 3 };
    const older = olderLootFilter(filter, reply);
    expect(older).toEqual({ ...filter, before: 40 });
    expect(showsLegacy(filter, reply)).toBe(true);
    expect(showsLegacy(older, reply)).toBe(false);
    expect(newestLootFilter(older)).toEqual(filter);
    expect(showsLegacy(filter, { ...reply, legacy: [] })).toBe(false);
  });
});

describe('the row texts', () => {
  const item = drop.item as LootItem;

  it('reads an item: name and number, quality and level, signed stats, weapon dice', () => {
    expect(lootItemHeading(item)).toBe('an ember blade #41001');
    expect(lootDeliveryLine({ ...drop, item })).toBe('forged · corpse');
    expect(lootQualityLine(item)).toBe('Superior · ML 30');
    expect(lootAffectsLine(item)).toBe('+3 Damroll, -1 DEX');
    expect(lootBaseLine(item)).toBe('Weapon dice: 3d8');
  });

  it.each<[string, Partial<LootItem>, string, string, string | undefined]>([
    [
      'an unknown quality and no level',
      { quality: 9, minLevel: undefined },
      '9 · ML —',
      '+3 Damroll, -1 DEX',
      'Weapon dice: 3d8',
    ],
    [
      'no stats on armor',
      { quality: 0, type: 9, values: [7], affects: [{ location: 13, modifier: 0 }] },
      'None · ML 30',
      'No stat applies',
      'Base armor: 7',
    ],
    [
      'an unknown stat on a ring',
      { quality: 6, type: 11, affects: [{ location: 44, modifier: 2 }] },
      'Perfect · ML 30',
      '+2 stat 44',
      undefined,
    ],
  ])('reads %s', (_name, change, quality, stats, base) => {
    const changed = { ...item, ...change };
    expect([lootQualityLine(changed), lootAffectsLine(changed), lootBaseLine(changed)]).toEqual([
      quality,
      stats,
      base,
    ]);
  });

  it('names the stats by number', () => {
    expect([0, 13, 20, 29, 30].map(lootStatName)).toEqual([
      'None',
      'HP',
      'Save paralysis',
      'Move regen',
      'stat 30',
    ]);
  });

  it('names the source and counts the page', () => {
    expect(lootSourceLines({ ...drop, item })).toEqual([
      'the smith #3010',
      'Midgaard #30',
      'The Temple #3001',
    ]);
    const page: LootHistoryReply = { rows: [{ ...drop, item }], legacy: [], more: false };
    expect(lootResultsLine(page)).toBe('1 drops shown, newest first.');
    expect(lootResultsLine({ ...page, lastError: 'disk full' })).toBe(
      '1 drops shown, newest first. Recording warning: disk full',
    );
  });
});
