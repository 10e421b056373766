import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { stockTriggers } from './defaultProfiles';
import type { ProfilesStore } from './profileRecords';
import {
  hasSavedProfiles,
  loadLegacyAutomation,
  loadProfiles,
  normalizeProfiles,
  saveProfiles,
} from './profilesStore';

beforeEach(() => localStorage.clear());
afterEach(() => {
  vi.restoreAllMocks();
  localStorage.clear();
});

const storeText = (key: string, value: unknown) => localStorage.setItem(key, JSON.stringify(value));
const ids = (store: ProfilesStore) => store.profiles.map((profile) => profile.id);
const profile = (store: ProfilesStore, id: string) => store.profiles.find((candidate) => candidate.id === id);
const trigger = (id: string, pattern = 'x') => ({
  id,
  name: id,
  enabled: true,
  scope: 'all',
  when: { kind: 'text', match: 'contains', pattern },
  actions: [],
});

describe('the earlier automation store', () => {
  it.each([
    ['absent', undefined],
    ['not JSON', '{"triggers": ['],
    ['null', 'null'],
    ['a list', '[1, 2]'],
    ['a number', '5'],
  ])('is the stock triggers alone when %s', (_case, text) => {
    if (text !== undefined) localStorage.setItem('automation.v1', text);
    expect(loadLegacyAutomation()).toEqual({ triggers: stockTriggers(), aliases: [], keys: [] });
  });

  it('gives its checked lists, and the stock triggers when it has no trigger list', () => {
    storeText('automation.v1', {
      triggers: [trigger('t1'), 'junk', null],
      aliases: [{ id: 'a1', word: 'k', expansion: 'kick' }, 4],
      keys: 'none',
    });
    expect(loadLegacyAutomation()).toEqual({
      triggers: [trigger('t1')],
      aliases: [{ id: 'a1', word: 'k', expansion: 'kick' }],
      keys: [],
    });
    storeText('automation.v1', { triggers: 'all', keys: [{ id: 'k1', combo: 'F1', command: 'look' }] });
    expect(loadLegacyAutomation()).toEqual({
      triggers: stockTriggers(),
      aliases: [],
      keys: [{ id: 'k1', combo: 'F1', command: 'look', actor: 'focused' }],
    });
  });

  it('is never written', () => {
    localStorage.setItem('automation.v1', '{"aliases": []}');
    saveProfiles(loadProfiles(loadLegacyAutomation()));
    expect(localStorage.getItem('automation.v1')).toBe('{"aliases": []}');
  });
});

describe('a first start', () => {
  it('without an earlier store gives Everyone with the stock alerts, seven starters and no key bindings', () => {
    const store = loadProfiles(loadLegacyAutomation());
    expect(ids(store)).toEqual(['everyone', 'healer', 'tank', 'caster', 'striker', 'monk', 'druid', 'mage']);
    expect(profile(store, 'everyone')?.triggers).toEqual(stockTriggers());
    expect(store).toMatchObject({ keys: [], assigned: {}, auto: {}, starterAnswers: {} });
    expect(store.seeded).toEqual(['monk', 'monk-v4', 'druid', 'druid-v2', 'mage']);
    expect(localStorage.getItem('profiles.v1')).toBeNull();
  });

  it('takes the triggers, aliases and key bindings of an earlier store', () => {
    storeText('automation.v1', {
      triggers: [trigger('old')],
      aliases: [{ id: 'a1', word: 'k', expansion: 'kick' }],
      keys: [{ id: 'k1', combo: 'F2', command: 'score', actor: 'master' }],
    });
    const store = loadProfiles(loadLegacyAutomation());
    expect(profile(store, 'everyone')).toMatchObject({
      triggers: [trigger('old')],
      aliases: [{ id: 'a1', word: 'k', expansion: 'kick' }],
    });
    expect(store.keys).toEqual([{ id: 'k1', combo: 'F2', command: 'score', actor: 'master' }]);
  });

  it.each([
    ['not JSON', '{"profiles": ['],
    ['null', 'null'],
    ['a list', '[]'],
    ['an empty text', ''],
  ])('is made again when the stored store is %s', (_case, text) => {
    localStorage.setItem('profiles.v1', text);
    expect(ids(loadProfiles(loadLegacyAutomation()))).toHaveLength(8);
  });

  it('comes out of a save and a load unchanged', () => {
    const store = loadProfiles(loadLegacyAutomation());
    expect(saveProfiles(store)).toBe(true);
    expect(localStorage.getItem('profiles.v1')).toBe(JSON.stringify(store));
    expect(loadProfiles(loadLegacyAutomation())).toEqual(store);
  });

  it('remembers the Mage starter, so deleting it lasts', () => {
    const store = loadProfiles(loadLegacyAutomation());
    saveProfiles({ ...store, profiles: store.profiles.filter((candidate) => candidate.id !== 'mage') });
    const reloaded = loadProfiles(loadLegacyAutomation());
    expect(ids(reloaded)).not.toContain('mage');
    saveProfiles({ ...reloaded, profiles: reloaded.profiles.filter((candidate) => candidate.id !== 'monk') });
    expect(ids(loadProfiles(loadLegacyAutomation()))).toEqual([
      'everyone',
      'healer',
      'tank',
      'caster',
      'striker',
      'druid',
    ]);
  });
});

