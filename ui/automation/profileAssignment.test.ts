// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  activeProfiles,
  addRouteAlias,
  assignedProfile,
  enableAutoForProfile,
  isRunnableRule,
} from './profileAssignment';
import type { AutopilotRule, ProfilesStore } from './profileRecords';
import { normalizeProfiles } from './profilesStore';

const seeded = ['monk', 'monk-v4', 'druid', 'druid-v2', 'mage'];

function storeWith(extra: Record<string, unknown> = {}): ProfilesStore {
  return normalizeProfiles({
    profiles: [
      { id: 'everyone', name: 'Everyone', aliases: [{ id: 'e1', word: 'home', expansion: 'recall' }] },
      { id: 'healer', name: 'Healer', classes: ['Cleric'] },
      {
        id: 'holy',
        name: 'Holy',
        classes: ['cleric', 'Paladin'],
        aliases: [{ id: 'h1', word: 'Bless', expansion: 'x' }],
      },
      { id: 'tank', name: 'Tank', classes: ['Warrior'] },
    ],
    seeded,
    ...extra,
  });
}

describe('the profile a character runs', () => {
  const store = storeWith({ assigned: { aelis: 'tank', borin: 'none', mira: 'deleted', zed: 'everyone' } });

  it.each<[string, string, string, string | undefined]>([
    ['an assignment wins over the class', 'Aelis', 'Cleric', 'tank'],
    ['the name is looked up in lower case', 'AELIS', 'Bard', 'tank'],
    ['"none" gives no own profile', 'Borin', 'Warrior', undefined],
    ['an assignment to a deleted profile falls back to the class', 'Mira', 'Paladin', 'holy'],
    ['Everyone is never an own profile', 'Zed', 'Warrior', 'tank'],
    ['without assignment the first profile of the class, without case', 'Nim', 'CLERIC', 'healer'],
    ['a class nobody lists gives none', 'Nim', 'Bard', undefined],
    ['a character without a class gets none', 'Nim', '', undefined],
    ['a name like a property of every object is just a name', 'constructor', 'Warrior', 'tank'],
  ])('%s', (_case, name, className, expected) => {
    expect(assignedProfile(store, name, className)?.id).toBe(expected);
  });

  it('is Everyone first, then the own profile', () => {
    expect(activeProfiles(store, 'Aelis', 'Cleric').map((profile) => profile.id)).toEqual([
      'everyone',
      'tank',
    ]);
    expect(activeProfiles(store, 'Borin', 'Cleric').map((profile) => profile.id)).toEqual(['everyone']);
    const withoutEveryone = {
      ...store,
      profiles: store.profiles.filter((profile) => profile.id !== 'everyone'),
    };
    expect(activeProfiles(withoutEveryone, 'Nim', 'Warrior').map((profile) => profile.id)).toEqual(['tank']);
    expect(activeProfiles(withoutEveryone, 'Borin', 'Warrior')).toEqual([]);
  });
});

describe('a map route saved as an alias', () => {
  const cleric = { name: 'Nim', className: 'Cleric' };

  it("goes into the character's own profile and expands into the commands", () => {
    const result = addRouteAlias(storeWith(), cleric, '  to-temple_2 ', ['open north', 'n', 'e']);
    if (!result.saved) throw new Error(result.error);
    expect(result.profileName).toBe('Healer');
    const healer = result.store.profiles.find((profile) => profile.id === 'healer');
    expect(healer?.aliases).toEqual([
      { id: expect.stringMatching(/^p/), word: 'to-temple_2', expansion: 'open north;n;e' },
    ]);
    expect(result.store.profiles.filter((profile) => profile.id !== 'healer')).toEqual(
      storeWith().profiles.filter((profile) => profile.id !== 'healer'),
    );
  });

  it('goes into Everyone for a character without an own profile', () => {
    const result = addRouteAlias(storeWith(), { name: 'Nim', className: 'Bard' }, 'inn', ['s']);
    expect(result.saved && result.profileName).toBe('Everyone');
  });

  it.each<[string, string, string[], ProfilesStore, string]>([
    [
      'an empty name',
      '  ',
      ['n'],
      storeWith(),
      'Use 1–63 letters, numbers, underscores or hyphens for the alias name.',
    ],
    [
      'a name with a blank',
      'to inn',
      ['n'],
      storeWith(),
      'Use 1–63 letters, numbers, underscores or hyphens for the alias name.',
    ],
    [
      'a name with a separator',
      'go;drop',
      ['n'],
      storeWith(),
      'Use 1–63 letters, numbers, underscores or hyphens for the alias name.',
    ],
    [
      'a name of 64 characters',
      'x'.repeat(64),
      ['n'],
      storeWith(),
      'Use 1–63 letters, numbers, underscores or hyphens for the alias name.',
    ],
    ['no commands', 'inn', [], storeWith(), 'Choose a destination first.'],
    [
      'a word of Everyone',
      'HOME',
      ['n'],
      storeWith(),
      'The alias "HOME" already exists in an active profile. Choose a different name.',
    ],
    [
      'a word of the own profile',
      'bless',
      ['n'],
      storeWith({ assigned: { nim: 'holy' } }),
      'The alias "bless" already exists in an active profile. Choose a different name.',
    ],
    [
      'no active profile',
      'inn',
      ['n'],
      {
        ...storeWith(),
        profiles: storeWith().profiles.filter(
          (profile) => profile.id !== 'everyone' && profile.id !== 'healer' && profile.id !== 'holy',
        ),
      },
      'No active profile is available to save this alias.',
    ],
  ])('is refused for %s', (_case, word, commands, store, error) => {
    expect(addRouteAlias(store, cleric, word, commands)).toEqual({ saved: false, error });
  });

  it('accepts the longest name and a word only an inactive profile uses', () => {
    expect(addRouteAlias(storeWith(), cleric, 'x'.repeat(63), ['n']).saved).toBe(true);
    expect(addRouteAlias(storeWith(), cleric, 'bless', ['n']).saved).toBe(true);
  });
});

