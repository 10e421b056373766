// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  builderMeta,
  CON,
  DEX,
  flatGrade,
  flatProfile,
  HIT,
  HITROLL,
  INT,
  MANA,
  roll,
  STR,
  weapon,
  WIS,
} from '../../testing/mythicTesting';
import {
  copyMythicGrade,
  defaultMythicProfile,
  extraStatOdds,
  formatMythicPercent,
  mythicQualityPercents,
  mythicWeightsTotalValid,
  normalizePerfectGrade,
  sameMythicGrade,
  sameMythicRoll,
  validateMythicProfile,
  type MythicGrade,
  type MythicProfile,
} from './mythicProfile';

const ranges = (profile: MythicProfile, slot: number) =>
  profile.grades.map((grade) => grade.stats[slot].slice(1, 3));

describe('the default profile', () => {
  it('scales positive applies per quality, caps hit and damage rolls at 5 and keeps penalties', () => {
    const profile = defaultMythicProfile(
      weapon({
        applies: [
          { slot: 0, stat: 'STR', by: 3 },
          { slot: 1, stat: 'HITROLL', by: 8 },
          { slot: 2, stat: 'DEX', by: -2 },
          { slot: 3, stat: 'DAMROLL', by: 1 },
        ],
      }),
      builderMeta(),
    );
    expect(profile.weights).toEqual([0, 0, 0, 0, 0, 0]);
    expect(ranges(profile, 0)).toEqual([
      [2, 2],
      [2, 3],
      [2, 3],
      [3, 3],
      [3, 4],
      [4, 4],
    ]);
    expect(ranges(profile, 1)).toEqual([
      [4, 5],
      [5, 5],
      [5, 5],
      [5, 5],
      [5, 5],
      [5, 5],
    ]);
    expect(ranges(profile, 2)).toEqual(Array(6).fill([-2, -2]));
    // A small bonus never rounds away to nothing.
    expect(ranges(profile, 3)).toEqual(Array(6).fill([1, 1]));
    expect(profile.grades[0].stats.map(([stat, , , chance]) => [stat, chance])).toEqual([
      [STR, 1000],
      [HITROLL, 1000],
      [DEX, 1000],
      [19, 1000],
    ]);
  });

  it.each([
    ['no apply', []],
    ['an apply of a stat the game does not list', [{ slot: 0, stat: 'LUCK', by: 4 }]],
    ['an apply of the empty stat', [{ slot: 0, stat: 'NONE', by: 4 }]],
  ])('leaves a core slot empty for %s', (_, applies) => {
    const profile = defaultMythicProfile(weapon({ applies }), builderMeta());
    expect(profile.grades.every((grade) => grade.stats.every((slot) => slot.every((n) => n === 0)))).toBe(
      true,
    );
  });

  it.each([
    [
      'WEAPON',
      [[0, 0, 0, 0], roll(DEX, 1, 1, 1), roll(CON, 1, 1, 1), roll(HIT, 5, 5, 1), roll(MANA, 5, 5, 1)],
    ],
    [
      'INSTRUMENT',
      [[0, 0, 0, 0], roll(DEX, 1, 1, 1), roll(CON, 1, 1, 1), roll(HIT, 5, 5, 1), roll(MANA, 5, 5, 1)],
    ],
    [
      'WORN',
      [roll(INT, 1, 1, 1), roll(WIS, 1, 1, 1), roll(CON, 1, 1, 1), roll(HIT, 5, 5, 1), roll(MANA, 5, 5, 1)],
    ],
  ])('fills the pool of a %s with its five stats, skipping a core stat', (type, pool) => {
    const profile = defaultMythicProfile(weapon({ type }), builderMeta());
    expect(profile.grades[2].bonus).toEqual([...pool, [0, 0, 0, 0], [0, 0, 0, 0], [0, 0, 0, 0]]);
  });

  it('leaves a pool slot empty when the game has no such stat', () => {
    const meta = builderMeta({ apply: ['NONE', 'STR', 'HITROLL', 'DEX'] });
    const pool = defaultMythicProfile(weapon(), meta).grades[0].bonus;
    expect(pool.slice(0, 5)).toEqual([
      [0, 0, 0, 0],
      [3, 1, 1, 1],
      [0, 0, 0, 0],
      [0, 0, 0, 0],
      [0, 0, 0, 0],
    ]);
  });

  it.each([
    [
      'the fixed chances without game chances',
      {},
      [0, 0, 0, 0, 250, 1000],
      [undefined, undefined, undefined, undefined, undefined, undefined],
    ],
    [
      "the game's chances, Perfect filling the slots of its two core stats",
      {
        mythic_branch_chances: [
          [0, 0],
          [10, 0],
          [20, 5],
          [300, 200],
          [400, 300],
          [500, 400],
        ],
      },
      [0, 10, 20, 300, 400, 1000],
      [
        [0, 0],
        [0, 0],
        [5, 0],
        [200, 0],
        [300, 0],
        [1000, 0],
      ],
    ],
    [
      'the fixed chances where a game pair is out of range or not whole',
      { mythic_branch_chances: [[0, 0], [0, 0], [0, 0], [1001, 0], [4.5, 3], 'x'] },
      [0, 0, 0, 0, 250, 1000],
      [[0, 0], [0, 0], [0, 0], undefined, undefined, undefined],
    ],
  ])('takes %s', (_, meta, bonusChances, more) => {
    const profile = defaultMythicProfile(weapon(), builderMeta(meta));
    expect(profile.grades.map((grade) => grade.bonusChance)).toEqual(bonusChances);
    expect(profile.grades.map((grade) => grade.more)).toEqual(more);
  });

  it.each([
    ['an armor value', [7], [7, 7]],
    ['no values', [], [0, 0]],
    ['an armor value beyond the stored range', [900], [500, 500]],
  ])('starts the armor range from %s', (_, values, armor) => {
    const profile = defaultMythicProfile(weapon({ type: 'ARMOR', values }), builderMeta());
    expect(profile.grades.map((grade) => grade.armor)).toEqual(Array(6).fill(armor));
    expect(profile.grades[0].dice).toEqual([0, 0, 0, 0]);
  });

  it.each([-130, -127, -1, 0, 1, 50, 91, 92, 127, 200])(
    'is valid for an apply of %i on every item type',
    (by) => {
      for (const type of ['WEAPON', 'INSTRUMENT', 'ARMOR', 'WORN']) {
        const profile = defaultMythicProfile(
          weapon({
            type,
            applies: [
              { slot: 0, stat: 'STR', by },
              { slot: 1, stat: 'MANA', by },
            ],
          }),
          builderMeta(),
        );
        expect(validateMythicProfile(profile)).toBeNull();
        for (const grade of profile.grades)
          for (const [, min, max] of grade.stats)
            expect([min, max].every((n) => Math.abs(n) <= 127)).toBe(true);
      }
    },
  );
});