describe('a stored store', () => {
  const fullySeeded = ['monk', 'monk-v4', 'druid', 'druid-v2', 'mage'];

  it('without Everyone gets one in front, from the earlier store or empty for a backup', () => {
    const stored = { profiles: [{ id: 'mine', name: 'Mine' }], seeded: fullySeeded };
    const legacy = { triggers: stockTriggers(), aliases: [{ id: 'a', word: 'x', expansion: 'y' }], keys: [] };
    const withLegacy = normalizeProfiles(stored, legacy);
    expect(ids(withLegacy)).toEqual(['everyone', 'mine']);
    expect(profile(withLegacy, 'everyone')).toMatchObject({
      triggers: stockTriggers(),
      aliases: legacy.aliases,
    });
    expect(profile(normalizeProfiles(stored), 'everyone')).toMatchObject({ triggers: [], aliases: [] });
  });

  it('of any shape is a usable store', () => {
    for (const raw of [undefined, null, 7, 'x', [], { profiles: 'x', keys: {}, assigned: [], auto: 'on' }]) {
      const store = normalizeProfiles(raw);
      expect(ids(store)).toEqual(['everyone', 'monk', 'druid', 'mage']);
      expect(store).toMatchObject({ keys: [], assigned: {}, auto: {}, starterAnswers: {} });
    }
  });

  it('adds each starter it never had once, without classes that a profile of the user claims', () => {
    const store = normalizeProfiles({
      profiles: [
        { id: 'everyone', name: 'Everyone' },
        { id: 'fists', name: 'Fists', classes: ['MONK'] },
        { id: 'woods', name: 'Woods', classes: ['ranger'] },
      ],
      seeded: ['druid-v2'],
    });
    expect(ids(store)).toEqual(['everyone', 'fists', 'woods', 'monk', 'druid', 'mage']);
    expect(store.profiles.slice(3).map((candidate) => candidate.classes)).toEqual([[], [], ['Mage']]);
    expect(store.seeded).toEqual(['druid-v2', 'monk', 'monk-v4', 'druid', 'mage']);
  });

  it('keeps a starter the user has, and leaves out a seeded starter the user deleted', () => {
    const store = normalizeProfiles({
      profiles: [{ id: 'monk', name: 'My monk', classes: ['Monk'], autopilot: [] }],
      seeded: ['druid', 'mage'],
    });
    expect(ids(store)).toEqual(['everyone', 'monk']);
    expect(profile(store, 'monk')).toMatchObject({ name: 'My monk', autopilot: [] });
  });

  it('keeps only well-formed entries of its maps, under lower-cased names', () => {
    const store = normalizeProfiles({
      profiles: [],
      seeded: ['monk', 4, 'druid', null, 'mage'],
      assigned: { Aelis: 'healer', borin: 3, constructor: 'none' },
      auto: { Aelis: true, borin: 'yes', zed: false },
      starterAnswers: { monk: 'fingerprint', druid: 1 },
      keys: [{ id: 'k', combo: 'F1', command: 'look' }, 'F2'],
    });
    expect(store).toMatchObject({
      seeded: ['monk', 'druid', 'mage', 'monk-v4', 'druid-v2'],
      assigned: { aelis: 'healer', constructor: 'none' },
      auto: { aelis: true, zed: false },
      starterAnswers: { monk: 'fingerprint' },
      keys: [{ id: 'k', combo: 'F1', command: 'look', actor: 'focused' }],
    });
    expect(Object.keys(store.assigned)).toEqual(['aelis', 'constructor']);
  });

  it('gives repeated ids new ones where the client relies on them', () => {
    const store = normalizeProfiles({
      profiles: [
        { id: 'everyone', name: 'Everyone', triggers: [trigger('t1'), trigger('t1', 'y')] },
        {
          id: 'a',
          name: 'A',
          triggers: [trigger('t1', 'z')],
          aliases: [
            { id: 'x', word: 'one', expansion: '1' },
            { id: 'x', word: 'two', expansion: '2' },
          ],
          requests: [{ id: 'rq-heal', name: 'heal', command: 'heal' }],
        },
        { id: 'a', name: 'Second A', requests: [{ id: 'rq-heal', name: 'heal', command: 'heal' }] },
      ],
      keys: [
        { id: 'k', combo: 'F1', command: 'look' },
        { id: 'k', combo: 'F2', command: 'score' },
      ],
      seeded: fullySeeded,
    });
    const triggers = store.profiles.flatMap((candidate) => candidate.triggers);
    expect(
      triggers.map((candidate) => (candidate.when.kind === 'text' ? candidate.when.pattern : '')),
    ).toEqual(['x', 'y', 'z']);
    expect(new Set(triggers.map((candidate) => candidate.id)).size).toBe(3);
    expect(triggers[0]?.id).toBe('t1');
    expect(ids(store)[1]).toBe('a');
    expect(ids(store)[2]).toMatch(/^p/);
    expect(profile(store, 'a')?.aliases.map((alias) => alias.id)).toEqual(['x', expect.stringMatching(/^p/)]);
    // The same request id in two profiles is fine: requests are looked up per profile.
    expect(store.profiles[2]?.requests[0]?.id).toBe('rq-heal');
    expect(store.keys[0]?.id).toBe('k');
    expect(store.keys[1]?.id).not.toBe('k');
  });

  it('is the same when normalised twice', () => {
    const once = normalizeProfiles({
      profiles: [{ name: 'No id', triggers: [{ when: { kind: 'tell' } }] }],
      assigned: { Bob: 'x' },
    });
    expect(normalizeProfiles(JSON.parse(JSON.stringify(once)))).toEqual(once);
  });
});

describe('storage', () => {
  it('reports a save that storage refuses', () => {
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('full', 'QuotaExceededError');
    });
    expect(saveProfiles(normalizeProfiles({}))).toBe(false);
  });

  it('tells whether a store was ever saved, and says yes when storage cannot be read', () => {
    expect(hasSavedProfiles()).toBe(false);
    localStorage.setItem('profiles.v1', '{broken');
    expect(hasSavedProfiles()).toBe(true);
    localStorage.clear();
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new DOMException('denied', 'SecurityError');
    });
    expect(hasSavedProfiles()).toBe(true);
  });

  it('starts over with a new store when the stored one cannot be read at all', () => {
    storeText('profiles.v1', { profiles: [{ id: 'mine', name: 'Mine' }], seeded: ['monk', 'druid', 'mage'] });
    expect(ids(loadProfiles(loadLegacyAutomation()))).toEqual(['everyone', 'mine']);
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new DOMException('denied', 'SecurityError');
    });
    expect(ids(loadProfiles(loadLegacyAutomation()))).toHaveLength(8);
  });
});
