// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { parseWait, splitCommandList, splitOnSeparator, typedLines, variableText } from './commandSplitting';

describe('typedLines', () => {
  it.each([
    ['look', ['look']],
    ['n\r\ne\ns', ['n', 'e', 's']],
    ['say a\rb', ['say ab']],
    ['a\r\r\nb\r', ['a', 'b']],
    ['a\n', ['a', '']],
    ['', ['']],
  ])('%j gives %j', (text, lines) => {
    expect(typedLines(text)).toEqual(lines);
  });
});

describe('splitOnSeparator', () => {
  it.each([
    ['n;e', ';', ['n', 'e']],
    ['n;;e', ';', ['n;e']],
    ['n;;;e', ';', ['n;', 'e']],
    ['n;;;;e', ';', ['n;;e']],
    [';', ';', ['']],
    [' ; ;; ', ';', [';']],
    [';;;', ';', [';']],
    ['  say hi  ', ';', ['  say hi  ']],
    [' n ; e ;', ';', ['n', 'e']],
    ['n;e', '', ['n;e']],
    ['n*e;s', '*', ['n', 'e;s']],
    ['get all**corpse*eat', '*', ['get all*corpse', 'eat']],
    ['cast 😀 x😀y', '😀', ['cast', 'x', 'y']],
  ])('splits %j at %j into %j', (line, separator, parts) => {
    expect(splitOnSeparator(line, separator)).toEqual(parts);
  });
});

describe('parseWait', () => {
  it.each([
    ['#wait 2', 2],
    ['#wait 2ms', 2],
    ['#wait 2 MS', 2],
    ['#wait 2s', 2000],
    ['#wait 2 S', 2000],
    ['#wait 1.5s', 1500],
    ['#wait 0.0004s', 0],
    ['#wait 2.5', 3],
    ['  #wait\t250  ', 250],
    ['#wait 90s', 60_000],
    ['#wait 60001', 60_000],
  ])('reads %j as %d ms', (text, milliseconds) => {
    expect(parseWait(text)).toBe(milliseconds);
  });

  it.each([
    '#wait',
    '#wait soon',
    '#wait 2 minutes',
    '#wait -2',
    '#wait .5',
    '#wait 2.',
    '#wait2',
    '#WAIT 2',
    'say #wait 2',
  ])('does not take %j for a pause', (text) => {
    expect(parseWait(text)).toBeUndefined();
  });
});

describe('splitCommandList', () => {
  it('splits at ";" and line breaks, whatever the separator, keeping only non-empty trimmed commands', () => {
    expect(splitCommandList(' n ;; e\r\n\n  look ;\n')).toEqual(['n', 'e', 'look']);
    expect(splitCommandList(' ; \n ')).toEqual([]);
  });
});

describe('a value inside a command', () => {
  it.each([
    ['orc;drop all', ';', 'orc;;drop all'],
    ['a;;b', ';', 'a;;;;b'],
    ['line one\r\nline two\nthree', ';', 'line one  line two three'],
    ['n*e', '*', 'n**e'],
    ['a;b', '', 'a;b'],
  ])('%j with separator %j is %j', (value, separator, expected) => {
    expect(variableText(value, separator)).toBe(expected);
  });
});
