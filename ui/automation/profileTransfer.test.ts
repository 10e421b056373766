import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { warmRegexAnalyser } from '../testing/automationTesting';
import { druidStarter, stockTriggers } from './defaultProfiles';
import { newProfileId, profileIds, storeIds } from './profileIds';
import { normalizeProfile } from './profileNormalisation';
import type { Profile } from './profileRecords';
import { normalizeProfiles } from './profilesStore';
import {
  copyProfile,
  exportProfileText,
  importProfileText,
  newProfile,
  notAnExportMessage,
  unreadableExportMessage,
} from './profileTransfer';

beforeAll(warmRegexAnalyser, 30_000);

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

/** A profile with something in every list and every optional field. */
const rich: Profile = normalizeProfile({
  id: 'rich',
  name: 'Rich',
  classes: ['Cleric', 'Paladin'],
  triggers: [
    ...stockTriggers().slice(0, 2),
    {
      id: 't1',
      name: 'Tells',
      enabled: true,
      group: 'social',
      scope: 'name:Aelis',
      when: { kind: 'text', match: 'wildcard', pattern: '* tells you *' },
      conditions: [{ left: '%1', comparison: 'is-not', right: 'Bob' }],
      actions: [{ type: 'highlight', color: 'rgba(70,130,230,.30)' }],
    },
  ],
  aliases: [{ id: 'a1', word: 'k', expansion: 'kill %1;kick', otherwise: 'flee', group: 'fight' }],
  requests: [{ id: 'rq-heal', name: 'heal', command: "cast 'heal' $who" }],
  autopilot: druidStarter().autopilot.slice(0, 3),
  variables: [{ name: 'target', value: 'orc' }],
  scripts: [{ id: 's1', name: 'greet', code: 'send("wave")' }],
  pausedGroups: { triggers: ['social'], aliases: [] },
  magePreference: 'fire',
  pauseBelow: 40,
});

/** The profile with every id blanked, to compare content. */
function content(profile: Profile) {
  const blank = <Item extends { id: string }>(items: readonly Item[]) =>
    items.map((item) => ({ ...item, id: '' }));
  return {
    ...profile,
    id: '',
    triggers: blank(profile.triggers),
    aliases: blank(profile.aliases),
    requests: blank(profile.requests),
    autopilot: blank(profile.autopilot),
    scripts: blank(profile.scripts ?? []),
  };
}

describe('ids', () => {
  it('are "p", the time in base 36 and a random number below 100,000', () => {
    vi.useFakeTimers({ now: 1_700_000_000_000 });
    vi.spyOn(Math, 'random').mockReturnValue(0.123456);
    expect(newProfileId()).toBe(`p${(1_700_000_000_000).toString(36)}12345`);
  });

  it('are drawn again until unused, within one millisecond', () => {
    vi.useFakeTimers({ now: 1_700_000_000_000 });
    // Every draw in this millisecond comes out the same until the fourth.
    const draws = [0.5, 0.5, 0.5, 0.7, 0.5, 0.5, 0.9];
    vi.spyOn(Math, 'random').mockImplementation(() => draws.shift() ?? 0.1);
    const source = {
      ...rich,
      triggers: rich.triggers.slice(0, 1),
      aliases: [],
      requests: [],
      autopilot: [],
      scripts: [],
    };
    const taken = `p${(1_700_000_000_000).toString(36)}50000`;
    const store = normalizeProfiles({ profiles: [{ ...source, id: taken }] });
    const copy = copyProfile(source, 'Copy', store);
    expect([copy.id, copy.triggers[0]?.id]).toEqual([
      `p${(1_700_000_000_000).toString(36)}70000`,
      `p${(1_700_000_000_000).toString(36)}90000`,
    ]);
  });

  it('of a copy are all new and unique across the store even when drawn in one millisecond', () => {
    vi.useFakeTimers({ now: 1_700_000_000_000 });
    const many = normalizeProfile({
      id: 'many',
      name: 'Many',
      triggers: Array.from({ length: 400 }, (_, index) => ({ id: `t${index}`, when: { kind: 'tell' } })),
    });
    // A random source that gives every number twice in a row: each second draw collides.
    let step = 0;
    const random = vi.spyOn(Math, 'random').mockImplementation(() => (Math.floor(step++ / 2) % 600) / 1000);
    const store = normalizeProfiles({ profiles: [many] });
    const copy = copyProfile(many, 'Many copy', store);
    const fresh = profileIds(copy);
    expect(new Set(fresh).size).toBe(fresh.length);
    expect(fresh.filter((id) => storeIds(store).includes(id))).toEqual([]);
    expect(random.mock.calls.length).toBeGreaterThan(fresh.length);
  });
});

