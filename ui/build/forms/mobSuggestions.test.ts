// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { mobRecord } from '../../testing/prototypeRecords';
import {
  suggestedMobStats,
  suggestionButtonLabel,
  suggestionGuideline,
  suggestionTiers,
  tierHits,
} from './mobSuggestions';

// [tier, thac0, ac, minHP, maxHP, dice, sides, bonus, gold, exp]
const catalogue = [
  [14, 12, 3, 100, 200, 2, 6, 2, 150, 5000],
  [20, 9, 0, 300, 900, 3, 6, 4, 2500, 24000],
  [33, 4, -4, 1500, 1500, 4, 6, 8, 9000, 90000],
  [37, 2, -6, 2000, 2001, 4, 8, 9, 12000, 150000],
  [39, 1, -8, 2600, 3400, 5, 8, 10, 15000, 220000],
  [40, 0, -9, 3000, 4000, 5, 9, 12, 17000, 260000],
  [41, -1, -10, 3500, 5000, 6, 9, 14, 20000, 1250000],
  [12, 13, 4, 80, 'many', 2, 4, 1, 100, 3000],
  [11, 13, 4, 0, 60, 2, 4, 1, 100, 3000],
  [10, 14, 5, 50, 60, 0, 4, 1, 100, 3000],
];

describe('suggestedMobStats', () => {
  it('stages the row of the mobile level with hit dice covering exactly its hit points', () => {
    const mob = mobRecord({ level: 20, flags: ['SNTNL', 'MH1'] });
    const staged = suggestedMobStats(mob, catalogue);
    expect(staged).toEqual({
      ...mob,
      hitroll: 11,
      armor: 0,
      hitdice: [3, 201, 297],
      damdice: [3, 6, 4],
      gold: 2500,
      exp: 24000,
      flags: ['SNTNL'],
    });
  });

  it.each([
    [14, 14, 100, 200, []],
    [20, 20, 300, 900, []],
    [37, 37, 2000, 2001, ['MH1']],
    [39, 39, 2600, 3400, ['MH1']],
    [39, 40, 3000, 4000, ['MH1']],
    [39, 41, 3500, 5000, ['MH0', 'MH1']],
  ])('a level %i mobile at tier %i rolls %i to %i hit points', (level, tier, low, high, hitFlags) => {
    const staged = suggestedMobStats(mobRecord({ level, flags: ['AGR', 'MH0'] }), catalogue, tier);
    const [count, sides, bonus] = staged?.hitdice ?? [0, 0, 0];
    expect([count + bonus, count * sides + bonus]).toEqual([low, high]);
    expect(staged?.flags).toEqual(['AGR', ...hitFlags]);
    expect(staged?.level).toBe(level);
  });

  it.each([
    ['a level above 39', 40, 40],
    ['a level below 1', 0, 0],
    ['a fractional level', 14.5, 14.5],
    ['another tier than the level', 14, 20],
    ['a tier above 41', 39, 42],
    ['a level without a row', 21, 21],
    ['equal lowest and highest hit points', 33, 33],
    ['a number that is not whole', 12, 12],
    ['no hit points at the bottom', 11, 11],
    ['no damage dice', 10, 10],
  ])('gives nothing for %s', (_case, level, tier) => {
    expect(suggestedMobStats(mobRecord({ level }), catalogue, tier)).toBeUndefined();
  });

  it.each([null, 'rows', [[14, 1, 2]]])('gives nothing for the catalogue %j', (bad) => {
    expect(suggestedMobStats(mobRecord({ level: 14 }), bad)).toBeUndefined();
  });
});

describe('the suggestion buttons and guidelines', () => {
  it.each([
    [
      39,
      [39, 40, 41],
      ['Use suggested stats for 39A', 'Or use suggested stats for 39B', 'Or use suggested stats for 39C'],
    ],
    [20, [20], ['Use suggested stats for this level']],
  ])('a level %i mobile offers tiers %j', (level, tiers, labels) => {
    expect(suggestionTiers(level)).toEqual(tiers);
    expect(tiers.map((tier) => suggestionButtonLabel(level, tier))).toEqual(labels);
  });

  it.each([
    [
      39,
      41,
      '39C: 3500–5000 HP · 6d9+14 damage · THAC0 -1 · AC -10 · 20,000 gold · 1,250,000 XP · quad hits',
    ],
    [14, 14, '14: 100–200 HP · 2d6+2 damage · THAC0 12 · AC 3 · 150 gold · 5,000 XP · single hit'],
    [33, 33, '33: 1500–1500 HP · 4d6+8 damage · THAC0 4 · AC -4 · 9,000 gold · 90,000 XP · double hits'],
    [15, 15, 'This game has not provided this guideline.'],
    [12, 12, 'This game has not provided this guideline.'],
  ])('reads the guideline of level %i tier %i', (level, tier, line) => {
    expect(suggestionGuideline(catalogue, level, tier)).toBe(line);
  });

  it.each([
    [41, 'quad hits'],
    [40, 'triple hits'],
    [37, 'triple hits'],
    [36, 'double hits'],
    [32, 'double hits'],
    [31, 'single hit'],
  ])('tier %i gives %s', (tier, hits) => {
    expect(tierHits(tier)).toBe(hits);
  });
});
