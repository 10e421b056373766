// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  checkMobEdits,
  checkMobNumbers,
  mobNumberError,
  mobNumberHint,
  type LimitedMobField,
} from './mobNumberLimits';
import type { MobRecord } from './prototypeRecord';
import { bossMob } from '../../testing/lootTesting';

describe("a mobile's number limits", () => {
  it.each<[LimitedMobField, string]>([
    ['armor', 'Whole number from -32,768 to 32,767.'],
    ['hitroll', 'Whole number from -32,768 to 32,767.'],
    ['level', 'Whole number from 1 to 39.'],
    ['alignment', 'Whole number from -1,000 to 1,000.'],
    ['sex', 'Whole number from 0 to 2.'],
    ['gold', 'Whole number from 0 to 2,147,483,647.'],
    ['exp', 'Whole number from -2,147,483,648 to 2,147,483,647. Negative values are saved as 0.'],
  ])('hints %s', (field, hint) => {
    expect(mobNumberHint(field)).toBe(hint);
  });

  it.each<[LimitedMobField, unknown, string | undefined]>([
    ['level', 40, 'Mobile level must be between 1 and 39.'],
    ['level', 0, 'Mobile level must be between 1 and 39.'],
    ['level', 39, undefined],
    ['level', 1.5, 'Mobile level must be a whole number from 1 to 39.'],
    ['level', Number.NaN, 'Mobile level must be a whole number from 1 to 39.'],
    ['level', '12', 'Mobile level must be a whole number from 1 to 39.'],
    ['armor', -32_769, 'Armor class must be between -32,768 and 32,767.'],
    ['hitroll', 32_767, undefined],
    ['alignment', 1_001, 'Alignment must be between -1,000 and 1,000.'],
    ['sex', 3, 'Sex must be between 0 and 2.'],
    ['gold', 2_147_483_648, 'Gold must be between 0 and 2,147,483,647.'],
    ['exp', -2_147_483_648, undefined],
    ['exp', 2 ** 53, 'Experience must be a whole number from -2,147,483,648 to 2,147,483,647.'],
  ])('judges %s %s', (field, value, error) => {
    expect(mobNumberError(field, value)).toBe(error);
  });

  const edits = (...fields: string[]) => fields.map((field) => ({ field, value: '', label: field }));
  it.each<[string, Partial<MobRecord>, string[], string | undefined]>([
    [
      'the level comes first even when not edited',
      { level: 40, gold: -1 },
      ['gold'],
      'Mobile level must be between 1 and 39.',
    ],
    [
      'then the edited fields in the order of the edits',
      { gold: -1, sex: 9 },
      ['sex', 'gold'],
      'Sex must be between 0 and 2.',
    ],
    ['fields not edited are not checked', { gold: -1 }, ['short'], undefined],
    [
      'fields without limits are passed over',
      { gold: -1 },
      ['short', 'gold'],
      'Gold must be between 0 and 2,147,483,647.',
    ],
  ])('checks edits: %s', (_, patch, fields, error) => {
    expect(checkMobEdits(bossMob(patch), edits(...fields))).toBe(error);
  });

  it('checks every limited field in its order when no list is given', () => {
    expect(checkMobNumbers(bossMob({ hitroll: 40_000, exp: 0.5 }))).toBe(
      'Experience must be a whole number from -2,147,483,648 to 2,147,483,647.',
    );
    expect(checkMobNumbers(bossMob({ hitroll: 40_000, exp: 0.5 }), ['hitroll'])).toBe(
      'Hitroll must be between -32,768 and 32,767.',
    );
    expect(checkMobNumbers(bossMob())).toBeUndefined();
  });
});