describe('a new and a copied profile', () => {
  it('starts empty', () => {
    expect(newProfile('New profile')).toEqual({
      id: expect.stringMatching(/^p/),
      name: 'New profile',
      classes: [],
      triggers: [],
      aliases: [],
      requests: [],
      autopilot: [],
      pauseBelow: 25,
    });
  });

  it('copies everything but the ids, the classes and the stock marks', () => {
    const copy = copyProfile(rich, 'Rich copy');
    expect(content(copy)).toEqual({
      ...content(rich),
      name: 'Rich copy',
      classes: [],
      triggers: content(rich).triggers.map(({ stock: _stock, ...trigger }) => trigger),
    });
    expect(profileIds(copy).filter((id) => profileIds(rich).includes(id))).toEqual([]);
    expect(copy.triggers.some((trigger) => 'stock' in trigger)).toBe(false);
    expect(copy).toMatchObject({ magePreference: 'fire', pauseBelow: 40, pausedGroups: rich.pausedGroups });
  });
});

describe('export and import', () => {
  it('export the profile as stored inside the exchange record, one blank per level', () => {
    const text = exportProfileText(rich);
    expect(JSON.parse(text)).toEqual({ varnholtProfile: 1, profile: rich });
    expect(text.startsWith('{\n "varnholtProfile": 1,\n "profile": {\n  "id": "rich",')).toBe(true);
  });

  it('give back equal content with new ids, no stock marks and the exported classes', async () => {
    const store = normalizeProfiles({ profiles: [rich] });
    const result = await importProfileText(exportProfileText(rich), store);
    if (!result.imported) throw new Error(result.error);
    expect(content(result.profile)).toEqual({
      ...content(rich),
      triggers: content(rich).triggers.map(({ stock: _stock, ...trigger }) => trigger),
    });
    expect(profileIds(result.profile).filter((id) => storeIds(store).includes(id))).toEqual([]);
    expect(result.profile.classes).toEqual(['Cleric', 'Paladin']);
  });

  it('check every entry of what they import', async () => {
    const text = JSON.stringify({
      varnholtProfile: 1,
      profile: {
        name: 'Shared',
        classes: ['Monk', 3],
        triggers: [
          { when: { kind: 'health-below', percent: 500 }, actions: [{ type: 'wait', ms: 1e9 }, 'x'] },
          7,
        ],
        aliases: 'k',
        autopilot: [{ command: 'kick', when: [{ kind: 'level-atleast' }] }],
        pauseBelow: 'low',
      },
    });
    const result = await importProfileText(text);
    if (!result.imported) throw new Error(result.error);
    expect(result.profile).toMatchObject({
      name: 'Shared',
      classes: ['Monk'],
      triggers: [
        {
          enabled: false,
          when: { kind: 'health-below', percent: 99 },
          actions: [{ type: 'wait', ms: 60_000 }],
        },
      ],
      aliases: [],
      autopilot: [{ enabled: false, command: 'kick', every: 2.7, when: [{ kind: '', value: '' }] }],
      pauseBelow: 25,
    });
  });

  it.each([
    ['cut-off text', exportProfileText(rich).slice(0, 200), unreadableExportMessage],
    ['an empty text', '', unreadableExportMessage],
    ['plain words', 'heal me', unreadableExportMessage],
    ['null', 'null', notAnExportMessage],
    ['a list', '[{"varnholtProfile": 1}]', notAnExportMessage],
    ['another version', '{"varnholtProfile": 2, "profile": {}}', notAnExportMessage],
    ['a version as text', '{"varnholtProfile": "1", "profile": {}}', notAnExportMessage],
    ['no profile', '{"varnholtProfile": 1}', notAnExportMessage],
    ['a null profile', '{"varnholtProfile": 1, "profile": null}', notAnExportMessage],
    ['a text profile', '{"varnholtProfile": 1, "profile": "Monk"}', notAnExportMessage],
    ['a list profile', '{"varnholtProfile": 1, "profile": []}', notAnExportMessage],
  ])('refuse %s', async (_case, text, error) => {
    expect(await importProfileText(text)).toEqual({ imported: false, error });
  });

  it('refuse a profile with a trigger pattern that could freeze the client', async () => {
    const unsafe = normalizeProfile({
      name: 'Greedy profile',
      triggers: [{ id: 't', name: 'Greedy', when: { kind: 'text', match: 'regex', pattern: '(.+)+!' } }],
    });
    const result = await importProfileText(exportProfileText(unsafe));
    expect(result).toEqual({
      imported: false,
      error: expect.stringContaining('the trigger "Greedy" repeats'),
    });
  });
});
