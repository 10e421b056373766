// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { mobRecord, objectRecord, roomRecord } from '../../testing/prototypeRecords';
import type { MobRecord, PrototypeRecord } from '../model/prototypeRecord';
import { COPY_KIND_UNSUPPORTED, COPY_KINDS_DIFFER, copyPrototype, type CopyMode } from './copyPrototype';

/** A source in another zone, at another revision, with fields its engine locks: none of it may carry over. */
const elsewhere = {
  zone: 12,
  revision: 40,
  unavailableFields: ['specs'],
  unavailableFieldReasons: { specs: 'Procedures are kept by the old engine.' },
};

const sourceRoom = roomRecord({
  vnum: 1201,
  ...elsewhere,
  name: 'The Workshop',
  description: 'Sawdust everywhere.',
  sector: 'inside',
  flags: ['INDOORS', 'PEACEFUL'],
  exits: [{ dir: 'down', to: 1202, key: -1, keywords: '', door: [] }],
  looks: [{ words: 'bench', text: 'A scarred bench.' }],
  motion: { destination: 1202, interval: 30, ignoreFly: false, ignoreBoat: true, text: 'You drift.' },
});

const sourceMob = mobRecord({
  vnum: 1210,
  ...elsewhere,
  forgeZone: { theme: 2, chance: 40 },
  keywords: 'apprentice',
  short: 'an apprentice',
  long: 'An apprentice sweeps.',
  description: 'Ink on every finger.',
  level: 3,
  flags: ['SENTINEL'],
  forge: null,
  mythic: null,
  mythics: [],
  bossSize: null,
  specs: { list: [['guild_guard', 100, 0, 0, 0, 0, 0, 0, 0]] },
});

const sourceObject = objectRecord({
  vnum: 1220,
  ...elsewhere,
  keywords: 'hammer',
  short: 'a hammer',
  long: 'A hammer rests here.',
  action: 'You swing the hammer.',
  look: 'A plain hammer.',
  looks: undefined,
  type: 'WEAPON',
  values: [0, 2, 4, 7],
  mythic_profile: { weights: [1_000_000, 0, 0, 0, 0, 0], grades: [] },
});

const targetPlace = { zone: 30, revision: 4 };

