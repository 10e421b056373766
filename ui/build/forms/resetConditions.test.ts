// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { resetConditionChoices, resetConditionLabel } from './resetConditions';

describe('resetConditionLabel', () => {
  it.each([
    [0, 'always'],
    [1, 'if the command above succeeded'],
    [2, 'if the command above failed'],
    [3, 'if the mob above loaded'],
    [4, 'if the chance roll above failed'],
    [5, 'condition 5'],
    [6, 'if the mob above did not load'],
    [-1, 'condition -1'],
    [99, 'condition 99'],
  ])('reads %i as %s', (condition, label) => {
    expect(resetConditionLabel(condition)).toBe(label);
  });
});

describe('resetConditionChoices', () => {
  const known = [0, 1, 2, 3, 4, 6];

  it.each([
    [3, known],
    [5, [0, 1, 2, 3, 4, 5, 6]],
    [12, [...known, 12]],
  ])('with condition %i offers %j, each under its own label', (current, offered) => {
    const choices = resetConditionChoices(current);
    expect(choices.map(([condition]) => condition)).toEqual(offered);
    expect(choices.find(([condition]) => condition === current)?.[1]).toBe(resetConditionLabel(current));
    expect(new Set(choices.map(([, label]) => label)).size).toBe(choices.length);
  });
});