describe('the Perfect rule', () => {
  const perfect = (...stats: MythicGrade['stats']) =>
    normalizePerfectGrade(flatGrade(stats, { bonusChance: 0, more: [0, 0] }));

  it.each([
    [
      'a repeated stat and an empty slot',
      [roll(STR, 1, 2, 500), roll(STR, 3, 4, 1000), roll(DEX, 1, 1, 200), roll(0, 0, 0, 0)],
      [roll(STR, 1, 2, 1000), [0, 0, 0, 0], roll(DEX, 1, 1, 1000), [0, 0, 0, 0]],
      [1000, 1000, 0],
    ],
    [
      'four distinct stats',
      [roll(STR, 1, 2, 1), roll(DEX, 1, 2, 1), roll(CON, -2, -1, 1), roll(INT, 0, 3, 1)],
      [roll(STR, 1, 2, 1000), roll(DEX, 1, 2, 1000), roll(CON, -2, -1, 1000), roll(INT, 0, 3, 1000)],
      [0, 0, 0],
    ],
    [
      'slots without a chance or a range',
      [roll(STR, 1, 2, 0), roll(DEX, 0, 0, 1000), roll(CON, 1, 1, -5), roll(INT, 2, 2, 10)],
      [[0, 0, 0, 0], [0, 0, 0, 0], [0, 0, 0, 0], roll(INT, 2, 2, 1000)],
      [1000, 1000, 1000],
    ],
  ])('keeps every usable distinct stat for certain and fills the rest: %s', (_, stats, kept, chances) => {
    const grade = perfect(...(stats as MythicGrade['stats']));
    expect(grade.stats).toEqual(kept);
    expect([grade.bonusChance, ...(grade.more ?? [])]).toEqual(chances);
  });
});

