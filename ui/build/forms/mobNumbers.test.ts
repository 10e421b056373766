// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { Dice } from '../model/prototypeRecord';
import { diceLimits, diceSummary, expWithBonus, thac0Summary, xpBonusQuestion } from './mobNumbers';

describe('diceLimits', () => {
  it('bounds every dice field on the engine interface', () => {
    expect(diceLimits(true)).toEqual({
      hit: {
        count: { min: 1, max: 32767 },
        sides: { min: 1, max: 32767 },
        bonus: { min: -32768, max: 32767 },
      },
      damage: {
        count: { min: 1, max: 127 },
        sides: { min: 1, max: 127 },
        bonus: { min: -32768, max: 32767 },
      },
    });
  });

  it('only keeps counts and sides from zero over telnet', () => {
    const limits = { count: { min: 1 }, sides: { min: 1 }, bonus: {} };
    expect(diceLimits(false)).toEqual({ hit: limits, damage: limits });
  });
});

describe('diceSummary', () => {
  it.each<[string, Dice, string]>([
    ['HP', [3, 10, 90], 'HP: 93–120 (avg 106.5)'],
    ['Damage', [2, 6, 3], 'Damage: 5–15 (avg 10)'],
    ['Damage', [1, 1, -5], 'Damage: -4–-4 (avg -4)'],
    ['HP', [0, 8, 12], 'HP: 12–12 (avg 12)'],
  ])('reads %s %j', (label, dice, text) => {
    expect(diceSummary(label, dice)).toBe(text);
  });

  it.each([
    [6, 'THAC0: 14'],
    [25, 'THAC0: -5'],
  ])('reads hitroll %i as %s', (hitroll, text) => {
    expect(thac0Summary(hitroll)).toBe(text);
  });
});

describe('expWithBonus', () => {
  it.each([
    [4000, 5000],
    [1, 2],
    [3, 4],
    [0, 0],
    [-800, 0],
    [2000000000, 2147483647],
  ])('adds a quarter to %i giving %i', (exp, bonus) => {
    expect(expWithBonus(exp)).toBe(bonus);
  });
});

describe('xpBonusQuestion', () => {
  it.each<['mob' | 'affect', string, string | undefined]>([
    ['mob', 'MH1', 'MH1 XP bonus?'],
    ['affect', 'SANCT', 'Sanctuary XP bonus?'],
    ['mob', 'MH0', undefined],
    ['mob', 'SANCT', undefined],
    ['affect', 'MH1', undefined],
  ])('turning %s flag %s on asks %j', (group, flag, title) => {
    expect(xpBonusQuestion(group, flag)?.title).toBe(title);
  });
});
