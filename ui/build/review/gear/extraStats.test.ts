// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  extraStatChanceLines,
  extraStatPaths,
  extraStatSignature,
  extraStatSummary,
  gearQualityOdds,
  primaryStatLines,
  primaryStatsText,
  weaponRollText,
} from './extraStats';
import {
  activationText,
  dropChanceText,
  dropRowSummary,
  randomForgeChanceText,
  randomForgeLevelText,
} from './dropTexts';
import type { DropDisplay, DropRow } from './gearDisplay';
import type { MythicGrade } from '../../loot/mythicProfile';
import {
  ARMOR,
  branch,
  CON,
  DEX,
  flatGrade,
  HIT,
  HITROLL,
  INT,
  roll,
  STR,
  WIS,
} from '../../../testing/mythicTesting';

const twoCertain = () => flatGrade([roll(STR, 1, 2, 1000), roll(HITROLL, 1, 2, 1000)], { more: [300, 0] });
const paired = (extra: Partial<MythicGrade> = {}) =>
  flatGrade([roll(STR, 1, 2, 1000)], {
    bonusChance: 600,
    more: [500, 0],
    linkedBranches: [
      branch(roll(DEX, 1, 2, 3), roll(INT, 1, 2, 1), roll(WIS, 2, 2, 3), roll(STR, 1, 1, 5)),
      branch(roll(ARMOR, -3, -2, 1), roll(CON, 1, 2, 1)),
      branch(roll(STR, 1, 1, 4), roll(CON, 1, 1, 1)),
    ],
    ...extra,
  });

describe('quality odds', () => {
  it.each<[string, number[] | null, number[] | null, number[] | null]>([
    ['the profile’s own', [1, 1, 2, 0, 0, 0], [0, 0, 0, 0, 0, 1], [25, 25, 50, 0, 0, 0]],
    [
      'the rules’ when the profile leaves them to the game',
      [0, 0, 0, 0, 0, 0],
      [0, 0, 0, 0, 1, 3],
      [0, 0, 0, 0, 25, 75],
    ],
    ['negative weights as none', null, [-5, 1, 1, 0, 0, 0], [0, 50, 50, 0, 0, 0]],
    ['none without six weights', [1, 2], [1, 2, 3], null],
  ])('takes %s', (_, own, rules, odds) => {
    expect(gearQualityOdds(own && { weights: own }, rules && { weights: rules })).toEqual(odds);
  });
});

describe('primary stats and rolls', () => {
  it.each<[string, MythicGrade | undefined, string, string[]]>([
    ['no profile', undefined, 'Automatic scaling of regular bonuses', []],
    ['no stats', flatGrade([roll(STR, 1, 2, 0)]), 'No primary stats', []],
    [
      'a certain and an optional stat',
      flatGrade([roll(STR, 2, 2, 1000), roll(HIT, 5, 9, 250)]),
      'Strength 2 · Hit points 5–9 (25% chance)',
      ['Strength 2', 'Hit points 5–9 · 25% chance'],
    ],
  ])('reads %s', (_, grade, text, lines) => {
    expect(primaryStatsText(grade)).toBe(text);
    if (grade) expect(primaryStatLines(grade)).toEqual(lines);
  });

  it.each<[MythicGrade['dice'], string]>([
    [[0, 0, 0, 0], 'Automatic weapon roll'],
    [[1, 1, 6, 8], '1 die × 6–8 sides'],
    [[5, 6, 7, 8], '5–6 dice × 7–8 sides'],
  ])('reads the dice %j', (dice, text) => {
    expect(weaponRollText(flatGrade([], { dice }))).toBe(text);
  });
});

