// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { classLevelsText, helpGamePreview, previewHighlight } from './helpPreview';
import type { HelpDraft } from '../../session/builder/helpRequests';

const divider = '-'.repeat(76);
const entry = (patch: Partial<HelpDraft> = {}): HelpDraft => ({
  tag: 'battle_harmonies',
  keywords: 'BATTLE HARMONIES',
  levels: [],
  cost: '',
  body: 'Text.\n',
  ...patch,
});
const header = [divider, 'Help Tag      : battle_harmonies', 'Help Keywords : BATTLE HARMONIES', divider];
const classCodes = ['', 'Class abbreviations: HELP CLASS CODES.'];

describe('the class levels line', () => {
  it.each<[HelpDraft['levels'], string]>([
    [[10, 12], 'M10, C12'],
    [[0, 0, 0, 0, 0, 0, 0, 0, 0, 20], 'B20'],
    [[31, -1, 'x', 5.5, '7', 30, 1], 'P7, AP30, N1'],
    [undefined, ''],
    [[], ''],
  ])('%j gives "%s"', (levels, text) => {
    expect(classLevelsText(levels)).toBe(text);
  });
});

describe('the entry as the game prints it', () => {
  it.each<[string, Partial<HelpDraft>, string[]]>([
    ['a general topic framed with its title', {}, [...header, 'BATTLE HARMONIES', '', 'Text.', divider]],
    ['a general topic laid out by hand', { body: '=== X ===\ntext\n' }, ['=== X ===', 'text']],
    ['a general topic starting with dashes', { body: '--\ntext' }, ['--', 'text']],
    [
      'an entry without a tag',
      { tag: '  ', body: 'Text.' },
      [divider, 'Help Tag      :   ', header[2], divider, 'UNTITLED', '', 'Text.', divider],
    ],
    [
      'a skill with an amount',
      { levels: [10, 12], cost: '30 Movement Points (V)', body: 'Usage: x\n' },
      [
        ...header,
        'BATTLE HARMONIES',
        '',
        'Level:     M10, C12',
        'Cost:      30 Movement Points (V)',
        '',
        'Usage: x',
        ...classCodes,
        divider,
      ],
    ],
    [
      'a skill without a cost',
      { levels: [5], body: '=== laid out ===' },
      [
        ...header,
        'BATTLE HARMONIES',
        '',
        'Level:     M5',
        'Cost:      no mana cost listed for this skill',
        '',
        '=== laid out ===',
        ...classCodes,
        divider,
      ],
    ],
    [
      'a bard song with a prompt and the class codes already named',
      {
        levels: [0, 0, 0, 0, 0, 0, 0, 0, 0, 20],
        cost: 'Sing: 20 mana | Play: 10 mana',
        body: 'prompt: ♫ LS ♫\nSee HELP CLASS CODES.',
      },
      [
        ...header,
        'BATTLE HARMONIES',
        '',
        'Level:     B20',
        'Cost (Sing): 20 mana',
        'Cost (Play): 10 mana',
        'prompt: ♫ LS ♫',
        'See HELP CLASS CODES.',
        divider,
      ],
    ],
  ])('%s', (_, patch, printed) => {
    expect(helpGamePreview(entry(patch)).split('\n')).toEqual(printed);
  });
});

describe('the highlighted part of a preview line', () => {
  it.each<[string, string]>([
    ['Help Tag      : x', 'Help Tag      :'],
    ['Help Keywords : X', 'Help Keywords :'],
    ['Level:     M10', 'Level:'],
    ['Cost (Sing): 20', 'Cost (Sing):'],
    ['Cost (Play): 20', 'Cost (Play):'],
    ['Cost:      5 Ki (KI)', 'Cost:'],
    ['Prompt:     ♫ LS ♫', 'Prompt:'],
    ['Usage : x', 'Usage :'],
    ['Details: x', 'Details:'],
    ['See also: BARD', 'See also:'],
    ['-'.repeat(20), '-'.repeat(20)],
    ['-'.repeat(19), ''],
    ['Text: x', ''],
    [' Usage: x', ''],
  ])('"%s"', (line, highlight) => {
    const parts = previewHighlight(line);
    expect(parts.highlight).toBe(highlight);
    expect(parts.highlight + parts.rest).toBe(line);
  });
});
