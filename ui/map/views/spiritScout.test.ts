// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { RoomScout } from '../../session/sessionData';
import { scoutingEnabled, scoutStatus, shownScan } from './spiritScout';

const scan = (patch: Partial<RoomScout> = {}): RoomScout => ({
  origin: 10,
  active: true,
  receivedAt: 1_000_000,
  rooms: [
    { num: 11, aggressive: 1.7, passive: 2 },
    { num: 11, aggressive: 1, passive: -3 },
    { num: -4, aggressive: 9, passive: 9 },
    { num: 12, aggressive: 0, passive: 0 },
  ],
  source: 'Bramble',
  ...patch,
});

describe('scoutingEnabled', () => {
  it.each([
    ['an active scan', { state: 'connected', status: null, scout: scan() }, true],
    [
      'a druid with a monk companion',
      { state: 'connected', status: { class: 'DRUID', monk: { companion: 'owl' } } },
      true,
    ],
    ['a druid without one', { state: 'connected', status: { class: 'druid' } }, false],
    ['a disconnected session', { state: 'closed', status: null, scout: scan() }, false],
  ] as const)('%s: %s', (_, data, enabled) => expect(scoutingEnabled(data)).toBe(enabled));
});

describe('shownScan', () => {
  it('sums the counts per room, truncated to whole numbers of at least 0, and drops bad room numbers', () => {
    const shown = shownScan(scan(), true, 10, 1_000_000 + 7_000);
    expect(shown?.source).toBe('Bramble');
    expect([...(shown?.counts ?? [])]).toEqual([
      [11, { aggressive: 2, passive: 2 }],
      [12, { aggressive: 0, passive: 0 }],
    ]);
  });

  it.each([
    ['older than 7,000 ms', scan(), 10, 1_000_000 + 7_001],
    ['from the future', scan(), 10, 999_999],
    ['made in another room', scan(), 11, 1_000_000],
    ['not active', scan({ active: false }), 10, 1_000_000],
  ])('is not shown when %s', (_, scout, here, now) => expect(shownScan(scout, true, here, now)).toBeNull());

  it('is not shown while scouting is off', () => expect(shownScan(scan(), false, 10, 1_000_000)).toBeNull());
});

describe('scoutStatus', () => {
  it.each([
    [null, 'Spirit scouting · scan unknown'],
    [scan({ rooms: [] }), 'Spirit scouting · no open rooms'],
    [scan({ rooms: [{ num: 12, aggressive: 0, passive: 0 }] }), 'Spirit scouting · no NPCs observed'],
    [scan(), 'Spirit scouting'],
  ])('%#: %s', (scout, text) =>
    expect(scoutStatus(scout && shownScan(scout, true, 10, 1_000_000))).toBe(text),
  );
});
