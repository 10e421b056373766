// @vitest-environment node
import { describe, expect, it, onTestFinished, vi } from 'vitest';
import { CombatMeters, combatEvent, meterNumber, type MeterMeasure } from './combatMeters';
import type { ProgressEvent } from '../session/gameSessionGmcp';
import { GoldTracker, type GoldSource } from './goldTracker';
import { idleSessionData } from '../session/sessionData';
import { Listeners } from '../common/listeners';

type Hit = [session: string, at: number, event: Record<string, unknown>];

const hit = (source: string, target: string, amount: number, more: Record<string, unknown> = {}) => ({
  kind: 'damage',
  amount,
  source,
  target,
  ability: 'hit',
  source_npc: false,
  target_npc: true,
  killed: false,
  ...more,
});

function fed(hits: readonly Hit[]): CombatMeters {
  const meters = new CombatMeters();
  for (const [session, at, data] of hits) {
    const event = combatEvent(data);
    if (event !== undefined) meters.record(session, event, at);
  }
  return meters;
}

const totals = (
  meters: CombatMeters,
  measure: MeterMeasure,
  now: number,
  fight: 'current' | 'session' = 'session',
) => Object.fromEntries(meters.rows(measure, fight, now).rows.map((row) => [row.name, row.total]));

describe('summing combat events', () => {
  it.each<[string, Hit[], MeterMeasure, Record<string, number>]>([
    [
      'two characters each count their own damage',
      [
        ['a', 0, hit('Aldric', 'orc', 10)],
        ['a', 100, hit('Mirelle', 'orc', 4)],
        ['a', 200, hit('Aldric', 'orc', 7)],
      ],
      'damage',
      { Aldric: 17, Mirelle: 4 },
    ],
    [
      'a hit reported by two characters within 400 ms counts once',
      [
        ['a', 0, hit('Aldric', 'orc', 10)],
        ['b', 399, hit('Aldric', 'orc', 10)],
      ],
      'damage',
      { Aldric: 10 },
    ],
    [
      'by two characters 400 ms apart, twice',
      [
        ['a', 0, hit('Aldric', 'orc', 10)],
        ['b', 400, hit('Aldric', 'orc', 10)],
      ],
      'damage',
      { Aldric: 20 },
    ],
    [
      "another character's report that reached the page first but was counted second, once",
      [
        ['a', 300, hit('Aldric', 'orc', 10)],
        ['b', 0, hit('Aldric', 'orc', 10)],
      ],
      'damage',
      { Aldric: 10 },
    ],
    [
      "another character's that reached the page 400 ms before the one counted, twice",
      [
        ['a', 400, hit('Aldric', 'orc', 10)],
        ['b', 0, hit('Aldric', 'orc', 10)],
      ],
      'damage',
      { Aldric: 20 },
    ],
    [
      'by the same character twice, twice',
      [
        ['a', 0, hit('Aldric', 'orc', 10)],
        ['a', 10, hit('Aldric', 'orc', 10)],
      ],
      'damage',
      { Aldric: 20 },
    ],
    [
      'a mob hitting a player is taken, not dealt',
      [['a', 0, hit('orc', 'Aldric', 6, { source_npc: true, target_npc: false })]],
      'damage',
      {},
    ],
    [
      'what a player takes',
      [['a', 0, hit('orc', 'Aldric', 6, { source_npc: true, target_npc: false })]],
      'taken',
      { Aldric: 6 },
    ],
    [
      'a pet counts for its owner',
      [['a', 0, hit('wolf', 'orc', 9, { source_npc: true, owner: 'Sefa' })]],
      'damage',
      { Sefa: 9 },
    ],
    [
      'heals count for the healer',
      [['a', 0, { ...hit('Mirelle', 'Aldric', 30), kind: 'heal', target_npc: false }]],
      'healing',
      { Mirelle: 30 },
    ],
    [
      'malformed events count nothing',
      [
        ['a', 0, { kind: 'damage', amount: 'lots', source: 'x', target: 'y' }],
        ['a', 0, { ...hit('x', 'y', 5), kind: 'miss' }],
      ],
      'damage',
      {},
    ],
  ])('%s', (_case, hits, measure, expected) => {
    expect(totals(fed(hits), measure, 1000)).toEqual(expected);
  });

  it('keeps hits, the biggest, pets, losses and abilities largest first', () => {
    const meters = fed([
      ['a', 0, hit('Sefa', 'orc', 12, { ability: 'magic missile' })],
      ['a', 10, hit('wolf', 'orc', 30, { source_npc: true, owner: 'Sefa', ability: 'bite' })],
      ['a', 20, hit('Sefa', 'orc', -5, { ability: 'drain' })],
      ['a', 30, hit('Sefa', 'orc', 8, { ability: 'magic missile' })],
    ]);
    const [row] = meters.rows('damage', 'session', 30).rows;
    expect(row).toMatchObject({ name: 'Sefa', total: 50, hits: 3, biggest: 30, pets: 30, losses: 5 });
    expect(row.abilities).toEqual([
      { name: 'bite', total: 30, hits: 1 },
      { name: 'magic missile', total: 20, hits: 2 },
    ]);
  });

  it('names what a player took by who dealt it and how', () => {
    const meters = fed([
      ['a', 0, hit('orc', 'Aldric', 6, { source_npc: true, target_npc: false, ability: 'claw' })],
    ]);
    expect(meters.rows('taken', 'session', 0).rows[0].abilities).toEqual([
      { name: 'orc: claw', total: 6, hits: 1 },
    ]);
  });

  it('rates over at least two seconds, largest first', () => {
    const meters = fed([
      ['a', 0, hit('Aldric', 'orc', 10)],
      ['a', 500, hit('Mirelle', 'orc', 30)],
      ['a', 4000, hit('Aldric', 'orc', 10)],
    ]);
    const reading = meters.rows('damage', 'current', 4000);
    expect(reading.rows.map((row) => [row.name, row.rate])).toEqual([
      ['Mirelle', 7.5],
      ['Aldric', 5],
    ]);
    expect(fed([['a', 0, hit('Aldric', 'orc', 10)]]).rows('damage', 'current', 0).rows[0].rate).toBe(5);
  });

  it('counts kills of non-players', () => {
    const meters = fed([
      ['a', 0, hit('Aldric', 'orc', 10, { killed: true })],
      ['a', 10, hit('orc', 'Sefa', 5, { killed: true, source_npc: true, target_npc: false })],
    ]);
    expect(meters.rows('damage', 'current', 10).kills).toBe(1);
  });
});

