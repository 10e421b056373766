// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { helpBodyStats, helpEntryChecks, helpRuleChecks, type HelpCheckCode } from './helpChecks';
import type { HelpDraft } from '../../session/builder/helpRequests';

const lines = (...text: string[]) => text.join('\n');
const good = lines(
  "Usage: sing 'slow' <target>",
  "       play 'slow'",
  '',
  'Slows the target.',
  '',
  'Details: Lasts longer at higher levels.',
  '',
  'See also: BARD, "BATTLE HARMONIES"',
);
const index = ['bard', ' Battle Harmonies ', 'SLOW'];

describe('the figures of a help body', () => {
  it.each<[string, string, ReturnType<typeof helpBodyStats>]>([
    ['an empty body', '', { lines: 0, bytes: 0, maxWidth: 0 }],
    ['one line with its line end', 'abc\n', { lines: 1, bytes: 4, maxWidth: 3 }],
    ['a final empty line', 'a\nbb\n\n', { lines: 3, bytes: 6, maxWidth: 2 }],
    ['a lone line end', '\n', { lines: 1, bytes: 1, maxWidth: 0 }],
    ['wide characters and a tab', '漢字\tx', { lines: 1, bytes: 8, maxWidth: 9 }],
    ['Windows line ends', 'ab\r\ncd\r\n', { lines: 2, bytes: 8, maxWidth: 2 }],
  ])('%s', (_, body, stats) => {
    expect(helpBodyStats(body)).toEqual(stats);
  });
});

describe('the live house-style checks', () => {
  it('passes a body in the house style, listing every check in order', () => {
    expect(helpRuleChecks(good, index)).toEqual([
      { code: 'width', ok: true, message: 'Maximum body width: 39 / 78 columns' },
      { code: 'missingUsage', ok: true, message: 'Usage: required, with first command on the same line' },
      { code: 'missingSeeAlso', ok: true, message: 'See also: required footer' },
      { code: 'quoteLinks', ok: true, message: 'Multi-word related topics use double quotes' },
      { code: 'uppercaseLinks', ok: true, message: 'Related topics use uppercase names' },
      { code: 'links', ok: true, message: 'Related topics resolve in the help index' },
      { code: 'usageIndent', ok: true, message: 'Usage continuation lines have 7-space indentation' },
      { code: 'retiredRulesSource', ok: true, message: 'No retired Rules Source header' },
      { code: 'rawMacros', ok: true, message: 'No raw C macros' },
      { code: 'diceFormulas', ok: true, message: 'No raw dice formulas' },
    ]);
  });

  it.each<[string, string, readonly string[] | null, HelpCheckCode, boolean, string]>([
    [
      'a line of 79 columns',
      `${good}\n${'x'.repeat(79)}`,
      index,
      'width',
      false,
      'Maximum body width: 79 / 78 columns',
    ],
    [
      'a line of 78 columns',
      `${good}\n${'x'.repeat(78)}`,
      index,
      'width',
      true,
      'Maximum body width: 78 / 78 columns',
    ],
    [
      'wide characters past 78 columns',
      `${good}\n${'漢'.repeat(40)}`,
      index,
      'width',
      false,
      'Maximum body width: 80 / 78 columns',
    ],
    [
      'no Usage',
      'Text.\nSee also: BARD',
      index,
      'missingUsage',
      false,
      'Usage: required, with first command on the same line',
    ],
    [
      'Usage with its command on the next line',
      'Usage:\n       sing x',
      index,
      'missingUsage',
      false,
      'Usage: required, with first command on the same line',
    ],
    ['no See also', 'Usage: x', index, 'missingSeeAlso', false, 'See also: required footer'],
    ['an empty See also', 'See also:   ', index, 'missingSeeAlso', false, 'See also: required footer'],
    [
      'an unquoted multi-word topic',
      'See also: BATTLE HARMONIES',
      index,
      'quoteLinks',
      false,
      'Multi-word related topics use double quotes',
    ],
    [
      'a topic with an inner quote',
      'See also: "BATTLE "HARMONIES"',
      index,
      'quoteLinks',
      false,
      'Multi-word related topics use double quotes',
    ],
    [
      'a lower-case topic',
      'See also: BARD, slow',
      index,
      'uppercaseLinks',
      false,
      'Related topics use uppercase names',
    ],
    ['no help index', good, null, 'links', false, 'Related topic links: help index unavailable'],
    [
      'topics the index lacks',
      'See also: SLOW, "BATTLE DANCE", bard, FLY',
      index,
      'links',
      false,
      'Unknown related topics: "BATTLE DANCE", FLY',
    ],
    [
      'a continuation indented 3 blanks',
      'Usage: a\n   b',
      index,
      'usageIndent',
      false,
      'Usage continuation lines have 7-space indentation',
    ],
    [
      'a continuation indented 8 blanks',
      'Usage: a\n        b',
      index,
      'usageIndent',
      false,
      'Usage continuation lines have 7-space indentation',
    ],
    [
      'a line after a continuation indented 2 blanks',
      `Usage: a\n${' '.repeat(7)}b\n  c`,
      index,
      'usageIndent',
      false,
      'Usage continuation lines have 7-space indentation',
    ],
    [
      'a Usage line without a command',
      'Text\nusage:',
      index,
      'usageIndent',
      false,
      'Usage continuation lines have 7-space indentation',
    ],
    [
      'indented text after a blank line',
      'Usage: a\n\n   text',
      index,
      'usageIndent',
      true,
      'Usage continuation lines have 7-space indentation',
    ],
    [
      'a Rules Source header',
      'Text\n  Rules Source : book',
      index,
      'retiredRulesSource',
      false,
      'No retired Rules Source header',
    ],
    [
      'a lower-case Rules Source header',
      'rules source:',
      index,
      'retiredRulesSource',
      false,
      'No retired Rules Source header',
    ],
    [
      'rules source in prose',
      'The rules source is old.',
      index,
      'retiredRulesSource',
      true,
      'No retired Rules Source header',
    ],
    ['a level macro', 'Uses GET_LEVEL(ch).', index, 'rawMacros', false, 'No raw C macros'],
    ['an affect macro', 'Sets AFF_BLIND.', index, 'rawMacros', false, 'No raw C macros'],
    ['a macro in lower case', 'get_level', index, 'rawMacros', true, 'No raw C macros'],
    ['a macro prefix inside a word', 'THIS_ONE', index, 'rawMacros', true, 'No raw C macros'],
    [
      'a dice formula with a bonus',
      'Deals 3d6+2 damage.',
      index,
      'diceFormulas',
      false,
      'No raw dice formulas',
    ],
    ['a dice formula in capitals', '2D4', index, 'diceFormulas', false, 'No raw dice formulas'],
    ['a die without a count', 'a d20 roll', index, 'diceFormulas', true, 'No raw dice formulas'],
  ])('%s', (_, body, names, code, ok, message) => {
    expect(helpRuleChecks(body, names).find((check) => check.code === code)).toEqual({ code, ok, message });
  });
});