describe('extra-stat chances', () => {
  it.each<[string, MythicGrade, number, string[]]>([
    [
      'four certain stats',
      flatGrade([roll(STR, 1, 1, 1000), roll(DEX, 1, 1, 1000), roll(INT, 1, 1, 1000), roll(WIS, 1, 1, 1000)]),
      2,
      ['No room for extra stats: four primary stats always roll.'],
    ],
    [
      'Perfect',
      twoCertain(),
      5,
      ['Perfect guarantees four distinct stats. Third and fourth chances are 100%.'],
    ],
    ['two certain stats', twoCertain(), 2, ['Third stat: 50%', 'Fourth after third: 30%']],
    [
      'one certain and one optional',
      flatGrade([roll(STR, 1, 1, 1000), roll(DEX, 1, 1, 500)], { more: [300, 125] }),
      1,
      [
        'First extra: 50%',
        'Second after first: 30%',
        'Third extra after second: 12.5% · only if a slot is free',
      ],
    ],
    [
      'three certain stats',
      flatGrade([roll(STR, 1, 1, 1000), roll(DEX, 1, 1, 1000), roll(INT, 1, 1, 1000)], { more: [300, 0] }),
      3,
      ['First extra: 50%', 'Second after first: 30% · only if a slot is free'],
    ],
    ['a paired grade', paired({ more: [500, 900] }), 3, ['First extra: 60%', 'Second after first: 50%']],
  ])('for %s', (_, grade, quality, lines) => {
    expect(extraStatChanceLines(grade, quality)).toEqual(lines);
  });
});

describe('extra-stat paths', () => {
  it('lists the eligible paired branches and their eligible fourths with shares', () => {
    expect(extraStatPaths(paired())).toEqual({
      kind: 'paired',
      paths: [
        {
          text: 'Dexterity 1–2',
          share: '75% of eligible first-extra selections',
          fourths: [
            { text: 'Intelligence 1–2', share: '25% of this path’s eligible selections' },
            { text: 'Wisdom 2', share: '75% of this path’s eligible selections' },
          ],
        },
        {
          text: 'Armor class -3–-2',
          share: '25% of eligible first-extra selections',
          fourths: [{ text: 'Constitution 1–2', share: '100% of this path’s eligible selections' }],
        },
      ],
    });
  });

  it.each<[string, MythicGrade, boolean, string[]]>([
    [
      'a pool beside certain stats',
      flatGrade([roll(STR, 1, 1, 1000), roll(INT, 1, 1, 1000)]),
      false,
      ['Wisdom 1: 50% of first-extra selections', 'Constitution 1: 50% of first-extra selections'],
    ],
    [
      'a pool holding an optional core stat',
      flatGrade([roll(STR, 1, 1, 1000), roll(INT, 1, 1, 400)]),
      true,
      ['Intelligence 1', 'Wisdom 1', 'Constitution 1'],
    ],
    [
      'an empty pool',
      flatGrade([roll(INT, 1, 1, 1000), roll(WIS, 1, 1, 1000), roll(CON, 1, 1, 1000)]),
      false,
      [],
    ],
  ])('reads %s', (_, grade, hidden, choices) => {
    const view = extraStatPaths(grade);
    if (view.kind !== 'flat') throw new Error('a flat grade reads as flat');
    expect(view.sharesHidden).toBe(hidden);
    expect(
      view.choices.map((choice) => (choice.share ? `${choice.text}: ${choice.share}` : choice.text)),
    ).toEqual(choices);
  });
});