describe('fights', () => {
  const event = (source: string, amount: number) => {
    const checked = combatEvent(hit(source, 'orc', amount));
    if (checked === undefined) throw new Error('The test event did not pass the check.');
    return checked;
  };

  it('moves a fight to the last fight as soon as every character stops fighting', () => {
    const meters = new CombatMeters();
    meters.setCombatState('a', true);
    meters.setCombatState('b', true);
    meters.record('a', event('Aldric', 10), 0);
    meters.setCombatState('a', false);
    expect(meters.rows('damage', 'last', 100).rows).toEqual([]);
    meters.setCombatState('b', false);
    expect(totals(meters, 'damage', 100, 'current')).toEqual({ Aldric: 10 });
    expect(meters.rows('damage', 'last', 100).rows.map((row) => row.total)).toEqual([10]);
  });

  it('starts a new fight with events 10 s after the last one', () => {
    const meters = new CombatMeters();
    meters.record('a', event('Aldric', 10), 0);
    expect(meters.rows('damage', 'current', 9000).live).toBe(true);
    meters.record('a', event('Aldric', 4), 10_000);
    expect(totals(meters, 'damage', 10_000, 'current')).toEqual({ Aldric: 4 });
    expect(meters.rows('damage', 'last', 10_000).rows[0].total).toBe(10);
    expect(totals(meters, 'damage', 10_000, 'session')).toEqual({ Aldric: 14 });
  });

  it('keeps a fight going past 9 s while someone is still fighting', () => {
    const meters = new CombatMeters();
    meters.setCombatState('a', true);
    meters.record('a', event('Aldric', 10), 0);
    meters.record('a', event('Aldric', 4), 20_000);
    expect(totals(meters, 'damage', 20_000, 'current')).toEqual({ Aldric: 14 });
  });

  it('counts events of a character that says it is not fighting in the session only', () => {
    const meters = new CombatMeters();
    meters.setCombatState('a', false);
    meters.record('a', event('Aldric', 10), 0);
    expect(meters.rows('damage', 'current', 0).rows).toEqual([]);
    expect(totals(meters, 'damage', 0)).toEqual({ Aldric: 10 });
  });

  it("dates each character's report by when it reached the page, however late its turn came", () => {
    vi.useFakeTimers({ now: 0 });
    onTestFinished(() => void vi.useRealTimers());
    const meters = new CombatMeters();
    const reports = ['a', 'b'].map((id) => {
      const combat = new Listeners<[data: unknown, receivedAt: number]>();
      meters.attach({
        id,
        data: idleSessionData,
        onData: () => () => undefined,
        onCombat: (listener) => combat.add(listener),
        onProgress: () => () => undefined,
      });
      return combat;
    });
    reports[0].emit(hit('Aldric', 'orc', 10), 0);
    // The page was busy for a second before the other character's copy had its turn.
    vi.setSystemTime(1000);
    reports[1].emit(hit('Aldric', 'orc', 10), 10);
    expect(totals(meters, 'damage', 1000)).toEqual({ Aldric: 10 });
  });

  it('forgets everything on reset and tells listeners of each change', () => {
    const meters = new CombatMeters();
    let changes = 0;
    const stop = meters.onChange(() => (changes += 1));
    meters.record('a', event('Aldric', 10), 0);
    meters.endFight();
    meters.reset();
    stop();
    meters.record('a', event('Aldric', 1), 1);
    expect(changes).toBe(2);
    expect(meters.rows('damage', 'last', 1).rows).toEqual([]);
    expect(totals(meters, 'damage', 1)).toEqual({ Aldric: 1 });
  });
});

