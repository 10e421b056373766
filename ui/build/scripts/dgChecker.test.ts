// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { checkDgScript } from './dgChecker';
import type { DgIssue } from './dgIssue';
import {
  dgBuiltinCommands,
  dgCommandHosts,
  dgCoreWords,
  hostCommandNames,
  type DgHost,
  type ScriptCommandInfo,
} from './dgWords';

const builtin = hostCommandNames([]);
const command = (name: string, hosts = 7): ScriptCommandInfo => ({
  name,
  hosts,
  trusted: false,
  description: '',
});
/** Issues as "line:column message", the way a builder reads them. */
const found = (source: string, host?: DgHost, commands = builtin) =>
  checkDgScript(source, commands, host).map(
    (issue: DgIssue) => `${issue.line}:${issue.column} ${issue.message}`,
  );

describe('the word sets', () => {
  it('know the 27 core words and the 84 commands of a game that sent no list', () => {
    expect(dgCoreWords.size).toBe(27);
    expect(dgBuiltinCommands.size).toBe(84);
    for (const word of dgCoreWords) expect(dgBuiltinCommands.has(word)).toBe(true);
    for (const word of dgCommandHosts.keys()) expect(dgBuiltinCommands.has(word)).toBe(true);
  });

  it.each([
    ['mob', ['mecho', 'say', 'wat', 'echo', 'mkill']],
    ['obj', ['oecho', 'wat', 'echo', 'opurge']],
    ['room', ['wecho', 'echo', 'wsend']],
    [undefined, ['mecho', 'say', 'oecho', 'wat', 'wecho', 'echo', 'opurge', 'wsend', 'mkill']],
  ] as const)('keep the catalog commands whose hosts include %s, lower-cased', (host, names) => {
    const catalog = [
      command('mecho', 1),
      command('Say', 1),
      command('MKILL', 1),
      command('oecho', 2),
      command('opurge', 2),
      command('wecho', 4),
      command('wsend', 4),
      command('wat', 3),
      command('Echo', 7),
    ];
    expect([...hostCommandNames(catalog, host)].sort()).toEqual([...names].sort());
  });
});