describe('the checks of an open entry', () => {
  const entry = (patch: Partial<HelpDraft> = {}): HelpDraft => ({
    tag: 'slow',
    keywords: 'SLOW',
    levels: [],
    cost: '',
    body: good,
    ...patch,
  });
  const failing = (draft: HelpDraft) => helpEntryChecks(draft).filter((check) => !check.ok);

  it('passes an entry within every limit', () => {
    expect(helpEntryChecks(entry())).toEqual([
      { code: 'headerWidth', ok: true, message: 'Maximum saved header width: 20 / 78 columns' },
      { code: 'costLimit', ok: true, message: 'Cost fits the 127-byte help field' },
      { code: 'bodyLimit', ok: true, message: 'Body fits the 8191-byte help field' },
    ]);
  });

  it.each<[string, Partial<HelpDraft>, string[]]>([
    ['a long tag', { tag: 'x'.repeat(70) }, ['Maximum saved header width: 86 / 78 columns']],
    ['long keywords', { keywords: 'X'.repeat(63) }, ['Maximum saved header width: 79 / 78 columns']],
    [
      'a long cost of a class skill',
      { levels: [10], cost: 'x'.repeat(70) },
      ['Maximum saved header width: 81 / 78 columns'],
    ],
    ['a long cost of a general topic, which is not printed', { cost: 'x'.repeat(70) }, []],
    ['a cost of 127 bytes', { cost: `a${'€'.repeat(42)}` }, []],
    ['a cost of 129 bytes in 43 characters', { cost: '€'.repeat(43) }, ['Cost fits the 127-byte help field']],
    ['a body of exactly 8,191 bytes', { body: 'x'.repeat(8191) }, []],
    ['a body of 8,192 bytes', { body: 'x'.repeat(8192) }, ['Body fits the 8191-byte help field']],
    [
      'a body of 8,192 bytes in 4,096 characters',
      { body: 'é'.repeat(4096) },
      ['Body fits the 8191-byte help field'],
    ],
  ])('%s', (_, patch, messages) => {
    expect(failing(entry(patch)).map((check) => check.message)).toEqual(messages);
  });
});