describe('experience', () => {
  const xp = (amount: number): ProgressEvent => ({ kind: 'experience', amount, source: 'an orc' });

  it('over 30 s is rated per hour over at least a minute', () => {
    const meters = new CombatMeters();
    meters.setCombatState('a', true);
    meters.recordProgress('Aldric', xp(100), 0, 'a');
    meters.recordProgress('Aldric', xp(50), 30_000, 'a');
    meters.recordProgress('Aldric', { kind: 'gold', amount: 9, source: 'x' }, 30_000, 'a');
    meters.recordProgress('Aldric', xp(0), 30_000, 'a');
    const [row] = meters.rows('experience', 'current', 30_000).rows;
    expect([row.total, row.hits, row.rate]).toEqual([150, 2, 9000]);
  });

  it('rates the session up to now', () => {
    const meters = new CombatMeters();
    meters.recordProgress('Aldric', xp(600), 0, 'a');
    expect(meters.rows('experience', 'session', 2 * 3_600_000).rows[0].rate).toBe(300);
  });

  it('keeps a loss apart from the total', () => {
    const meters = new CombatMeters();
    meters.recordProgress('Aldric', xp(-40), 0, 'a');
    expect(meters.rows('experience', 'session', 0).rows[0]).toMatchObject({ total: 0, losses: 40 });
  });
});

describe('meter figures', () => {
  it.each([
    [12_345, '12.3k'],
    [9_999, '9999'],
    [10_000, '10.0k'],
    [42.6, '43'],
  ])('%d reads %s', (value, text) => expect(meterNumber(value)).toBe(text));
});

describe('gold per account', () => {
  function source(account: string | undefined) {
    let emit: (event: ProgressEvent) => void = () => undefined;
    const session: GoldSource = {
      data: { ...idleSessionData, status: account === undefined ? { name: 'X' } : { name: 'X', account } },
      onProgress: (listener) => {
        emit = listener;
        return () => (emit = () => undefined);
      },
    };
    return { session, emit: (event: ProgressEvent) => emit(event) };
  }
  const gold = (amount: number): ProgressEvent => ({ kind: 'gold', amount, source: 'an orc' });

  it('adds gold gains of every character of an account, and nothing else', () => {
    const tracker = new GoldTracker(0);
    const a = source('acct');
    const b = source('acct');
    const lone = source(undefined);
    let told = 0;
    tracker.onChange(() => (told += 1));
    const stop = tracker.attach(a.session);
    tracker.attach(b.session);
    tracker.attach(lone.session);
    a.emit(gold(12));
    b.emit(gold(30));
    a.emit(gold(0));
    a.emit(gold(-5));
    a.emit({ kind: 'experience', amount: 99, source: '' });
    lone.emit(gold(7));
    stop();
    a.emit(gold(100));
    expect(tracker.total('acct')).toBe(42);
    expect(told).toBe(2);
  });

  it.each([
    ['after two hours', 120, 2 * 3_600_000, 60],
    ['within the first minute, over one minute', 10, 20_000, 600],
    ['half an hour, rounded', 25, 1_800_000 * 1.5, 33],
  ])('gives the rate %s', (_case, amount, now, rate) => {
    const tracker = new GoldTracker(0);
    const a = source('acct');
    tracker.attach(a.session);
    a.emit(gold(amount));
    expect(tracker.perHour('acct', now)).toBe(rate);
  });
});
