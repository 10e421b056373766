import { describe, expect, it } from 'vitest';
import type { CastingSession } from './buffCasting';
import { partyRows } from './partyRows';
import { idleSessionData, type GameRecord } from './sessionData';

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
