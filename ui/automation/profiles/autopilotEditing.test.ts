// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { insertWord, ruleSeconds } from './autopilotEditing';

describe('the numbers of a rule', () => {
  it.each([
    ['0.2', 0.5],
    ['0', 2.7],
    ['', 2.7],
    ['-3', 0.5],
    ['4.5', 4.5],
    ['45', 30],
  ])('gives the seconds box %j the pause %d', (text, seconds) => {
    expect(ruleSeconds(text)).toBe(seconds);
  });
});

describe('inserting a target word', () => {
  it.each([
    ['', 0, 0, { text: '$tank', caret: 5 }],
    ['cast heal', 9, 9, { text: 'cast heal $tank', caret: 15 }],
    ['cast heal ', 10, 10, { text: 'cast heal $tank', caret: 15 }],
    ['rescue X;kick', 7, 8, { text: 'rescue $tank;kick', caret: 12 }],
    ['healfoo', 4, 4, { text: 'heal $tank foo', caret: 11 }],
    ['a;b', 2, 2, { text: 'a;$tank b', caret: 8 }],
  ] as const)('into %j at %d to %d gives %j', (text, start, end, result) => {
    expect(insertWord(text, start, end, '$tank')).toEqual(result);
  });
});
