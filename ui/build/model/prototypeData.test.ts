// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { isFieldLocked, isFieldUnavailable } from './fieldAvailability';
import { parsePrototypeRecord, PROTOTYPE_WITHOUT_NUMBER, UNKNOWN_PROTOTYPE_KIND } from './prototypeData';
import { stoneRoom } from '../../testing/editModelTesting';
import { bossMob } from '../../testing/lootTesting';
import { flatProfile, weapon } from '../../testing/mythicTesting';

describe('a "Builder.Data" payload', () => {
  it.each([
    [
      'a room',
      stoneRoom({
        motion: { destination: 3005, interval: 9, ignoreFly: true, ignoreBoat: false, text: 'x' },
      }),
    ],
    [
      'a mobile',
      bossMob({ defaultPosition: 5, bossSize: 6, mythics: [{ source: 1, chance: 400, override: false }] }),
    ],
    [
      'an object',
      weapon({
        mythic_profile: flatProfile(),
        looks: [{ words: 'runes', text: 'Old.' }],
        unavailableFields: ['perm'],
      }),
    ],
  ])('reads %s as the game sent it', (_, record) => {
    expect(parsePrototypeRecord(JSON.parse(JSON.stringify(record)))).toEqual(record);
  });

  it('fills what the game left out with empty values and drops a revision that is not whole', () => {
    expect(parsePrototypeRecord({ kind: 'room', vnum: 5, revision: 1.5 })).toEqual({
      kind: 'room',
      vnum: 5,
      name: '',
      description: '',
      sector: '',
      flags: [],
      exits: [],
      looks: [],
      motion: null,
    });
    expect(parsePrototypeRecord({ kind: 'mob', vnum: 6, exits: 'ignored' })).toMatchObject({
      hitdice: [0, 0, 0],
      forge: null,
      mythic: null,
      flags: [],
    });
  });

  it.each<[string, unknown, string]>([
    ['nothing', undefined, UNKNOWN_PROTOTYPE_KIND],
    ['an unknown kind', { kind: 'zone', vnum: 1 }, UNKNOWN_PROTOTYPE_KIND],
    ['a number that is not whole', { kind: 'obj', vnum: '12' }, PROTOTYPE_WITHOUT_NUMBER],
    ['a negative number', { kind: 'obj', vnum: -1 }, PROTOTYPE_WITHOUT_NUMBER],
    [
      'a list where a name belongs',
      { kind: 'room', vnum: 3, name: ['x'] },
      'Could not read the name field the game sent for room #3.',
    ],
    [
      'a flag that is not a name',
      { kind: 'room', vnum: 3, flags: ['DARK', 4] },
      'Could not read the flags field the game sent for room #3.',
    ],
    [
      'an exit of an unknown reset state',
      { kind: 'room', vnum: 3, exits: [{ dir: 'north', to: 4, resetState: 7 }] },
      'Could not read the exit field the game sent for room #3.',
    ],
    [
      'a level that is text',
      { kind: 'mob', vnum: 8, level: 'ten' },
      'Could not read the level field the game sent for mob #8.',
    ],
    [
      'dice of two numbers',
      { kind: 'mob', vnum: 8, hitdice: [1, 2] },
      'Could not read the hitdice field the game sent for mob #8.',
    ],
    [
      'a procedure entry of the wrong length',
      { kind: 'mob', vnum: 8, specs: { list: [['mob_roar', 1]] } },
      'Could not read the special procedure list field the game sent for mob #8.',
    ],
    [
      'a profile without grades',
      { kind: 'obj', vnum: 9, mythic_profile: { weights: [0, 0, 0, 0, 0, 0] } },
      'Could not read the Mythic profile field the game sent for object #9.',
    ],
  ])('refuses %s with a sentence', (_, payload, message) => {
    expect(() => parsePrototypeRecord(payload)).toThrow(message);
  });
});

describe('field availability', () => {
  const record = bossMob({ unavailableFields: ['default_position'] });
  it.each<[string, boolean, boolean, boolean]>([
    ['default_position', true, true, true],
    ['default_position', false, true, false],
    ['level', true, false, false],
  ])('%s on the engine interface %s: unavailable %s, locked %s', (field, directApi, unavailable, locked) => {
    expect(isFieldUnavailable(record, field)).toBe(unavailable);
    expect(isFieldLocked(record, field, directApi)).toBe(locked);
  });
});