describe('copyPrototype', () => {
  it.each<
    [string, PrototypeRecord, PrototypeRecord, CopyMode, Partial<PrototypeRecord> & Record<string, unknown>]
  >([
    [
      'a room takes the text, sector, flags, looks and current and keeps its exits',
      roomRecord(),
      sourceRoom,
      'copy',
      {
        vnum: 3001,
        ...targetPlace,
        name: 'The Workshop',
        description: 'Sawdust everywhere.',
        sector: 'inside',
        flags: ['INDOORS', 'PEACEFUL'],
        exits: roomRecord().exits,
        looks: [{ words: 'bench', text: 'A scarred bench.' }],
        motion: sourceRoom.motion,
        specs: roomRecord().specs,
      },
    ],
    [
      'a room copies the same way in either mode, and a source without looks or current clears them',
      roomRecord({ motion: sourceRoom.motion }),
      { ...sourceRoom, looks: undefined as never, motion: undefined as never },
      'copystats',
      { looks: [], motion: null, name: 'The Workshop', exits: roomRecord().exits },
    ],
    [
      'a mobile takes every field but its place, Forge rule, named drops and boss size',
      mobRecord(),
      sourceMob,
      'copy',
      {
        vnum: 3201,
        ...targetPlace,
        zone: 32,
        revision: 7,
        keywords: 'apprentice',
        short: 'an apprentice',
        description: 'Ink on every finger.',
        level: 3,
        flags: ['SENTINEL'],
        forge: mobRecord().forge,
        mythic: mobRecord().mythic,
        mythics: mobRecord().mythics,
        bossSize: 6,
        specs: sourceMob.specs,
      },
    ],
    [
      'a mobile copying stats keeps its own words and descriptions',
      mobRecord(),
      sourceMob,
      'copystats',
      {
        keywords: 'goblin chieftain',
        short: 'the goblin chieftain',
        long: 'A scarred goblin chieftain snarls at you.',
        description: 'He wears a crown of bent nails.',
        level: 3,
        specs: sourceMob.specs,
      },
    ],
    [
      'an object takes every field but its place and Mythic profile',
      objectRecord(),
      sourceObject,
      'copy',
      {
        vnum: 3215,
        zone: 32,
        revision: 3,
        short: 'a hammer',
        action: 'You swing the hammer.',
        look: 'A plain hammer.',
        type: 'WEAPON',
        values: [0, 2, 4, 7],
        mythic_profile: null,
      },
    ],
    [
      'an object copying stats keeps its words, descriptions and looks',
      objectRecord(),
      sourceObject,
      'copystats',
      {
        keywords: 'crown nails',
        short: 'a crown of bent nails',
        long: 'A crown of bent nails lies here.',
        action: '',
        looks: objectRecord().looks,
        type: 'WEAPON',
        values: [0, 2, 4, 7],
      },
    ],
  ])('%s', (_, target, source, mode, expected) => {
    expect(copyPrototype(target, source, mode)).toMatchObject(expected);
  });

  it.each<[string, PrototypeRecord, PrototypeRecord]>([
    ['room', roomRecord(), sourceRoom],
    ['mobile', mobRecord(), sourceMob],
    ['object', objectRecord(), sourceObject],
  ])(
    'a %s copy keeps the target\u2019s zone, revision and field locks, even when it has none',
    (_, target, source) => {
      for (const mode of ['copy', 'copystats'] as const) {
        const base = copyPrototype(target, source, mode);
        expect(base).toMatchObject({ vnum: target.vnum, zone: target.zone, revision: target.revision });
        expect(base).not.toHaveProperty('unavailableFields');
        expect(base).not.toHaveProperty('unavailableFieldReasons');
        const locked = {
          ...target,
          unavailableFields: ['name'],
          unavailableFieldReasons: { name: 'Fixed.' },
        };
        expect(copyPrototype(locked, source, mode)).toMatchObject({
          unavailableFields: ['name'],
          unavailableFieldReasons: { name: 'Fixed.' },
        });
      }
    },
  );

  it.each([mobRecord(), mobRecord({ forgeZone: { theme: 1, chance: 25 } })])(
    'a mobile shows the Forge rule of its own zone, %#',
    (target) => {
      expect((copyPrototype(target, sourceMob, 'copy') as MobRecord).forgeZone).toEqual(target.forgeZone);
    },
  );

  it('an object copying stats onto one with a single look keeps that look and takes no list of looks', () => {
    const target = objectRecord({ looks: undefined, look: 'A crown.' });
    const base = copyPrototype(
      target,
      { ...sourceObject, looks: [{ words: 'head', text: 'Heavy.' }] },
      'copystats',
    );
    expect(base).toMatchObject({ look: 'A crown.' });
    expect(base).not.toHaveProperty('looks');
  });

  it('shares nothing with the records it was built from', () => {
    const source = mobRecord({ vnum: 1210 });
    const base = copyPrototype(mobRecord(), source, 'copy');
    (base as typeof source).flags.push('MEMORY');
    (base as typeof source).hitdice[0] = 99;
    expect(source.flags).toEqual(['SENTINEL', 'AGGRESSIVE']);
    expect(source.hitdice[0]).toBe(3);
  });

  it.each<[string, PrototypeRecord, PrototypeRecord, string]>([
    ['kinds differ', mobRecord(), objectRecord(), COPY_KINDS_DIFFER],
    [
      'the kind is none the game copies',
      { ...mobRecord(), kind: 'zone' } as unknown as PrototypeRecord,
      { ...mobRecord(), kind: 'zone' } as unknown as PrototypeRecord,
      COPY_KIND_UNSUPPORTED,
    ],
  ])('refuses when %s', (_, target, source, message) => {
    expect(() => copyPrototype(target, source, 'copy')).toThrow(message);
  });
});
