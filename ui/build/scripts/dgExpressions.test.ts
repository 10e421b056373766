// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { checkDgExpansions, checkDgExpression } from './dgExpressions';
import { dgError } from './dgIssue';

describe('an expression', () => {
  it.each([
    ['%actor.level% > 5', []],
    ['(%a% == 1) && (%b% != "x)")', []],
    ['"a \\" quote"', []],
    ['   ', [dgError(4, 10, 'An expression is required.')]],
    [
      ')(',
      [
        dgError(4, 10, 'Closing parenthesis has no opening parenthesis.'),
        dgError(4, 12, 'Missing closing parenthesis.'),
      ],
    ],
    [
      'a)) "b',
      [
        dgError(4, 11, 'Closing parenthesis has no opening parenthesis.'),
        dgError(4, 12, 'Closing parenthesis has no opening parenthesis.'),
        dgError(4, 16, 'Unclosed quote.'),
      ],
    ],
    ['("x\\"', [dgError(4, 15, 'Unclosed quote.'), dgError(4, 15, 'Missing closing parenthesis.')]],
  ])('%j at line 4, column 10', (expression, expected) => {
    expect(checkDgExpression(expression, 4, 10)).toEqual(expected);
  });
});

describe('expansions', () => {
  it.each([
    [' %actor.name% says 100%%', []],
    [' %actor.has_item(%self.vnum%)%', []],
    [' %self.varexists("(%")%', []],
    [' %%%', [dgError(2, 8, 'Variable expansion is missing its closing %.')]],
    [' %a(%%)%', [dgError(2, 10, 'Empty variable expansion.')]],
    [
      ' %a(%b',
      [
        dgError(2, 6, 'Variable expansion is missing its closing %.'),
        dgError(2, 9, 'Variable expansion is missing its closing %.'),
      ],
    ],
    [' %a))%', []],
    [' %a("\\")%', [dgError(2, 6, 'Variable expansion is missing its closing %.')]],
  ])('in %j after a word at offset 4', (text, expected) => {
    expect(checkDgExpansions(text, 2, 4)).toEqual(expected);
  });
});