describe('quality odds', () => {
  it.each([
    ["the profile's own weights", {}, [600000, 400000, 0, 0, 0, 0], [60, 40, 0, 0, 0, 0]],
    [
      "the game's weights when the profile's are all 0",
      { mythic_weights: [1, 1, 1, 1, 0, 0] },
      [0, 0, 0, 0, 0, 0],
      [25, 25, 25, 25, 0, 0],
    ],
    [
      "the game's weights without a profile",
      { mythic_weights: [0, 0, 0, 0, 0, 2] },
      undefined,
      [0, 0, 0, 0, 0, 100],
    ],
    [
      'the defaults when the game gives no six weights',
      { mythic_weights: [1, 2] },
      undefined,
      [50, 26, 15, 7, 1.9, 0.1],
    ],
    [
      'the defaults when the profile has the wrong count',
      { mythic_weights: undefined },
      [5, 5],
      [50, 26, 15, 7, 1.9, 0.1],
    ],
    ['negative weights as 0', {}, [-5, 3, 1, 0, 0, 0], [0, 75, 25, 0, 0, 0]],
    ['nothing when all odds are 0', { mythic_weights: [0, 0, 0, 0, 0, 0] }, undefined, [0, 0, 0, 0, 0, 0]],
  ])('take %s', (_, meta, weights, percents) => {
    const result = mythicQualityPercents(builderMeta(meta), weights);
    result.forEach((percent, quality) => expect(percent).toBeCloseTo(percents[quality], 9));
  });

  it.each([
    [50, '50%'],
    [7.0, '7%'],
    [1.9, '1.9%'],
    [26.04, '26%'],
    [100, '100%'],
    [0.1, '0.10%'],
    [0.0123, '0.012%'],
    [0, '0%'],
    [-4, '0%'],
    [Number.NaN, '0%'],
  ])('writes %d percent as %s', (percent, text) => {
    expect(formatMythicPercent(percent)).toBe(text);
  });

  it.each([
    [[0, 0, 0, 0, 0, 0], true],
    [[500000, 260000, 150000, 70000, 19000, 1000], true],
    [[500000, 260000, 150000, 70000, 19000, 999], false],
    [[500000, 260000, 150000, 70000, 19000, 1001], false],
    [[1000000, 0, 0, 0, 0, 0], true],
  ])('accept the weights %j for a save: %s', (weights, valid) => {
    expect(mythicWeightsTotalValid(weights)).toBe(valid);
  });
});

describe('additional-stat odds', () => {
  const grade = (chances: number[], branches = false): MythicGrade =>
    flatGrade([], {
      bonusChance: chances[0],
      more: chances.length > 1 ? [chances[1], chances[2]] : undefined,
      linkedBranches: branches ? [{ third: roll(INT, 1, 1, 1), fourth: [roll(WIS, 1, 1, 1)] }] : undefined,
    });

  it.each([
    ['three even chances', [500, 500, 500], false, 3, [50, 25, 12.5, 12.5]],
    ['branches, which add at most two', [500, 500, 500], true, 3, [50, 25, 25, 0]],
    ['one free slot', [500, 500, 500], false, 1, [50, 50, 0, 0]],
    ['no free slot', [500, 500, 500], false, 0, [100, 0, 0, 0]],
    ['a negative free count', [500, 500, 500], false, -2, [100, 0, 0, 0]],
    ['no further chances', [1000], false, 3, [0, 100, 0, 0]],
    ['chances beyond the per-mille range', [2000, -10, 0], false, 3, [0, 100, 0, 0]],
    ['certain chances', [1000, 1000, 1000], false, 3, [0, 0, 0, 100]],
  ])('follow %s', (_, chances, branches, freeSlots, odds) => {
    expect(extraStatOdds(grade(chances, branches), freeSlots)).toEqual(odds);
  });
});