describe('checking a script', () => {
  it.each<[string, string, DgHost | undefined, string[]]>([
    ['an empty source', '', 'mob', []],
    ['comments and blank lines', '* a note\n   \n\t* another', 'room', []],
    ['a closed if', 'if %actor.level% > 5\n  say hi\nend', 'mob', []],
    ['an if left open', 'if %actor.level% > 5', undefined, ['1:1 if opened here is not closed.']],
    [
      'end on a while',
      'while 1\nend',
      undefined,
      ['2:1 Use done to close while or switch, not end.', '1:1 while opened here is not closed.'],
    ],
    ['done on an if', 'if 1\n  done\nend', undefined, ['2:3 Use end to close if, not done.']],
    [
      'a second else',
      'if 1\nelse\nelse\nend',
      undefined,
      ['3:1 No elseif or second else is allowed after else.'],
    ],
    [
      'elseif after else',
      'if 1\nelse\nelseif 2\nend',
      undefined,
      ['3:1 No elseif or second else is allowed after else.'],
    ],
    ['else without if', 'else', undefined, ['1:1 else requires an open if block.']],
    [
      'ELSEIF inside a while',
      'while 1\n ELSEIF x\ndone',
      undefined,
      ['2:2 elseif requires an open if block.'],
    ],
    ['an else with an expression', 'if 1\nelse  x\nend', undefined, ['2:7 Else takes no expression.']],
    ['case outside a switch', 'case 1', undefined, ['1:1 case requires an open switch block.']],
    [
      'default inside an if of a switch',
      'switch x\nif 1\ndefault\nend\ndone',
      undefined,
      ['3:1 default requires an open switch block.'],
    ],
    [
      'two defaults',
      'switch %a%\ncase 1\nbreak\ndefault\ndefault\ndone',
      undefined,
      ['5:1 A switch may have only one default.'],
    ],
    [
      'a default with an expression',
      'switch x\ndefault 2\ndone',
      undefined,
      ['2:9 Default takes no expression.'],
    ],
    ['end alone', 'end', undefined, ['1:1 end has no matching opening block.']],
    ['done with an argument', 'while 1\ndone now', undefined, ['2:6 done takes no arguments.']],
    [
      'end alone with an argument',
      ' end x',
      undefined,
      ['1:2 end has no matching opening block.', '1:6 end takes no arguments.'],
    ],
    [
      'break without a switch',
      'while 1\nbreak\ndone',
      undefined,
      ['2:1 Break requires an open switch block.'],
    ],
    ['break in an if inside a switch', 'switch 1\ncase 1\nif 2\nbreak\nend\ndone', undefined, []],
    ...(['wait', 'set', 'eval', 'persist', 'punset'] as const).map(
      (word): [string, string, DgHost | undefined, string[]] => [
        `${word} alone`,
        `  ${word}`,
        undefined,
        [`1:${3 + word.length} ${word} needs an argument.`],
      ],
    ),
    [
      'an if without expression',
      'if',
      undefined,
      ['1:4 An expression is required.', '1:1 if opened here is not closed.'],
    ],
    ['a stray parenthesis', 'if x)\nend', undefined, ['1:5 Closing parenthesis has no opening parenthesis.']],
    ['an open parenthesis', 'if (%x% == 1\nend', undefined, ['1:13 Missing closing parenthesis.']],
    ['an open quote in a case', 'switch x\ncase "a\ndone', undefined, ['2:8 Unclosed quote.']],
    ['an elseif without expression', 'if 1\nelseif\nend', undefined, ['2:8 An expression is required.']],
    ['an open expansion', 'say %actor.name', 'mob', ['1:5 Variable expansion is missing its closing %.']],
    ['a literal percent', 'say 100%% sure', 'mob', []],
    ['say in a room', 'say hello', 'room', ['1:1 Command “say” is not available on this trigger host.']],
    [
      'oecho on a mobile',
      '  Oecho hi',
      'mob',
      ['1:3 Command “Oecho” is not available on this trigger host.'],
    ],
    [
      'wsend on an object',
      'wsend %actor% hi',
      'obj',
      ['1:1 Command “wsend” is not available on this trigger host.'],
    ],
    ['a host-only command without a host', 'wsend %actor% hi', undefined, []],
    ['echo as an expansion word', '%echo% hi', 'room', []],
    [
      'an unknown command',
      'frobnicate it',
      undefined,
      ['1:1 Unknown or unsupported script command “frobnicate”.'],
    ],
    [
      'an unknown expansion word',
      '%frob% it',
      undefined,
      ['1:1 Unknown or unsupported script command “%frob%”.'],
    ],
  ])('%s', (_name, source, host, expected) => {
    expect(found(source, host)).toEqual(expected);
  });

  it('reports several problems of one line in the order of the checks', () => {
    expect(found(`if %x ${'y'.repeat(2050)}`, 'mob')).toEqual([
      '1:1 Line exceeds 2,048 characters.',
      '1:4 Variable expansion is missing its closing %.',
      '1:1 if opened here is not closed.',
    ]);
    expect(found('  say  %a(%%)% 50% all', 'room')).toEqual([
      '1:12 Empty variable expansion.',
      '1:18 Variable expansion is missing its closing %.',
      '1:3 Command “say” is not available on this trigger host.',
    ]);
  });

  it.each([
    [
      'a game list without the command',
      [command('echo')],
      'mecho hi',
      ['1:1 Unknown or unsupported script command “mecho”.'],
    ],
    ['a game list with it in another case', [command('MECHO', 1)], 'mecho hi', []],
    ['a game list without a core word', [command('echo')], 'nop\nwait 1', []],
    ['a game list with a command of its own', [command('mpurge', 1)], 'mpurge all', []],
    ['no game list', [], 'mecho hi', []],
  ])('with %s, judges commands by it', (_name, catalog, source, expected) => {
    expect(found(source, 'mob', hostCommandNames(catalog, 'mob'))).toEqual(expected);
  });

  it('judges a command the game gives only to another host as unknown here, as the editor and a save both see it', () => {
    const catalog = [command('say', 1), command('echo')];
    expect(found('say hi', 'room', hostCommandNames(catalog, 'room'))).toEqual([
      '1:1 Unknown or unsupported script command “say”.',
      '1:1 Command “say” is not available on this trigger host.',
    ]);
    expect(found('say hi', 'mob', hostCommandNames(catalog, 'mob'))).toEqual([]);
  });

  it('reports blocks left open at their opening lines, outermost first', () => {
    expect(found('while 1\n  if 2\n    switch 3\n    done\n  * still open')).toEqual([
      '1:1 while opened here is not closed.',
      '2:1 if opened here is not closed.',
    ]);
  });

  it.each([
    ['LF', '\n'],
    ['CR LF', '\r\n'],
    ['CR', '\r'],
  ])('numbers lines split at %s', (_name, lineBreak) => {
    const source = ['* greet', 'if %actor.is_pc%', '  say hi %actor.name', 'done', ''].join(lineBreak);
    expect(found(source, 'mob')).toEqual([
      '3:10 Variable expansion is missing its closing %.',
      '4:1 Use end to close if, not done.',
      '2:1 if opened here is not closed.',
    ]);
  });

  it('counts a mixed source line by line, and a CR LF pair as one break', () => {
    expect(found('if 1\r\n\r\rend\nend')).toEqual(['5:1 end has no matching opening block.']);
  });

  it.each([
    ['one blank', 'castlevel 40', 11],
    ['two blanks', 'castlevel  40', 12],
    ['a tab', 'castlevel\t40', 11],
    ['a tab and blanks after indentation', '\t  castlevel \t 40', 16],
  ])('points argument messages at the argument after %s', (_name, line, column) => {
    expect(found(line)).toEqual([`1:${column} Castlevel needs a spellcaster level from 1 to 39.`]);
  });
});

