// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { applyNames } from './builder-catalogue';
import { applyMythicLine, defaultMythicProfile, mythicProfileProblem } from './mythic';
import type { ItemDef, MythicGradeDef } from './world-types';

const crown = (applies: ItemDef['applies'], type = 'ARMOR'): ItemDef => ({
  vnum: 1,
  name: 'a test crown',
  keywords: 'crown',
  ground: 'A crown lies here.',
  type,
  wear: ['TAKE', 'HEAD'],
  level: 1,
  values: [4, 0, 0, 0],
  applies,
  weight: 1,
  cost: 1,
});

const id = (name: string) => applyNames.indexOf(name);
const core = (item: ItemDef, quality: number, slot: number) =>
  defaultMythicProfile(item).grades[quality]?.stats[slot];

describe('the default profile', () => {
  it.each([
    ['STR +3 at Poor', [{ stat: 'STR', by: 3 }], 0, 0, [id('STR'), 2, 2, 1000]],
    ['STR +3 at Perfect', [{ stat: 'STR', by: 3 }], 5, 0, [id('STR'), 4, 4, 1000]],
    ['HITROLL +8 at Poor', [{ stat: 'HITROLL', by: 8 }], 0, 0, [id('HITROLL'), 4, 5, 1000]],
    ['HITROLL +8 at Common, capped at 5', [{ stat: 'HITROLL', by: 8 }], 1, 0, [id('HITROLL'), 5, 5, 1000]],
    ['a negative apply, kept', [{ stat: 'AC', by: -7 }], 3, 0, [id('AC'), -7, -7, 1000]],
    ['an apply of 100, clamped at 127', [{ stat: 'CON', by: 100 }], 5, 0, [id('CON'), 120, 127, 1000]],
    ['an apply the game does not know', [{ stat: 'LUCK', by: 2 }], 2, 0, [0, 0, 0, 0]],
  ])('rolls %s', (_what, applies, quality, slot, expected) => {
    expect(core(crown(applies), quality, slot)).toEqual(expected);
  });

  it('is a profile the game itself accepts, with its pool and chances by quality', () => {
    const profile = defaultMythicProfile(
      crown([
        { stat: 'STR', by: 100 },
        { stat: 'INT', by: 1 },
      ]),
    );
    expect(mythicProfileProblem(profile)).toBeNull();
    expect(profile.weights).toEqual([0, 0, 0, 0, 0, 0]);
    const [poor, , , superior, , perfect] = profile.grades as MythicGradeDef[];
    expect(poor?.bonus.slice(0, 5)).toEqual([
      [0, 0, 0, 0],
      [id('WIS'), 1, 1, 1],
      [id('CON'), 1, 1, 1],
      [id('HIT'), 5, 5, 1],
      [id('MANA'), 5, 5, 1],
    ]);
    expect(superior).toMatchObject({ bonusChance: 250, more: [100, 0], armor: [4, 4] });
    expect(perfect).toMatchObject({ bonusChance: 1000, more: [1000, 0] });
    const weapon = defaultMythicProfile(crown([{ stat: 'HIT', by: 5 }], 'WEAPON'));
    expect(weapon.grades[0]?.bonus.slice(0, 5).map(([stat]) => applyNames[stat])).toEqual([
      'STR',
      'DEX',
      'CON',
      'NONE',
      'MANA',
    ]);
  });
});