describe('a runnable rule', () => {
  const rule: AutopilotRule = {
    id: 'r',
    enabled: true,
    command: 'kick',
    every: 0.5,
    when: [
      { kind: 'level-atleast', value: 0 },
      { kind: 'ready', value: 'kidodge' },
    ],
  };

  it.each<[string, Partial<AutopilotRule>, boolean]>([
    ['a finished rule', {}, true],
    ['switched off', { enabled: false }, false],
    ['a blank command', { command: '  ' }, false],
    ['a pause under half a second', { every: 0.4 }, false],
    ['no conditions', { when: [] }, true],
    ['a blank text value', { when: [{ kind: 'ready', value: ' ' }] }, false],
    ['a number for a text kind', { when: [{ kind: 'ready', value: 3 }] }, false],
    ['a text for a number kind', { when: [{ kind: 'mana-above', value: '50' }] }, false],
    ['a negative number', { when: [{ kind: 'mana-above', value: -1 }] }, false],
    ['an unknown kind', { when: [{ kind: 'moon-phase', value: 1 }] }, false],
    ['a condition that never holds', { when: [{ kind: '', value: '' }] }, false],
  ])('%s: %s', (_case, change, runnable) => {
    expect(isRunnableRule({ ...rule, ...change })).toBe(runnable);
  });
});

describe('switching Auto on for a profile', () => {
  const runnable = { id: 'r', enabled: true, command: 'heal', every: 2, when: [] };
  const store = (rules: unknown[]) =>
    normalizeProfiles({
      profiles: [
        { id: 'everyone', name: 'Everyone', autopilot: rules },
        { id: 'healer', name: 'Healer', classes: ['Cleric'], autopilot: rules },
        { id: 'tank', name: 'Tank', classes: ['Warrior'] },
      ],
      assigned: { ola: 'healer', pim: 'tank', quin: 'none' },
      auto: { rex: false, ola: false },
      seeded,
    });
  const characters = [
    { name: 'Nim', className: 'Cleric' },
    { name: 'Borin', className: 'Warrior' },
    { name: 'Pim', className: 'Cleric' },
  ];

  it('covers the characters of the profile, given or assigned, leaving the ones switched off off', () => {
    expect(enableAutoForProfile(store([runnable]), 'healer', characters).auto).toEqual({
      rex: false,
      ola: false,
      nim: true,
    });
  });

  it('covers every character for Everyone, leaving the ones switched off off', () => {
    expect(enableAutoForProfile(store([runnable]), 'everyone', characters).auto).toEqual({
      rex: false,
      ola: false,
      nim: true,
      borin: true,
      pim: true,
      quin: true,
    });
  });

  it('switches nobody on again after every character was switched off', () => {
    const once = enableAutoForProfile(store([runnable]), 'healer', characters);
    const stopped = {
      ...once,
      auto: Object.fromEntries(Object.keys(once.auto).map((name) => [name, false])),
    };
    const edited = {
      ...stopped,
      profiles: stopped.profiles.map((profile) => ({ ...profile, autopilot: [{ ...runnable, every: 3 }] })),
    };
    expect(enableAutoForProfile(edited, 'healer', characters)).toBe(edited);
    expect(enableAutoForProfile(edited, 'everyone', characters).auto).toEqual({
      ...stopped.auto,
      borin: true,
      pim: true,
      quin: true,
    });
  });

  it('changes nothing without a runnable rule or for an unknown profile', () => {
    const unfinished = store([{ ...runnable, enabled: false }]);
    expect(enableAutoForProfile(unfinished, 'healer', characters)).toBe(unfinished);
    const finished = store([runnable]);
    expect(enableAutoForProfile(finished, 'gone', characters)).toBe(finished);
  });
});
