// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { bossMob } from '../../testing/lootTesting';
import type { MythicDrop } from '../model/prototypeRecord';
import {
  chancePercent,
  defaultMythicChance,
  dropRowLimit,
  effectiveMythicChance,
  followBossSizeDefault,
  knownBossSize,
  newDropRow,
  setBossSize,
  sizeDefaultBoxLabel,
  typeDropChance,
  withMythicDrops,
} from './dropChances';

const drop = (patch: Partial<MythicDrop> = {}): MythicDrop => ({ source: 9001, chance: 250, ...patch });

describe('boss sizes', () => {
  it.each([
    [3, 400],
    [6, 600],
    [9, 800],
    [12, 1000],
    [7, undefined],
    [0, undefined],
    [-3, undefined],
    [6.5, undefined],
    [null, undefined],
    [undefined, undefined],
  ])('size %s gives the default chance %s', (size, chance) => {
    expect(defaultMythicChance(size)).toBe(chance);
    expect(knownBossSize(size)).toBe(chance !== undefined);
  });

  it.each([
    [400, '40'],
    [125, '12.5'],
    [1, '0.1'],
    [1000, '100'],
  ])('%s per mille reads %s%%', (perMille, percent) => {
    expect(chancePercent(perMille)).toBe(percent);
  });
});

describe('effective named drop chances', () => {
  it.each([
    [
      'the size default over a drop that follows it',
      6,
      drop({ configuredChance: 250, override: false }),
      600,
    ],
    [
      'the own chance of a drop that overrides the size',
      6,
      drop({ configuredChance: 250, override: true }),
      250,
    ],
    ['the size default when override is not said', 12, drop(), 1000],
    ['the configured chance without a size', null, drop({ chance: 600, configuredChance: 250 }), 250],
    ['the chance without a size or configured chance', undefined, drop({ chance: 75 }), 75],
    ['the own chance for a size the rules do not know', 7, drop({ configuredChance: 250 }), 250],
    ['the chance for an unknown size without configured chance', 5, drop({ chance: 30 }), 30],
  ])('takes %s', (_, bossSize, source, chance) => {
    expect(effectiveMythicChance({ bossSize }, source)).toBe(chance);
  });
});

describe('setting the boss size', () => {
  const drops = [
    drop({ configuredChance: 250, override: false }),
    drop({ source: 9002, chance: 50, override: true }),
  ];

  it.each<[string, number | null, MythicDrop[]]>([
    [
      'gives followers the default and keeps overrides',
      6,
      [
        { source: 9001, chance: 600, configuredChance: 250, override: false },
        { source: 9002, chance: 50, configuredChance: 50, override: true },
      ],
    ],
    [
      'brings every drop back to its own chance when cleared',
      null,
      [
        { source: 9001, chance: 250, configuredChance: 250, override: false },
        { source: 9002, chance: 50, configuredChance: 50, override: true },
      ],
    ],
    [
      'derives no chance from a size the rules do not know',
      7,
      [
        { source: 9001, chance: 250, configuredChance: 250, override: false },
        { source: 9002, chance: 50, configuredChance: 50, override: true },
      ],
    ],
  ])('%s', (_, size, expected) => {
    const mob = setBossSize(bossMob({ mythics: drops, mythic: drops[0] }), size);
    expect(mob.bossSize).toBe(size);
    expect(mob.mythics).toEqual(expected);
    expect(mob.mythic).toEqual(expected[0]);
  });

  it('turns the single drop of an older game into the list, and a mob without drops stays without', () => {
    const single = setBossSize(bossMob({ mythic: drop({ chance: 120 }) }), 3);
    expect(single.mythics).toEqual([{ source: 9001, chance: 400, configuredChance: 120, override: false }]);
    expect(single.mythic).toBe(single.mythics?.[0]);
    expect(setBossSize(bossMob(), 9)).toMatchObject({ bossSize: 9, mythics: [], mythic: null });
  });
});

