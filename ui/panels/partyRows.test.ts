// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { CastingSession } from '../character/buffCasting';
import { buffChips, partyRows, type PartyRow } from './partyRows';
import { idleSessionData, type GameRecord } from '../session/sessionData';

const own = (id: string, name: string, hp: number, group: GameRecord | null = null): CastingSession => ({
  id,
  data: {
    ...idleSessionData,
    state: 'connected',
    status: { name, class: 'Cleric', level: 12 },
    vitals: { hp, maxhp: 100, mana: 40, maxmana: 80 },
    affects: [
      { name: 'bless', hours: 1 },
      { name: 'armor', hours: 4 },
    ],
    group,
  },
});

const member = (name: string, more: GameRecord = {}): GameRecord => ({
  name,
  class: 'Warrior',
  level: 9,
  hp: 50,
  maxhp: 60,
  here: true,
  affects: ['sanctuary'],
  ...more,
});

const group: GameRecord = {
  leader: 'Borin',
  tank: 'borin',
  members: [
    member('Borin', { leader: true }),
    member('Mirelle'),
    member('wolf', { npc: true, pet: true }),
    member('squire', { npc: true, pet: false }),
    member('Pell', { here: false }),
  ],
};

const names = (rows: ReturnType<typeof partyRows>) => rows.map((row) => row.name);

describe('party rows', () => {
  it.each([
    ['players only by default', false, false, ['Borin', 'Mirelle', 'Pell']],
    ['pets when asked', false, true, ['Borin', 'Mirelle', 'wolf', 'Pell']],
    ['companions when asked', true, false, ['Borin', 'Mirelle', 'squire', 'Pell']],
  ])('show %s', (_case, companions, pets, expected) => {
    expect(names(partyRows([own('m', 'Mirelle', 70, group)], 'm', companions, pets))).toEqual(expected);
  });

  it('gives an own character its live values and marks the tank, the leader and who is away', () => {
    const rows = partyRows([own('m', 'Mirelle', 70, group)], 'm', false, false);
    expect(rows[0]).toMatchObject({
      name: 'Borin',
      tank: true,
      leader: true,
      hp: 50,
      affects: ['sanctuary'],
    });
    expect(rows[1]).toMatchObject({
      name: 'Mirelle',
      sessionId: 'm',
      className: 'Cleric',
      hp: 70,
      affects: ['bless', 'armor'],
      expiring: ['bless'],
    });
    expect(rows[2]).toMatchObject({ name: 'Pell', present: false, tank: false });
  });

  it("reads the master's group, else the first reported one", () => {
    const other: GameRecord = { members: [member('Zed')] };
    const sessions = [own('a', 'Aelis', 10), own('b', 'Bryn', 20, other), own('m', 'Mirelle', 70, group)];
    expect(names(partyRows(sessions, 'm', false, false))).toEqual(['Borin', 'Mirelle', 'Pell']);
    expect(names(partyRows(sessions, 'a', false, false))).toEqual(['Zed']);
    expect(names(partyRows(sessions, 'gone', false, false))).toEqual(['Zed']);
  });

  it('without a group shows each logged-in character with vitals', () => {
    const waiting = { ...own('w', 'Wren', 5), data: { ...own('w', 'Wren', 5).data, status: null } };
    const rows = partyRows(
      [own('a', 'Aelis', 10), waiting, own('b', 'Bryn', 20, { members: [] })],
      'a',
      false,
      false,
    );
    expect(rows.map((row) => [row.name, row.hp, row.sessionId, row.present])).toEqual([
      ['Aelis', 10, 'a', true],
      ['Bryn', 20, 'b', true],
    ]);
  });
});

describe('buff chips', () => {
  const now = 1_000_000;
  const row = (more: Partial<PartyRow>): PartyRow => ({
    name: 'Borin',
    className: 'Warrior',
    level: 10,
    hp: 1,
    maxhp: 1,
    mana: 0,
    maxmana: 0,
    present: true,
    leader: false,
    tank: false,
    npc: false,
    pet: false,
    affects: [],
    timers: [],
    expiring: [],
    stance: '',
    songs: [],
    ...more,
  });
  const watched = { everyone: ['bless', 'battle shout'], tank: ['sanctuary', 'armor'] };
  const chips = (more: Partial<PartyRow>, show: 'all' | 'missing' = 'all') =>
    buffChips(row(more), watched, show, now).map((chip) =>
      [chip.buff, chip.on ? 'on' : 'off', chip.soon ? 'soon' : '', chip.label].join(' ').trim(),
    );

  it.each<[string, Partial<PartyRow>, 'all' | 'missing', string[]]>([
    [
      'watched buffs, then other affects',
      { affects: ['Bless', 'fly'] },
      'all',
      ['bless on', 'battle shout off', 'fly on'],
    ],
    [
      'the tank list first for the tank, one chip per family',
      { tank: true, affects: ['stone body'] },
      'all',
      ['sanctuary on', 'armor off', 'bless off', 'battle shout off'],
    ],
    ['no battle shout for a defensive warrior', { stance: 'Defensive' }, 'all', ['bless off']],
    [
      'with missing, a sanctuary kind with 45 s left stays, marked soon',
      {
        tank: true,
        affects: ['stillwater veil', 'armor', 'fly'],
        timers: [
          { name: 'stillwater veil', hours: 1, seconds: 45, expiresAtMs: now + 45_000 },
          { name: 'armor', hours: 5, seconds: 300, expiresAtMs: now + 300_000 },
        ],
      },
      'missing',
      ['sanctuary on soon 45s', 'bless off', 'battle shout off'],
    ],
    [
      'without timers, expiring names make a chip soon',
      { affects: ['bless'], expiring: ['bless'] },
      'missing',
      ['bless on soon', 'battle shout off'],
    ],
    [
      'a member of level 31 shows every affect it has',
      { level: 31, affects: ['fly', 'bless'] },
      'missing',
      ['fly on', 'bless on'],
    ],
  ])('%s', (_case, more, show, expected) => {
    expect(chips(more, show)).toEqual(expected);
  });
});
