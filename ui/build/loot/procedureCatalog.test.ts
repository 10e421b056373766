// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { procedureCatalogAnswer } from '../../testing/lootTesting';
import {
  damageCategoryLabel,
  defaultDamageCategories,
  procedureCandidates,
  procedureCatalog,
  procedureLabel,
  specDamageCategories,
  specRowFromCatalog,
  type ProcedureCatalogEntry,
} from './procedureCatalog';

const entry = (patch: Partial<ProcedureCatalogEntry>): ProcedureCatalogEntry => ({
  name: 'mob_cleave',
  on: 1,
  text: '',
  when: '',
  args: ['', '', '', '', ''],
  cat: '',
  term: false,
  ...patch,
});

describe('the procedure catalogue', () => {
  it('keeps named rows with five argument labels and every spell with whether it is supported', () => {
    const catalog = procedureCatalog({
      rows: [{ name: 'mob_guard', on: 1, args: ['guard room', 7], term: 1 }, { name: '  ' }, { on: 1 }],
      cats: [],
      spells: [
        [4, 'bless'],
        [30, 'word of recall', false],
      ],
    });
    expect(catalog.entries).toEqual([
      {
        name: 'mob_guard',
        on: 1,
        text: '',
        when: '',
        args: ['guard room', '', '', '', ''],
        cat: '',
        term: true,
      },
    ]);
    expect(catalog.byName.get('mob_guard')).toBe(catalog.entries[0]);
    expect(catalog.spells).toEqual([
      { id: 4, name: 'bless', supported: true },
      { id: 30, name: 'word of recall', supported: false },
    ]);
  });

  it.each([
    ['mob_cleave', 'Cleave'],
    ['obj_glow_bright', 'Glow bright'],
    ['room_bank', 'Bank'],
    ['sp_guild_guard', 'Guild guard'],
    ['pzar_maximus', 'Pzar maximus'],
    ['mob_mob_x', 'Mob x'],
  ])('labels %s as %s', (name, label) => {
    expect(procedureLabel(name)).toBe(label);
  });

  it.each<[string, ProcedureCatalogEntry[], readonly string[]]>([
    [
      'no damage category text gives the defaults',
      [entry({ args: ['damage', '', '', '', ''] })],
      defaultDamageCategories,
    ],
    [
      'a category label lists them',
      [entry({ cat: 'damage category (0 any, 1 physical, 2 fire)' })],
      ['any', 'physical', 'fire'],
    ],
    [
      'an argument label may list them, with = and :',
      [entry({ args: ['', '', 'Damage category (0=any; 1: holy; 2 = void)', '', ''] })],
      ['any', 'holy', 'void'],
    ],
    [
      'the first text wins',
      [entry({ cat: 'damage category (0 any, 1 frost)' }), entry({ cat: 'damage category (0 any, 1 fire)' })],
      ['any', 'frost'],
    ],
    [
      'a text without pairs is passed over',
      [entry({ cat: 'damage category' }), entry({ cat: 'damage category (0 any, 1 ice)' })],
      ['any', 'ice'],
    ],
    [
      'a gap gives the defaults',
      [entry({ cat: 'damage category (0 any, 2 fire)' })],
      defaultDamageCategories,
    ],
    [
      'a single name gives the defaults',
      [entry({ cat: 'damage category (0 any)' })],
      defaultDamageCategories,
    ],
  ])('damage categories: %s', (_, entries, categories) => {
    expect(specDamageCategories(entries)).toEqual(categories);
  });

  it.each([
    [0, 'Any kind'],
    [2, 'Fire'],
    [12, '12'],
  ])('category %s reads %s', (index, label) => {
    expect(damageCategoryLabel(defaultDamageCategories, index)).toBe(label);
  });

  it('starts a new entry always running, with the skip flag the catalogue gives', () => {
    expect(specRowFromCatalog(entry({ name: 'pzar_maximus', term: true }))).toEqual([
      'pzar_maximus',
      100,
      1,
      0,
      0,
      0,
      0,
      0,
      0,
    ]);
    expect(specRowFromCatalog(entry({}))).toEqual(['mob_cleave', 100, 0, 0, 0, 0, 0, 0, 0]);
  });

  const { entries } = procedureCatalog(procedureCatalogAnswer);
  const names = (kind: 'mob' | 'obj' | 'room', search = '') =>
    procedureCandidates(entries, kind, search).map((e) => e.name);

  it.each<['mob' | 'obj' | 'room', string, string[]]>([
    ['mob', '', ['mob_cleave', 'pzar_maximus', 'mob_stop_spell', 'mob_throw']],
    ['obj', '', ['device_cast_spell']],
    ['room', '', ['room_bank']],
    ['mob', 'stop spell', ['mob_stop_spell']],
    ['mob', 'HURT', ['pzar_maximus']],
    ['mob', 'cleave', ['mob_cleave']],
    ['mob', 'forge', []],
    ['mob', 'defender', []],
  ])('a %s searching "%s" may add %j', (kind, search, expected) => {
    expect(names(kind, search)).toEqual(expected);
  });

  it('offers defender procedures to objects and rooms but never to mobs', () => {
    const defender = [entry({ name: 'defender', on: 7 })];
    expect(procedureCandidates(defender, 'mob', '')).toEqual([]);
    expect(procedureCandidates(defender, 'obj', '')).toEqual(defender);
  });

  it('sorts entries of one label by name', () => {
    const twins = [entry({ name: 'sp_guard' }), entry({ name: 'mob_guard' })];
    expect(procedureCandidates(twins, 'mob', '').map((e) => e.name)).toEqual(['mob_guard', 'sp_guard']);
  });
});
