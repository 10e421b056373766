// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { Dice } from '../model/prototypeRecord';
import {
  argumentChoices,
  argumentWidget,
  pzarHealPreview,
  pzarHealText,
  spellArgumentKind,
  spellOptions,
  splitArgumentLabel,
} from './procedureArguments';

describe('procedure arguments', () => {
  it.each([
    ['spell ID (0 = none)', 'Spell', '0 = none'],
    ['room number', 'Room number', ''],
    ['target mode (0 = tank, 1 = random)', 'Target mode', '0 = tank, 1 = random'],
    ['mob ID (who (exactly) to load))', 'Mob', 'who (exactly) to load)'],
    ['IDENTITY', 'IDENTITY', ''],
  ])('"%s" splits into "%s" and "%s"', (label, main, hint) => {
    expect(splitArgumentLabel(label)).toEqual({ main, hint });
  });

  it.each([
    [
      '0 = tank, 1 = random; 2 = caster',
      [
        [0, 'tank'],
        [1, 'random'],
        [2, 'caster'],
      ],
    ],
    [
      '1: north, 2:south',
      [
        [1, 'north'],
        [2, 'south'],
      ],
    ],
    [
      '-1 all, 3 one',
      [
        [-1, 'all'],
        [3, 'one'],
      ],
    ],
    ['0 = none', undefined],
    ['1 - 10', undefined],
    ['tank or random', undefined],
    ['', undefined],
  ])('the hint "%s" lists %j', (hint, choices) => {
    expect(argumentChoices(hint)).toEqual(choices?.map(([value, label]) => ({ value, label })));
  });

  it.each<[string, number, string, string | undefined]>([
    ['device_cast_spell', 1, 'level', 'item'],
    ['device_cast_spell', 2, 'spell ID', 'catalog'],
    ['mob_stop_spell', 3, 'anything', 'catalog'],
    ['mob_stop_spell', 4, 'anything', undefined],
    ['stop_spell', 5, '', 'catalog'],
    ['mob_caster', 2, 'Spell number (to cast)', 'catalog'],
    ['mob_bard', 1, 'song name', 'catalog'],
    ['mob_bard', 1, 'spell/song id', 'catalog'],
    ['mob_caster', 1, 'spells known', undefined],
    ['mob_caster', 1, 'spell level', undefined],
  ])('%s argument %s labelled "%s" picks a spell from %s', (procedure, position, label, source) => {
    expect(spellArgumentKind(procedure, position, label)).toBe(source);
  });

  it.each([
    ['unused', 'mob_throw', 4, ' ', undefined],
    [
      'the blocking hint on the first slot',
      'mob_stop_spell',
      1,
      'spell ID (blocked)',
      {
        kind: 'spell',
        source: 'catalog',
        main: 'Spell',
        hint: 'blocked',
        note: 'Leave every spell slot empty to block all spells and songs.',
      },
    ],
    [
      'no blocking hint on the second slot',
      'mob_stop_spell',
      2,
      'spell ID',
      { kind: 'spell', source: 'catalog', main: 'Spell', hint: '', note: '' },
    ],
    [
      'a damage type',
      'mob_cleave',
      2,
      'damage category (0 any, 1 fire)',
      { kind: 'category', main: 'Damage type', hint: '' },
    ],
    [
      'choices of a mode',
      'mob_throw',
      3,
      'target mode (0 = tank, 1 = random)',
      {
        kind: 'choices',
        main: 'Target mode',
        hint: '0 = tank, 1 = random',
        choices: [
          { value: 0, label: 'tank' },
          { value: 1, label: 'random' },
        ],
      },
    ],
    [
      'a range is a number',
      'mob_throw',
      3,
      'target count (1 - 5, 1 = one)',
      { kind: 'number', main: 'Target count', hint: '1 - 5, 1 = one' },
    ],
    [
      'a list not for a mode is a number',
      'mob_throw',
      1,
      'damage (0 = none, 1 = some)',
      { kind: 'number', main: 'Damage', hint: '0 = none, 1 = some' },
    ],
    [
      'a class with one choice is a number',
      'mob_guard',
      1,
      'class (3 = thief)',
      { kind: 'number', main: 'Class', hint: '3 = thief' },
    ],
  ])('%s', (_, procedure, position, label, widget) => {
    expect(argumentWidget(procedure, position, label)).toEqual(widget);
  });

  const spells = [
    { id: 12, name: 'fireball', supported: true },
    { id: 4, name: 'bless', supported: true },
    { id: 30, name: 'armor', supported: false },
    { id: 2, name: 'bless', supported: true },
  ];

  it.each([
    [0, []],
    [12, []],
    [77, [{ value: 77, label: 'Existing spell/song #77', disabled: false }]],
  ])('a spell picker holding %s lists the spells by name, then id', (value, unknown) => {
    expect(spellOptions(spells, value)).toEqual([
      { value: 0, label: 'None', disabled: false },
      ...unknown,
      { value: 30, label: 'armor (not supported in this casting mode)', disabled: true },
      { value: 2, label: 'bless', disabled: false },
      { value: 4, label: 'bless', disabled: false },
      { value: 12, label: 'fireball', disabled: false },
    ]);
  });

  it.each<[string, Dice, number, number, string]>([
    ['both bounds', [10, 10, 500], 20, 10, '≈ 55–111 HP (10–20% of ~555 HP)'],
    ['one bound', [10, 10, 500], 15, 0, '≈ 83 HP (15% of ~555 HP)'],
    ['no bounds', [10, 10, 500], 0, 0, '≈ 66–111 HP (12–20% of ~555 HP)'],
    ['only a large upper bound', [10, 10, 500], 0, 30, '≈ 66–166 HP (12–30% of ~555 HP)'],
    ['only a small upper bound', [10, 10, 500], -4, 5, '≈ 5–27 HP (1–5% of ~555 HP)'],
    ['a tiny mob', [0, 0, -5], 10, 20, '≈ 1 HP (10–20% of ~1 HP)'],
  ])('heals with %s', (_, dice, a1, a2, text) => {
    expect(pzarHealText(pzarHealPreview(dice, a1, a2))).toBe(text);
  });
});
