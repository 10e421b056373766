// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  hasValueFlag,
  shownValues,
  toggleValueFlag,
  valueCatalog,
  valueChoices,
  valueLabel,
  weaponDiceHint,
  type ValueField,
} from './objectValues';

const answer = {
  type: 'WAND',
  fields: [
    { label: 'Casting level', kind: 'number', choices: [], hint: 'From 1.' },
    { label: '', kind: 'spell', choices: [], hint: '' },
    {
      label: 'Attack type',
      kind: 'attack',
      choices: [
        [3, 'SLASH'],
        [0, 'HIT'],
        [1, 'STING'],
        ['x', 'BAD'],
        [11, 'PIERCE_HARD'],
      ],
      hint: '',
    },
    {
      label: 'Lock',
      kind: 'flags',
      choices: [
        [1, 'CLOSEABLE'],
        [4, 'CLOSED'],
      ],
      hint: '',
    },
  ],
  spells: [
    [30, 'fireball', true],
    [12, 'cure light', true],
    [44, 'fireblast', false],
    [0, 'none', true],
  ],
};
const catalog = valueCatalog(answer);
if (!catalog) throw new Error('the fixture catalogue does not read');
const [level, spell, attack] = catalog.fields;
const shown = (choices: ReturnType<typeof valueChoices>) =>
  choices.map(({ value, name, disabled }) => `${value} ${name}${disabled ? ' [disabled]' : ''}`);

describe('valueCatalog', () => {
  it('reads the four fields and drops malformed choices', () => {
    expect(attack.choices).toEqual([
      [3, 'SLASH'],
      [0, 'HIT'],
      [1, 'STING'],
      [11, 'PIERCE_HARD'],
    ]);
    expect(level).toEqual({ label: 'Casting level', kind: 'number', choices: [], hint: 'From 1.' });
    expect(catalog.spells.map((s) => s.id)).toEqual([30, 12, 44]);
  });

  it.each([null, {}, { fields: [] }, { fields: [1, 2, 3] }, { fields: 'four' }])(
    'reads %j as no catalogue',
    (bad) => {
      expect(valueCatalog(bad)).toBeUndefined();
    },
  );
});

describe('valueChoices', () => {
  it.each<[string, ValueField, number, string[]]>([
    ['a known attack', attack, 3, ['0 Hit', '11 Pierce hard', '3 Slash', '1 Sting']],
    [
      'an unknown attack',
      attack,
      7,
      [
        '0 Hit',
        '11 Pierce hard',
        '3 Slash',
        '1 Sting',
        '7 Unknown existing value (7) — preserved [disabled]',
      ],
    ],
    [
      'an unknown negative value',
      attack,
      -3,
      [
        '0 Hit',
        '-3 Unknown existing value (-3) — preserved [disabled]',
        '11 Pierce hard',
        '3 Slash',
        '1 Sting',
      ],
    ],
    [
      'a spell',
      spell,
      30,
      ['-1 None', '12 cure light', '30 fireball', '44 fireblast (not supported by Wand) [disabled]'],
    ],
    [
      'no spell yet',
      spell,
      0,
      [
        '-1 None',
        '0 None (existing)',
        '12 cure light',
        '30 fireball',
        '44 fireblast (not supported by Wand) [disabled]',
      ],
    ],
    [
      'an unknown spell',
      spell,
      99,
      [
        '-1 None',
        '12 cure light',
        '30 fireball',
        '44 fireblast (not supported by Wand) [disabled]',
        '99 Unknown existing value (99) — preserved [disabled]',
      ],
    ],
    ['a field without choices', level, 17, []],
  ])('offers %s', (_case, field, current, choices) => {
    expect(shown(valueChoices(field, catalog.spells, 'WAND', current))).toEqual(choices);
  });

  it('stops offering a preserved value once another value is chosen', () => {
    expect(valueChoices(attack, [], 'WEAPON', 7).some((choice) => choice.value === 7)).toBe(true);
    expect(valueChoices(attack, [], 'WEAPON', 3).some((choice) => choice.value === 7)).toBe(false);
  });
});

describe('value labels', () => {
  it.each<[ValueField | undefined, string, number, string]>([
    [level, 'WAND', 0, 'Casting level'],
    [spell, 'WEAPON', 1, 'Damage dice'],
    [spell, 'WAND', 1, 'Unused / special value 1 (preserved)'],
    [undefined, 'LIGHT', 2, 'Hours of light (-1 forever)'],
    [undefined, 'LIGHT', 0, 'Special value 0'],
    [undefined, 'CONTAINER', 2, 'Key object'],
    [undefined, 'toString', 0, 'Special value 0'],
  ])('labels %j of %s value %i', (field, type, index, label) => {
    expect(valueLabel(field, type, index)).toBe(label);
  });

  it.each([
    ['WAND', [0, 1, 3]],
    ['STAFF', [0, 1, 3]],
    ['WEAPON', [0, 1, 2, 3]],
  ])('a %s shows values %j', (type, values) => {
    expect(shownValues(type)).toEqual(values);
  });
});

describe('flag values', () => {
  it.each([
    [5, 4, true, 1],
    [5, 2, false, 7],
    [0, 1, false, 1],
    [3, 0, false, 3],
  ])('value %i with flag %i: set %s, switched %i', (current, flag, set, switched) => {
    expect(hasValueFlag(current, flag)).toBe(set);
    expect(toggleValueFlag(current, flag)).toBe(switched);
  });
});

describe('weaponDiceHint', () => {
  it.each([
    ['WEAPON', [0, 2, 5, 3], '2d5 (avg 6.0)'],
    ['INSTRUMENT', [1, 3, 4, 0], '3d4 (avg 7.5)'],
    ['WEAPON', [0, 0, 5, 3], undefined],
    ['WEAPON', [0, 2], undefined],
    ['ARMOR', [0, 2, 5, 3], undefined],
  ])('a %s with %j shows %j', (type, values, hint) => {
    expect(weaponDiceHint(type, values)).toBe(hint);
  });
});