describe('extra-stat summaries and signatures', () => {
  it.each<[string, MythicGrade | undefined, string]>([
    ['no profile', undefined, 'Automatic extra-stat rules'],
    [
      'four certain stats',
      flatGrade([roll(STR, 1, 1, 1000), roll(DEX, 1, 1, 1000), roll(INT, 1, 1, 1000), roll(WIS, 1, 1, 1000)]),
      'Four primary stats fill every stat slot',
    ],
    ['a paired grade', paired(), '60% first extra; 50% second after first · Dexterity, Armor class'],
    [
      'a flat grade with a third chance',
      flatGrade([roll(STR, 1, 1, 1000)], { more: [300, 100] }),
      '50% first extra; 30% second after first; 10% third after second · Intelligence, Wisdom, Constitution',
    ],
    [
      'a grade without choices',
      flatGrade([roll(INT, 1, 1, 1000), roll(WIS, 1, 1, 1000), roll(CON, 1, 1, 1000)]),
      '50% first extra; 0% second after first · no active choices',
    ],
  ])('summarises %s', (_, grade, text) => {
    expect(extraStatSummary(grade)).toBe(text);
  });

  it.each<[string, MythicGrade, MythicGrade, boolean]>([
    [
      'pools with the same shares in another order',
      flatGrade([roll(STR, 1, 1, 1000)], {
        bonus: [roll(INT, 1, 1, 2), roll(WIS, 1, 1, 2), ...flatGrade([]).bonus.slice(2)],
      }),
      flatGrade([roll(STR, 1, 1, 1000)], {
        bonus: [roll(WIS, 3, 3, 4), roll(INT, 1, 1, 4), roll(CON, 1, 1, 2), ...flatGrade([]).bonus.slice(3)],
      }),
      true,
    ],
    [
      'another chance',
      flatGrade([roll(STR, 1, 1, 1000)]),
      flatGrade([roll(STR, 1, 1, 1000)], { bonusChance: 400 }),
      false,
    ],
    ['another core chance', flatGrade([roll(STR, 1, 1, 1000)]), flatGrade([roll(STR, 1, 1, 900)]), false],
    [
      'paired grades differing in the unused third chance',
      paired({ more: [500, 0] }),
      paired({ more: [500, 700] }),
      true,
    ],
    [
      'a paired and a flat grade',
      paired(),
      flatGrade([roll(STR, 1, 2, 1000)], { bonusChance: 600, more: [500, 0] }),
      false,
    ],
  ])('compares %s', (_, a, b, same) => {
    expect(extraStatSignature(a) === extraStatSignature(b)).toBe(same);
  });

  it('reads a missing grade as automatic', () => {
    expect(extraStatSignature(undefined)).toBe('automatic');
  });
});

describe('drop texts', () => {
  const row = (patch: Partial<DropRow>): DropRow => ({
    chance: 40,
    frequency: 100,
    mode: 'default',
    recommendedBossSize: 6,
    ...patch,
  });

  it.each<[Partial<DropRow>, string, string, string | null]>([
    [{}, '40% named Mythic chance per kill', 'Uses the 6-character default.', null],
    [
      { frequency: 50 },
      '20% named Mythic chance per kill when this reward is reached',
      'Uses the 6-character default.',
      'The game first makes a 50% activation roll, then this item’s 40% drop roll. Together that is 20% if execution reaches this reward.',
    ],
    [
      { mode: 'override', chance: 12.5 },
      '12.5% named Mythic chance per kill',
      'Custom chance for this reward.',
      null,
    ],
    [{ mode: 'legacy' }, '40% named Mythic chance per kill', 'Configured chance for this reward.', null],
    [
      { recommendedBossSize: null },
      '40% named Mythic chance per kill',
      'Boss size has not been reviewed; existing chance is kept.',
      null,
    ],
  ])('reads the row %j', (patch, chance, summary, activation) => {
    expect([dropChanceText(row(patch)), dropRowSummary(row(patch)), activationText(row(patch))]).toEqual([
      chance,
      summary,
      activation,
    ]);
  });

  type Forge = NonNullable<DropDisplay['randomForge']>;
  it.each<[Forge, string, string]>([
    [
      { override: { tier: 6, chance: 125 }, zone: { chance: 50 }, level: 38 },
      '12.5%',
      'Endgame · mob level 38',
    ],
    [
      { override: { tier: 0, chance: 0 }, zone: { chance: 50 }, level: 12 },
      '5%',
      'By mob level · mob level 12',
    ],
    [{ override: { tier: 9, chance: 0 }, zone: null, level: 30 }, '8%', 'Custom tier · mob level 30'],
    [{ override: null, zone: { chance: 150 }, level: 20 }, '15%', 'By mob level · mob level 20'],
    [{ override: null, zone: null, level: 20 }, 'No zone rule', 'By mob level · mob level 20'],
  ])('reads the random Forged setting %#', (forge, chance, level) => {
    expect([randomForgeChanceText(forge), randomForgeLevelText(forge)]).toEqual([chance, level]);
  });
});