describe('the mythic lines of an item save', () => {
  const eligible = () => crown([{ stat: 'STR', by: 3 }]);
  const grade = (q: number, bonusChance: number) =>
    `grade ${q} ${bonusChance} 0 0 0 0 2 6 ${[id('DEX'), 1, 2, 500].join(' ')} ${'0 '.repeat(12)}${'0 '.repeat(32)}`.trim();
  const branch = { third: [id('WIS'), 1, 2, 10], fourth: [[id('CON'), 1, 1, 5]] };
  const linked = (extra: object = {}) => ({
    mode: 'linked',
    bonusChance: 300,
    dice: [0, 0, 0, 0],
    armor: [4, 4],
    stats: [
      [id('STR'), 3, 4, 1000],
      [0, 0, 0, 0],
      [0, 0, 0, 0],
      [0, 0, 0, 0],
    ],
    bonus: Array.from({ length: 8 }, () => [0, 0, 0, 0]),
    more: [500, 0],
    linkedBranches: [branch],
    ...extra,
  });

  it.each([
    ['on', (item: ItemDef) => expect(item.mythicProfile?.grades).toHaveLength(6)],
    [
      'weights 400000 300000 200000 90000 9000 1000',
      (item: ItemDef) => expect(item.mythicProfile?.weights[0]).toBe(400000),
    ],
    [
      'metadata spring-2 12',
      (item: ItemDef) => expect(item.mythicProfile).toMatchObject({ revision: 'spring-2', minLevel: 12 }),
    ],
    [
      grade(2, 150),
      (item: ItemDef) =>
        expect(item.mythicProfile?.grades[1]).toMatchObject({
          bonusChance: 150,
          armor: [2, 6],
          stats: [
            [id('DEX'), 1, 2, 500],
            [0, 0, 0, 0],
            [0, 0, 0, 0],
            [0, 0, 0, 0],
          ],
        }),
    ],
    [
      'morechance 3 400 200',
      (item: ItemDef) => expect(item.mythicProfile?.grades[2]?.more).toEqual([400, 200]),
    ],
    [
      `linkedgrade 4 ${JSON.stringify(linked())}`,
      (item: ItemDef) => expect(item.mythicProfile?.grades[3]?.linkedBranches).toEqual([branch]),
    ],
    ['off', (item: ItemDef) => expect(item.mythicProfile).toBeNull()],
  ])('applies "%s"', (line, check) => {
    const item = eligible();
    expect(applyMythicLine(item, 'on')).toBeUndefined();
    expect(applyMythicLine(item, line)).toBeUndefined();
    check(item);
  });

  it.each([
    ['weights 500000 500000 1 0 0 0', 'The six quality weights must add up to 1,000,000, or all be 0.'],
    ['metadata -bad 12', 'Choose a valid Mythic revision and minimum level (0–39).'],
    ['metadata spring 40', 'Choose a valid Mythic revision and minimum level (0–39).'],
    [grade(7, 0), 'A Mythic roll needs its quality and 56 numbers.'],
    [grade(2, 1001), 'Common bonus chance must be 0–100%.'],
    ['morechance 2 1200 0', 'Common 2nd and 3rd additional stat chances must be 0–100%.'],
    [
      `linkedgrade 4 ${JSON.stringify(linked({ linkedBranches: [{ ...branch, third: [id('STR'), 1, 1, 1] }] }))}`,
      'Superior has an invalid or duplicate third-stat branch.',
    ],
    [
      `linkedgrade 4 ${JSON.stringify(linked({ linkedBranches: [{ ...branch, fourth: [[id('WIS'), 1, 1, 1]] }] }))}`,
      'Superior has an invalid or duplicate fourth-stat option.',
    ],
    ['sparkle 1', 'The game has no Mythic setting called "sparkle".'],
  ])('refuses "%s" and keeps the profile as it was', (line, message) => {
    const item = eligible();
    applyMythicLine(item, 'on');
    const before = structuredClone(item.mythicProfile);
    expect(applyMythicLine(item, line)).toBe(message);
    expect(item.mythicProfile).toEqual(before);
  });

  it('stores several paired grades at once only while each still holds what the builder expected to replace', () => {
    const item = eligible();
    const batch = (expected: unknown) =>
      `linkedgrades ${JSON.stringify([
        { quality: 4, expected, grade: linked() },
        { quality: 5, expected: null, grade: linked() },
      ])}`;
    expect(applyMythicLine(item, batch(null))).toBeUndefined();
    expect(item.mythicProfile?.grades[3]?.linkedBranches).toEqual([branch]);
    expect(item.mythicProfile?.grades[4]?.linkedBranches).toEqual([branch]);
    const stale = defaultMythicProfile(item).grades[3];
    expect(applyMythicLine(item, batch(stale))).toBe(
      'Superior changed after this draft was opened; nothing was saved.',
    );
    const torch = { ...eligible(), wear: ['TAKE'] };
    expect(applyMythicLine(torch, batch(null))).toBe(
      'Only an item worn somewhere with a positive stat bonus can carry a named Mythic profile.',
    );
  });
});