describe('copying a quality', () => {
  const branchGrade = () =>
    flatGrade([roll(STR, 2, 3, 1000), roll(DEX, 1, 1, 400)], {
      bonusChance: 700,
      more: [300, 0],
      dice: [1, 2, 4, 6],
      bonus: Array.from({ length: 8 }, () => roll(CON, 9, 9, 9)),
      linkedBranches: [{ third: roll(INT, 1, 2, 1), fourth: [roll(WIS, 1, 1, 1)] }],
    });

  it('gives each target its own copy, keeps paired targets’ flat pools and Perfect’s guarantees', () => {
    const profile = flatProfile();
    profile.grades[3] = branchGrade();
    const copied = copyMythicGrade(profile, 3, [0, 1, 2, 3, 4, 5]);

    expect(copied.grades[3]).toBe(profile.grades[3]);
    for (const quality of [0, 1, 2, 4]) {
      expect(copied.grades[quality]).toEqual({ ...branchGrade(), bonus: profile.grades[quality].bonus });
      expect(copied.grades[quality].linkedBranches).not.toBe(profile.grades[3].linkedBranches);
    }
    expect(copied.grades[5]).toEqual({
      ...branchGrade(),
      stats: [roll(STR, 2, 3, 1000), roll(DEX, 1, 1, 1000), [0, 0, 0, 0], [0, 0, 0, 0]],
      bonus: profile.grades[5].bonus,
      bonusChance: 1000,
      more: [1000, 0],
    });
    copied.grades[4].linkedBranches?.[0].third.fill(99);
    expect(profile.grades[3].linkedBranches?.[0].third).toEqual(roll(INT, 1, 2, 1));
  });

  it('copies a flat grade with its pool, only to the qualities named', () => {
    const profile = flatProfile();
    profile.grades[1] = flatGrade([roll(DEX, 1, 1, 1000)], {
      bonus: Array.from({ length: 8 }, () => roll(CON, 2, 2, 2)),
    });
    const copied = copyMythicGrade(profile, 1, [2, 3]);
    expect(copied.grades.map((grade) => grade.bonus[0][0])).toEqual([INT, CON, CON, CON, INT, INT]);
    expect(copied.grades[4]).toBe(profile.grades[4]);
  });
});

describe('grade equality', () => {
  it.each([
    ['an absent and an empty pair of further chances', { more: undefined }, { more: [0, 0] }, true, true],
    ['an absent and an undefined branch list', {}, { linkedBranches: undefined }, true, true],
    ['different further chances', { more: [1, 0] }, { more: [0, 0] }, false, true],
    ['different bonus chances', { bonusChance: 1 }, { bonusChance: 2 }, false, false],
    [
      'a paired and a flat grade',
      { linkedBranches: [{ third: roll(INT, 1, 1, 1), fourth: [] }] },
      {},
      false,
      false,
    ],
  ])('tells %s apart', (_, a, b, sameGrade, sameRoll) => {
    const left = flatGrade([roll(STR, 1, 1, 1000)], a as Partial<MythicGrade>);
    const right = flatGrade([roll(STR, 1, 1, 1000)], b as Partial<MythicGrade>);
    expect(sameMythicGrade(left, right)).toBe(sameGrade);
    expect(sameMythicRoll(left, right)).toBe(sameRoll);
  });
});

