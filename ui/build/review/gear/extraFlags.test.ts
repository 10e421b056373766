// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { classNames, classRestrictionText, extraFlagBits } from './extraFlags';
import { attackStyleName, perMilleText, percentText, rangeText, statName } from './gearTexts';

describe('extra-flag texts', () => {
  it.each<[string, number[] | null]>([
    ['0', []],
    ['96', [5, 6]],
    ['64', [6]],
    ['ag', [26]],
    ['AB', [0, 1]],
    ['Z', [25]],
    ['f', [31]],
    ['4294967296', []],
    ['4294967297', [0]],
    ['', []],
    ['  3 ', [0, 1]],
    ['12abc', null],
    ['-5', null],
  ])('reads %j as its bits', (text, bits) => {
    const read = extraFlagBits(text);
    expect(read && [...read].sort((a, b) => a - b)).toEqual(bits);
  });

  it.each<[string, string]>([
    ['0', 'All classes'],
    [String(2 ** 14 + 2 ** 15), 'Immortals only'],
    [String(2 ** 15 + 2 ** 22), 'Cleric, Thief, Warrior, Paladin, Antipaladin, Ninja, Druid, Bard'],
    [
      String([15, 16, 17, 18, 19, 20, 21, 22, 29, 30].reduce((sum, bit) => sum + 2 ** bit, 0)),
      'No mortal classes',
    ],
    ['P', 'Cleric, Thief, Warrior, Paladin, Antipaladin, Ninja, Monk, Druid, Bard'],
    ['e', 'Mage, Cleric, Thief, Warrior, Paladin, Antipaladin, Ninja, Monk, Druid'],
    ['p', 'All classes'],
    ['x!', 'Class restrictions unavailable'],
  ])('gives %j the class text %j', (flags, text) => {
    expect(classRestrictionText(flags)).toBe(text);
  });

  it('names class letters and names, sorted and distinct', () => {
    expect(classNames(['W', 'Mk', 'Magic User', 'M', 'AntiPaladin', 'druid', 'Zz'])).toEqual([
      'Antipaladin',
      'Druid',
      'Mage',
      'Monk',
      'Warrior',
    ]);
  });
});

describe('gear review number texts', () => {
  it.each<[() => string, string]>([
    [() => percentText(12.5), '12.5%'],
    [() => percentText(20), '20%'],
    [() => percentText(1 / 3), '0.33%'],
    [() => percentText(Number.NaN), '0%'],
    [() => perMilleText(125), '12.5%'],
    [() => perMilleText(1500), '100%'],
    [() => perMilleText(-4), '0%'],
    [() => rangeText(5, 6), '5–6'],
    [() => rangeText(7, 7), '7'],
    [() => statName(13), 'Hit points'],
    [() => statName(29), 'Movement regeneration'],
    [() => statName(30), 'Unknown stat'],
    [() => statName(-1), 'Unknown stat'],
    [() => attackStyleName(3), 'Slash'],
    [() => attackStyleName(17), 'Stab'],
    [() => attackStyleName(18), 'Unlisted attack style'],
  ])('%#: reads %j', (text, expected) => {
    expect(text()).toBe(expected);
  });
});
