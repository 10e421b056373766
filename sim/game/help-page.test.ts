import { describe, expect, it } from 'vitest';
import type { HelpEntry } from './help-files';
import { helpPage } from './help-page';

const DIVIDER = '-'.repeat(76);
const entry = (change: Partial<HelpEntry>): HelpEntry => ({
  tag: 'bank',
  keywords: 'BANK',
  levels: Array<number>(10).fill(0),
  cost: '',
  body: 'Deposit coins here.\n',
  ...change,
});
const head = (tag: string, keywords: string, title: string) => [
  DIVIDER,
  `Help Tag      : ${tag}`,
  `Help Keywords : ${keywords}`,
  DIVIDER,
  title,
  '',
];

describe('a help entry as the help command prints it', () => {
  it.each([
    ['a general topic', entry({}), [...head('bank', 'BANK', 'BANK'), 'Deposit coins here.', DIVIDER]],
    [
      'a framed general topic as it stands',
      entry({ body: '== BANK ==\nCoins.\n\n' }),
      ['== BANK ==', 'Coins.'],
    ],
    [
      'a class skill with its levels and cost',
      entry({ tag: 'magic_missile', keywords: 'MAGIC MISSILE', levels: [1, 0, 0, 12], cost: '10 Mana (M)' }),
      [
        ...head('magic_missile', 'MAGIC MISSILE', 'MAGIC MISSILE'),
        'Level:     M1, W12',
        'Cost:      10 Mana (M)',
        '',
        'Deposit coins here.',
        '',
        'Class abbreviations: HELP CLASS CODES.',
        DIVIDER,
      ],
    ],
    [
      "a bard's song with a hybrid cost and a prompt line, naming the class codes itself",
      entry({
        tag: '',
        levels: [0, 0, 0, 0, 0, 0, 0, 0, 0, 20],
        cost: 'sing: 5 mana |PLAY: 2 mana ',
        body: 'Prompt:     ♫ LS ♫\nSee HELP CLASS CODES.\n',
      }),
      [
        ...head('', 'BANK', 'UNTITLED'),
        'Level:     B20',
        'Cost (Sing): 5 mana',
        'Cost (Play): 2 mana',
        'Prompt:     ♫ LS ♫',
        'See HELP CLASS CODES.',
        DIVIDER,
      ],
    ],
    [
      'a skill without a cost',
      entry({ levels: [0, 0, 31, 4] }),
      [
        ...head('bank', 'BANK', 'BANK'),
        'Level:     W4',
        'Cost:      no mana cost listed for this skill',
        '',
      ].concat(['Deposit coins here.', '', 'Class abbreviations: HELP CLASS CODES.', DIVIDER]),
    ],
  ])('prints %s', (_case, help, lines) => {
    expect(helpPage(help)).toBe(`${lines.join('\n')}\n`);
  });
});
