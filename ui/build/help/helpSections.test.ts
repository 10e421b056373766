// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  harmonyPrompt,
  helpPrompt,
  helpSection,
  setHelpPrompt,
  setHelpSection,
  type HelpSectionLabel,
} from './helpSections';

const lines = (...text: string[]) => text.join('\n');
const seven = ' '.repeat(7);
const nine = ' '.repeat(9);

describe('reading a section as one line', () => {
  it.each<[string, string, HelpSectionLabel, string]>([
    [
      'Usage lines joined by slashes',
      lines('Usage: cast x', `${seven}cast y`, 'Text'),
      'Usage',
      'cast x / cast y',
    ],
    ['a label in any case', 'usage:   cast x', 'Usage', 'cast x'],
    ['Windows line ends', `Usage: a\r\n${seven}b\r\nText`, 'Usage', 'a / b'],
    ['Details lines joined by blanks', lines('Details: a', `${nine}b`), 'Details', 'a b'],
    ['only lines indented exactly to the text', lines('Details: a', `${nine} b`, `${nine}c`), 'Details', 'a'],
    ['See also over two lines', lines('See also: A,', `${' '.repeat(10)}B`), 'See also', 'A, B'],
    ['the first of two sections', lines('See also: A', 'See also: B'), 'See also', 'A'],
    ['no section', 'Text', 'Usage', ''],
    ['a label not at the line start', '  Usage: x', 'Usage', ''],
  ])('%s', (_, body, label, value) => {
    expect(helpSection(body, label)).toBe(value);
  });
});

describe('writing a section from one line', () => {
  it.each<[string, string, HelpSectionLabel, string, string]>([
    [
      'two commands split at a slash',
      '',
      'Usage',
      "sing 'slow' <target> / play 'slow'",
      lines("Usage: sing 'slow' <target>", `${seven}play 'slow'`),
    ],
    [
      'commands split at semicolons and line ends, empty ones dropped',
      '',
      'Usage',
      'a;; b\nc /',
      lines('Usage: a', `${seven}b`, `${seven}c`),
    ],
    [
      'multi-word topics quoted, all in capitals',
      '',
      'See also',
      'battle harmonies, bard',
      'See also: "BATTLE HARMONIES", BARD',
    ],
    [
      'quotes typed by hand kept once, empty items dropped',
      '',
      'See also',
      '"bard", , "battle harmonies"',
      'See also: BARD, "BATTLE HARMONIES"',
    ],
    [
      'Details inserted before See also',
      lines('Text.', '', 'See also: BARD'),
      'Details',
      'Lasts longer.',
      lines('Text.', '', 'Details: Lasts longer.', '', 'See also: BARD'),
    ],
    [
      'Usage inserted before the earliest later section',
      lines('Text.', 'See also: A', 'Details: b'),
      'Usage',
      'x',
      lines('Text.', 'Usage: x', '', 'See also: A', 'Details: b'),
    ],
    [
      'a section appended after one empty line',
      lines('Some text.', '', '', ''),
      'See also',
      'bard',
      lines('Some text.', '', 'See also: BARD'),
    ],
    ['a section alone in an empty body', '', 'See also', 'bard', 'See also: BARD'],
    [
      'a section replaced with its continuation lines',
      lines('Usage: old', `${seven}older`, 'Text'),
      'Usage',
      ' new ',
      lines('Usage: new', 'Text'),
    ],
    [
      'a section removed by a blank value',
      lines('Text', '', 'Usage: old', `${seven}older`),
      'Usage',
      '  ',
      lines('Text', ''),
    ],
    ['nothing added for a blank value', 'Text', 'Details', '', 'Text'],
    ['See also of only commas adds nothing', 'Text', 'See also', ' , "" ,', 'Text'],
  ])('%s', (_, body, label, value, result) => {
    expect(setHelpSection(body, label, value)).toBe(result);
  });

  it('wraps Details under its label and reads the same words back', () => {
    const value = Array.from({ length: 40 }, (_, i) => `note${i}`).join(' ');
    const body = setHelpSection('Text.', 'Details', value);
    const written = body.split('\n').slice(2);
    expect(written.length).toBeGreaterThan(1);
    expect(written[0].startsWith('Details: note0 ')).toBe(true);
    expect(written.slice(1).every((line) => /^ {9}\S/.test(line))).toBe(true);
    expect(written.every((line) => line.length <= 78)).toBe(true);
    expect(helpSection(body, 'Details')).toBe(value);
  });
});

describe('the harmony prompt line', () => {
  it.each<[string, string]>([
    ['Prompt:\t  ♫ LS ♫\nText', '♫ LS ♫'],
    ['PROMPT: x', 'x'],
    ['Text\nPrompt: x', ''],
    ['', ''],
  ])('reads %j as "%s"', (body, prompt) => {
    expect(helpPrompt(body)).toBe(prompt);
  });

  it.each<[string, string, string]>([
    ['Text', ' ♫ LS ♫ ', 'Prompt:     ♫ LS ♫\nText'],
    ['prompt: old\nText', 'new', 'Prompt:     new\nText'],
    ['Prompt: old\nText', '  ', 'Text'],
    ['', 'x', 'Prompt:     x'],
    ['Text\r\nMore', '', 'Text\nMore'],
  ])('sets it in %j to "%s"', (body, prompt, result) => {
    expect(setHelpPrompt(body, prompt)).toBe(result);
  });
});

describe('wrapping a prompt in harmony signs', () => {
  it.each<[string, string | undefined]>([
    ['LS', '♫ LS ♫'],
    ['  ♫LS♫ ', '♫ LS ♫'],
    ['♫ slow ♫ song', '♫ slow  song ♫'],
    [' ♫ ♫ ', undefined],
    ['', undefined],
  ])('"%s"', (text, prompt) => {
    expect(harmonyPrompt(text)).toBe(prompt);
  });
});
