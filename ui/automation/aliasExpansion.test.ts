// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { aliasTexts, expandAliases, maxAliasChain, maxExpansionText } from './aliasExpansion';
import type { Alias } from './profileRecords';

function alias(word: string, expansion: string, fields: Partial<Alias> = {}): Alias {
  return { id: `a-${word}`, word, expansion, ...fields };
}

const variables: Record<string, string> = { 'var.target': 'orc', 'var.note': 'one\ntwo', hp: '40' };
const lookup = (key: string) => variables[key];

function expand(aliases: readonly Alias[], text: string): { commands: string[]; errors: string[] } {
  const errors: string[] = [];
  const commands = expandAliases(aliases, text, lookup, (message) => errors.push(message));
  return { commands, errors };
}

describe('alias expansion', () => {
  it.each<[string, Alias[], string, string[]]>([
    [
      'fills in the words and splits the commands',
      [alias('k', 'kill %1;kick')],
      'k orc',
      ['kill orc', 'kick'],
    ],
    ['splits at line breaks too', [alias('k', 'kill %1\n\n  kick  ')], 'K orc', ['kill orc', 'kick']],
    [
      'passes "%*" the whole argument text',
      [alias('say2', 'say %*;say %*')],
      'say2  hi  there ',
      ['say hi  there', 'say hi  there'],
    ],
    ['leaves absent words and "%0" empty', [alias('x', 'a%0b %2 %9.')], 'x one', ['ab  .']],
    [
      'reads variables, with line breaks as blanks',
      [alias('t', 'kill ${var.target};say ${var.note}')],
      't',
      ['kill orc', 'say one two'],
    ],
    [
      'expands aliases inside aliases',
      [alias('a', 'b %1;c'), alias('b', 'bash %1')],
      'a orc',
      ['bash orc', 'c'],
    ],
    ['takes the first alias of a word', [alias('k', 'kick'), alias('K', 'kill')], 'k', ['kick']],
    ['leaves a command without alias as it stands', [alias('k', 'kick')], '  look  ', ['  look  ']],
    ['never matches an alias without a word', [alias('', 'oops')], '', ['']],
    ['gives nothing for an expansion of blanks', [alias('nothing', ' ; ;\n')], 'nothing', []],
    [
      'uses "otherwise" when the conditions fail',
      [
        alias('h', 'heal %1', {
          otherwise: 'flee',
          conditions: [{ left: '${hp}', comparison: 'below', right: '%2' }],
        }),
      ],
      'h me 30',
      ['flee'],
    ],
    [
      'uses the expansion when they hold, with the arguments in the conditions',
      [
        alias('h', 'heal %1', {
          otherwise: 'flee',
          conditions: [{ left: '${hp}', comparison: 'below', right: '%2' }],
        }),
      ],
      'h me 50',
      ['heal me'],
    ],
    [
      'has an empty "otherwise" when absent',
      [alias('h', 'heal', { conditions: [{ left: 'a', comparison: 'is', right: 'b' }] })],
      'h',
      [],
    ],
  ])('%s', (_case, aliases, text, commands) => {
    expect(expand(aliases, text)).toEqual({ commands, errors: [] });
  });

  it.each<[string, Alias[], string, string]>([
    ['names the loop it found', [alias('a', 'b'), alias('b', 'a')], 'a', 'Alias loop: a → b → a'],
    ['names a self-reference', [alias('x', 'x')], 'x', 'Alias loop: x → x'],
    [
      'names the alias with the missing variable',
      [alias('t', 'look;kill ${var.missing}')],
      't',
      'An automation variable in "t" has no value.',
    ],
    [
      'stops runaway expansions',
      [
        alias('w', 'w1;w1;w1;w1;w1;w1;w1;w1'),
        alias('w1', 'w2;w2;w2;w2;w2;w2;w2;w2'),
        alias('w2', 'n;n;n;n;n;n;n;n'),
      ],
      'w',
      'That alias expands into too many steps.',
    ],
  ])('%s and sends nothing', (_case, aliases, text, error) => {
    expect(expand(aliases, text)).toEqual({ commands: [], errors: [error] });
  });

  it('allows a chain of 16 aliases and refuses one of 17', () => {
    const chain = (length: number) =>
      Array.from({ length }, (_, index) =>
        alias(`c${index}`, index === length - 1 ? 'say end' : `c${index + 1}`),
      );
    expect(expand(chain(maxAliasChain), 'c0')).toEqual({ commands: ['say end'], errors: [] });
    expect(expand(chain(maxAliasChain + 1), 'c0')).toEqual({
      commands: [],
      errors: [aliasTexts.tooManySteps],
    });
  });

  it('counts up to 512 commands of one expansion', () => {
    const fanOut = (count: number) => [alias('f', Array.from({ length: count }, () => 'n').join(';'))];
    // The typed command counts as one.
    expect(expand(fanOut(511), 'f').commands).toHaveLength(511);
    expect(expand(fanOut(512), 'f')).toEqual({ commands: [], errors: [aliasTexts.tooManySteps] });
  });

  it('keeps a separator in an argument inside its command', () => {
    expect(expand([alias('k', 'kill %1;kick')], 'k orc;drop')).toEqual({
      commands: ['kill orc;drop', 'kick'],
      errors: [],
    });
  });

  it.each([7, 16])(
    'stops a chain of %i aliases that each repeat their arguments ten times, at once and without sending',
    (links) => {
      // Shared in another player's profile, each link grows the command tenfold.
      const bomb = Array.from({ length: links }, (_, index) =>
        alias(`b${index}`, `${index === links - 1 ? 'say' : `b${index + 1}`}${' %*'.repeat(10)}`),
      );
      // Unbounded, sixteen links would write 10^16 copies and never end; bench/automation/aliasChain.ts times it.
      expect(expand(bomb, 'b0 boom')).toEqual({ commands: [], errors: [aliasTexts.tooMuchText] });
    },
  );

  it('writes up to 64 KiB of commands in one expansion', () => {
    const twice = [alias('twice', 'say %*;say %*')];
    const half = 'x'.repeat(maxExpansionText / 2 - 'say %*'.length);
    expect(expand(twice, `twice ${half}`).commands).toEqual([`say ${half}`, `say ${half}`]);
    expect(expand(twice, `twice ${half}x`)).toEqual({ commands: [], errors: [aliasTexts.tooMuchText] });
    const variable = [alias('v', 'say ${var.long}')];
    variables['var.long'] = 'y'.repeat(maxExpansionText);
    expect(expand(variable, 'v')).toEqual({ commands: [], errors: [aliasTexts.tooMuchText] });
    delete variables['var.long'];
  });
});