describe('drop rows', () => {
  it.each<[string, number | null, MythicDrop, boolean, MythicDrop]>([
    [
      'unchecking keeps the size default as the custom chance',
      6,
      drop({ configuredChance: 250, chance: 600, override: false }),
      false,
      { source: 9001, chance: 600, configuredChance: 600, override: true },
    ],
    [
      'checking again follows the size and keeps the own chance',
      6,
      drop({ configuredChance: 300, chance: 300, override: true }),
      true,
      { source: 9001, chance: 300, configuredChance: 300, override: false },
    ],
    [
      'checking without a configured chance keeps the chance as own',
      null,
      drop({ chance: 70, override: true }),
      true,
      { source: 9001, chance: 70, configuredChance: 70, override: false },
    ],
    [
      'unchecking under an unknown size fixes the own chance',
      7,
      drop({ configuredChance: 90, chance: 90, override: false }),
      false,
      { source: 9001, chance: 90, configuredChance: 90, override: true },
    ],
  ])('the size-default box: %s', (_, bossSize, before, follow, after) => {
    expect(followBossSizeDefault({ bossSize }, before, follow)).toEqual(after);
  });

  it.each<[string, number, boolean, 'form' | 'review', MythicDrop]>([
    ['a game without sizes stores the chance alone', 12.5, false, 'form', { source: 9001, chance: 125 }],
    [
      'a game with sizes makes it an override',
      12.5,
      true,
      'form',
      { source: 9001, chance: 125, configuredChance: 125, override: true },
    ],
    [
      'the review editor keeps it as configured',
      3.3,
      false,
      'review',
      { source: 9001, chance: 33, configuredChance: 33 },
    ],
    [
      'the review editor with sizes overrides',
      100,
      true,
      'review',
      { source: 9001, chance: 1000, configuredChance: 1000, override: true },
    ],
    [
      'out of range is stored as typed for the save to refuse',
      0.04,
      false,
      'form',
      { source: 9001, chance: 0 },
    ],
    ['text that is no number changes nothing', Number.NaN, true, 'form', { source: 9001, chance: 250 }],
  ])('a typed chance: %s', (_, percent, knows, editor, after) => {
    expect(typeDropChance(drop(), percent, knows, editor)).toEqual(after);
  });

  it.each<[number | null, boolean, MythicDrop]>([
    [6, true, { source: 0, chance: 600, configuredChance: 10, override: false }],
    [null, true, { source: 0, chance: 10, configuredChance: 10, override: false }],
    [7, true, { source: 0, chance: 10, configuredChance: 10, override: false }],
    [null, false, { source: 0, chance: 10 }],
  ])('a new row under size %s (game knows sizes: %s)', (size, knows, row) => {
    expect(newDropRow(size, knows)).toEqual(row);
  });

  it.each([
    [true, 16],
    [false, 1],
    [undefined, 1],
  ])('allows %s several drops: %s rows', (multiple, limit) => {
    expect(dropRowLimit(multiple)).toBe(limit);
  });

  it.each<[number | null, 'form' | 'review', string]>([
    [9, 'form', 'Use boss default (80%)'],
    [null, 'form', 'Use reviewed-size default when set'],
    [7, 'form', 'Use reviewed-size default when set'],
    [3, 'review', 'Use the boss-size default (40%)'],
    [null, 'review', 'Use the boss-size default'],
  ])('the box under size %s in the %s reads %s', (size, editor, label) => {
    expect(sizeDefaultBoxLabel(size, editor)).toBe(label);
  });

  it('writes the list and keeps the single drop equal to its first entry', () => {
    const rows = [drop(), drop({ source: 9002 })];
    expect(withMythicDrops(bossMob(), rows, true)).toMatchObject({ mythics: rows, mythic: rows[0] });
    const single = withMythicDrops(bossMob(), rows, false);
    expect(single.mythic).toEqual(rows[0]);
    expect(single).not.toHaveProperty('mythics');
    expect(withMythicDrops(bossMob({ mythics: rows }), rows, false).mythics).toEqual([rows[0]]);
    expect(withMythicDrops(bossMob({ mythics: rows, mythic: rows[0] }), [], true)).toMatchObject({
      mythics: [],
      mythic: null,
    });
  });
});