describe('profile validation', () => {
  type Change = (profile: MythicProfile) => void;
  const branches = (grade: MythicGrade, list: unknown) => {
    grade.linkedBranches = list as MythicGrade['linkedBranches'];
  };
  const branch = (third: number[], ...fourth: number[][]) => ({ third, fourth });

  it.each<[string, Change, string | null]>([
    ['a valid profile', () => undefined, null],
    ['a valid revision', (p) => Object.assign(p, { revision: 'v2.1:a-b_c', minLevel: 39 }), null],
    [
      'a revision beginning with a mark',
      (p) => Object.assign(p, { revision: '-v2', minLevel: 1 }),
      'Choose a valid Mythic revision and minimum level (0–39).',
    ],
    [
      'a revision of 97 characters',
      (p) => Object.assign(p, { revision: 'a'.repeat(97), minLevel: 1 }),
      'Choose a valid Mythic revision and minimum level (0–39).',
    ],
    [
      'a minimum level of 40',
      (p) => Object.assign(p, { revision: 'r1', minLevel: 40 }),
      'Choose a valid Mythic revision and minimum level (0–39).',
    ],
    [
      'a revision without a level',
      (p) => Object.assign(p, { revision: 'r1' }),
      'Choose a valid Mythic revision and minimum level (0–39).',
    ],
    ['a level without a revision', (p) => Object.assign(p, { minLevel: 99 }), null],
    ['five weights', (p) => p.weights.pop(), 'Quality weights must be whole numbers from 0 to 1,000,000.'],
    [
      'a fractional weight',
      (p) => (p.weights[2] = 0.5),
      'Quality weights must be whole numbers from 0 to 1,000,000.',
    ],
    [
      'a weight above the total',
      (p) => (p.weights[2] = 1_000_001),
      'Quality weights must be whole numbers from 0 to 1,000,000.',
    ],
    [
      'seven grades',
      (p) => p.grades.push(p.grades[0]),
      'Quality weights must be whole numbers from 0 to 1,000,000.',
    ],
    [
      'a bonus chance above 1000',
      (p) => (p.grades[0].bonusChance = 1001),
      'Poor bonus chance must be 0–100%.',
    ],
    ['a missing grade', (p) => ((p.grades as unknown[])[1] = null), 'Common bonus chance must be 0–100%.'],
    [
      'dice counted from 0 with sides',
      (p) => (p.grades[2].dice = [0, 3, 0, 0]),
      'Fine dice or armor range is invalid.',
    ],
    ['dice of one side', (p) => (p.grades[2].dice = [1, 2, 1, 4]), 'Fine dice or armor range is invalid.'],
    ['dice of 101 sides', (p) => (p.grades[2].dice = [1, 2, 2, 101]), 'Fine dice or armor range is invalid.'],
    ['valid dice', (p) => (p.grades[2].dice = [1, 100, 2, 100]), null],
    [
      'a reversed armor range',
      (p) => (p.grades[3].armor = [5, 4]),
      'Superior dice or armor range is invalid.',
    ],
    ['armor beyond 500', (p) => (p.grades[3].armor = [0, 501]), 'Superior dice or armor range is invalid.'],
    ['three core stats', (p) => p.grades[4].stats.pop(), 'Exceptional stat slots are incomplete.'],
    [
      'nine pool entries',
      (p) => p.grades[4].bonus.push([0, 0, 0, 0]),
      'Exceptional stat slots are incomplete.',
    ],
    [
      'a further chance above 1000',
      (p) => (p.grades[5].more = [0, 1001]),
      'Perfect 2nd and 3rd additional stat chances must be 0–100%.',
    ],
    [
      'one further chance',
      (p) => ((p.grades[5] as { more: unknown }).more = [5]),
      'Perfect 2nd and 3rd additional stat chances must be 0–100%.',
    ],
    [
      'a reversed core range',
      (p) => (p.grades[0].stats[0] = roll(STR, 3, 2, 1000)),
      'Poor has an invalid stat range or chance.',
    ],
    [
      'an empty slot with a range',
      (p) => (p.grades[0].stats[2] = roll(0, 1, 1, 0)),
      'Poor has an invalid stat range or chance.',
    ],
    [
      'a pool weight above 1000',
      (p) => (p.grades[0].bonus[0] = roll(INT, 1, 1, 1001)),
      'Poor has an invalid stat range or chance.',
    ],
    [
      'a stat above 127',
      (p) => (p.grades[0].bonus[0] = roll(INT, 1, 128, 1)),
      'Poor has an invalid stat range or chance.',
    ],
    [
      'an empty branch list',
      (p) => branches(p.grades[3], []),
      'Superior needs one to eight paired branches.',
    ],
    [
      'nine branches',
      (p) =>
        branches(
          p.grades[3],
          Array.from({ length: 9 }, (_, i) => branch([i + 1, 1, 1, 1], [29, 1, 1, 1])),
        ),
      'Superior needs one to eight paired branches.',
    ],
    [
      'valid branches',
      (p) =>
        branches(p.grades[3], [
          branch([INT, 1, 2, 1], [WIS, 1, 1, 1], [CON, -1, -1, 5]),
          branch([WIS, 1, 1, 1000], [INT, 1, 1, 1]),
        ]),
      null,
    ],
    [
      'a third repeating a core stat',
      (p) => branches(p.grades[3], [branch([STR, 1, 1, 1], [WIS, 1, 1, 1])]),
      'Superior has an invalid or duplicate third-stat branch.',
    ],
    [
      'two branches with one third',
      (p) =>
        branches(p.grades[3], [
          branch([INT, 1, 1, 1], [WIS, 1, 1, 1]),
          branch([INT, 2, 2, 1], [CON, 1, 1, 1]),
        ]),
      'Superior has an invalid or duplicate third-stat branch.',
    ],
    [
      'a third stat above 29',
      (p) => branches(p.grades[3], [branch([30, 1, 1, 1], [WIS, 1, 1, 1])]),
      'Superior has an invalid or duplicate third-stat branch.',
    ],
    [
      'a third weight of 0',
      (p) => branches(p.grades[3], [branch([INT, 1, 1, 0], [WIS, 1, 1, 1])]),
      'Superior has an invalid or duplicate third-stat branch.',
    ],
    [
      'no fourth',
      (p) => branches(p.grades[3], [branch([INT, 1, 1, 1])]),
      'Superior has an invalid or duplicate third-stat branch.',
    ],
    [
      'a bad third after a bad fourth',
      (p) =>
        branches(p.grades[3], [
          branch([INT, 1, 1, 1], [INT, 1, 1, 1]),
          branch([WIS, 1, 1, 0], [CON, 1, 1, 1]),
        ]),
      'Superior has an invalid or duplicate third-stat branch.',
    ],
    [
      'a fourth equal to its third',
      (p) => branches(p.grades[4], [branch([INT, 1, 1, 1], [INT, 1, 1, 1])]),
      'Exceptional has an invalid or duplicate fourth-stat option.',
    ],
    [
      'a repeated fourth',
      (p) => branches(p.grades[4], [branch([INT, 1, 1, 1], [WIS, 1, 1, 1], [WIS, 2, 2, 1])]),
      'Exceptional has an invalid or duplicate fourth-stat option.',
    ],
    [
      'a fourth repeating a core stat',
      (p) => branches(p.grades[4], [branch([INT, 1, 1, 1], [HITROLL, 1, 1, 1])]),
      'Exceptional has an invalid or duplicate fourth-stat option.',
    ],
    [
      'a fourth of a reversed range',
      (p) => branches(p.grades[4], [branch([INT, 1, 1, 1], [WIS, 2, 1, 1])]),
      'Exceptional has an invalid or duplicate fourth-stat option.',
    ],
    [
      'an earlier quality failing first',
      (p) => {
        p.grades[5].bonusChance = -1;
        p.grades[1].armor = [1, 0];
      },
      'Common dice or armor range is invalid.',
    ],
  ])('finds %s', (_, change, message) => {
    const profile = flatProfile();
    change(profile);
    expect(validateMythicProfile(profile)).toBe(message);
  });
});