describe('the limits', () => {
  const filler = (bytes: number, unit: string) => `* ${unit.repeat((bytes - 2) / Buffer.byteLength(unit))}`;
  it.each([
    ['65,536 ASCII bytes', filler(65_536, 'a'), []],
    ['65,537 ASCII bytes', `${filler(65_536, 'a')}b`, ['1:1 Script exceeds 65,536 bytes.']],
    ['65,536 bytes of two-byte letters', filler(65_536, 'é'), []],
    ['65,538 bytes of two-byte letters', filler(65_538, 'é'), ['1:1 Script exceeds 65,536 bytes.']],
    ['65,538 bytes of four-byte letters', filler(65_538, '😀'), ['1:1 Script exceeds 65,536 bytes.']],
    ['65,534 bytes of four-byte letters', filler(65_534, '😀'), []],
  ])('a script of %s', (_name, source, expected) => {
    expect(found(source)).toEqual(expected);
  });

  it('reports an oversized script once, however many lines it has', () => {
    const lines = Array.from({ length: 4_000 }, () => 'nop 0123456789abcd');
    expect(found(lines.join('\n')).filter((issue) => issue.includes('bytes'))).toEqual([
      '1:1 Script exceeds 65,536 bytes.',
    ]);
  });

  it.each([
    ['2,048 characters', `  nop ${'x'.repeat(2_044)}  `, []],
    ['2,049 characters', `  nop ${'x'.repeat(2_045)}  `, ['1:3 Line exceeds 2,048 characters.']],
    ['2,048 characters of surrogate pairs', `nop ${'😀'.repeat(2_044)}`, []],
    [
      '2,049 characters of surrogate pairs',
      `nop ${'😀'.repeat(2_045)}`,
      ['1:1 Line exceeds 2,048 characters.'],
    ],
  ])('a line of %s after trimming', (_name, source, expected) => {
    expect(found(source)).toEqual(expected);
  });

  const nested = (depth: number) =>
    [
      ...Array.from({ length: depth }, (_, at) => `${' '.repeat(at)}if ${at}`),
      ...Array(depth).fill('end'),
    ].join('\n');
  it.each([
    [32, []],
    [33, ['33:33 Nesting exceeds 32 blocks.', '66:1 end has no matching opening block.']],
  ])('%i nested blocks', (depth, expected) => {
    expect(found(nested(depth))).toEqual(expected);
  });

  const expansions = (depth: number) => `echo ${'%a('.repeat(depth)}${')%'.repeat(depth)}`;
  it.each([
    [8, []],
    // The refused "%" opens nothing, so the one meant to close it is read as another opening.
    [9, ['1:30 Variable nesting exceeds 8 expansions.', '1:34 Variable nesting exceeds 8 expansions.']],
  ])('%i nested expansions', (depth, expected) => {
    expect(found(expansions(depth))).toEqual(expected);
  });
});
