// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { conditionsHold } from './variableConditions';

const lookup = (key: string) => ({ hp: '40', 'var.mode': 'Heal', 'var.blank': '  ' })[key];
const asIs = (text: string) => text;

describe('conditions', () => {
  it.each<[string, unknown, boolean]>([
    ['absent hold', undefined, true],
    ['an empty list holds', [], true],
    ['a value that is no list fails', 'hp above 3', false],
    ['"is" compares without case', [{ left: '${var.mode}', comparison: 'is', right: 'heal' }], true],
    ['"is-not" too', [{ left: '${var.mode}', comparison: 'is-not', right: 'HEAL' }], false],
    ['"below" compares numbers', [{ left: '${hp}', comparison: 'below', right: '50' }], true],
    ['"at-most" includes equal', [{ left: '${hp}', comparison: 'at-most', right: '40' }], true],
    ['"above" excludes equal', [{ left: '${hp}', comparison: 'above', right: '40' }], false],
    ['"at-least" includes equal', [{ left: '${hp}', comparison: 'at-least', right: ' 40 ' }], true],
    ['numbers are not compared as texts', [{ left: '9', comparison: 'below', right: '10' }], true],
    ['a text where a number is needed fails', [{ left: 'lots', comparison: 'above', right: '1' }], false],
    [
      'a side blank after substitution fails for numbers',
      [{ left: '${var.blank}', comparison: 'below', right: '1' }],
      false,
    ],
    ['a blank side fails', [{ left: ' ', comparison: 'is', right: ' ' }], false],
    ['a missing value fails', [{ left: '${var.none}', comparison: 'is-not', right: 'x' }], false],
    ['an unknown comparison fails', [{ left: '1', comparison: 'equals', right: '1' }], false],
    ['an entry that is no object fails', [null], false],
    ['a side that is no text fails', [{ left: 3, comparison: 'is', right: '3' }], false],
    [
      'every condition must hold',
      [
        { left: '${hp}', comparison: 'above', right: '10' },
        { left: '${var.mode}', comparison: 'is', right: 'tank' },
      ],
      false,
    ],
  ])('%s', (_case, conditions, expected) => {
    expect(conditionsHold(conditions, lookup, asIs)).toBe(expected);
  });

  it('put the transform to work before the variables', () => {
    const transform = (text: string) => text.replace('%1', '${hp}');
    expect(conditionsHold([{ left: '%1', comparison: 'is', right: '40' }], lookup, transform)).toBe(true);
  });
});
