// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { substituteMatches, substituteVariables } from './substitutions';

const values = { name: 'Aldric', hp: 40, maxhp: 120, talker: 'Bob' };
const captured = ['You hit the orc', 'the orc', 'hard'];

describe('captures and values in a step text', () => {
  it.each([
    ['kill %1', 'kill the orc'],
    ['%0!', 'You hit the orc!'],
    ['%3 and %9', ' and '],
    ['%10', 'the orc0'],
    ['%name has %hp of %maxhp', 'Aldric has 40 of 120'],
    ['%Name, %foo, %names, %%1', '%Name, %foo, %names, %the orc'],
    ['100% sure', '100% sure'],
    ['%constructor', '%constructor'],
  ])('%j becomes %j', (text, expected) => {
    expect(substituteMatches(text, captured, values)).toBe(expected);
  });

  it('passes every inserted value, and only those, through the escape', () => {
    const escape = (value: string) => `<${value}>`;
    expect(substituteMatches('tell %talker %1;look', captured, values, escape)).toBe(
      'tell <Bob> <the orc>;look',
    );
  });
});

describe('variables in a text', () => {
  const lookup = (key: string) => ({ hp: '40', 'var.target': 'orc;drop all', 'var.empty': '' })[key];

  it.each<[string, string | undefined]>([
    ['hit ${var.target}', 'hit orc;drop all'],
    ['${HP} left, ${Var.Target}', '40 left, orc;drop all'],
    ['[${var.empty}]', '[]'],
    ['${var.missing} and ${hp}', undefined],
    ['${1abc} ${var.} ${ hp }', '${1abc} ${var.} ${ hp }'],
    ['no references', 'no references'],
  ])('%j becomes %j', (text, expected) => {
    expect(substituteVariables(text, lookup)).toBe(expected);
  });
});
