import { beforeEach, describe, expect, it } from 'vitest';
import { healerStarter, monkStarter, starterFingerprint } from './defaultProfiles';
import type { AutopilotRule, Profile, ProfilesStore } from './profileRecords';
import { loadLegacyAutomation, loadProfiles, normalizeProfiles } from './profilesStore';
import { answerStarterUpgrade, pendingStarterUpgrades } from './starterUpgrades';

beforeEach(() => localStorage.clear());

const todaysMonk = monkStarter().autopilot;
// The Monk rules as an earlier version of the client seeded them: one rule fewer, another timing.
const earlierMonk: AutopilotRule[] = todaysMonk
  .slice(1)
  .map((rule, index) => (index === 0 ? { ...rule, every: 3 } : rule));

/** A saved store, as written by an earlier version, whose Monk profile holds `rules`. */
function storedWithMonk(rules: readonly AutopilotRule[], seeds: Record<string, string> | undefined): unknown {
  const store = loadProfiles(loadLegacyAutomation());
  const { starterSeeds: _current, ...rest } = store;
  return JSON.parse(
    JSON.stringify({
      ...rest,
      ...(seeds ? { starterSeeds: seeds } : {}),
      profiles: store.profiles.map((profile) =>
        profile.id === 'monk' ? { ...profile, autopilot: rules } : profile,
      ),
    }),
  );
}

const monkOf = (store: ProfilesStore) => store.profiles.find((profile) => profile.id === 'monk') as Profile;
const pendingIds = (store: ProfilesStore) => pendingStarterUpgrades(store).map((starter) => starter.id);
const seededEarlier = {
  healer: starterFingerprint(healerStarter().autopilot),
  monk: starterFingerprint(earlierMonk),
};

describe('a starter profile at start', () => {
  it("still holding exactly the rules the client seeded gets today's rules silently", () => {
    const store = normalizeProfiles(storedWithMonk(earlierMonk, seededEarlier));
    expect(monkOf(store).autopilot).toEqual(todaysMonk);
    expect(store.starterSeeds.monk).toBe(starterFingerprint(todaysMonk));
    expect(pendingIds(store)).toEqual([]);
  });

  it('keeps its requests, name and classes when refreshed', () => {
    const stored = storedWithMonk(earlierMonk, seededEarlier) as { profiles: Profile[] };
    const edited = {
      ...stored,
      profiles: stored.profiles.map((profile) =>
        profile.id === 'monk' ? { ...profile, name: 'Fists', classes: [], requests: [] } : profile,
      ),
    };
    expect(monkOf(normalizeProfiles(edited))).toMatchObject({
      name: 'Fists',
      classes: [],
      requests: [],
      autopilot: todaysMonk,
    });
  });

  it.each<[string, AutopilotRule[]]>([
    [
      'an edited command',
      earlierMonk.map((rule, index) => (index === 2 ? { ...rule, command: 'kick orc' } : rule)),
    ],
    ['an edited timing', earlierMonk.map((rule, index) => (index === 2 ? { ...rule, every: 9 } : rule))],
    ['a deleted rule', earlierMonk.slice(1)],
    [
      'a rule switched on',
      earlierMonk.map((rule, index) => (index === 2 ? { ...rule, enabled: true } : rule)),
    ],
    [
      'a rule of the user',
      [...earlierMonk, { id: 'u1', enabled: false, command: 'bow', every: 2.7, when: [] }],
    ],
    ['no rules left', []],
  ])('with %s keeps its rules and is offered the new ones', (_case, rules) => {
    const store = normalizeProfiles(storedWithMonk(rules, seededEarlier));
    expect(monkOf(store).autopilot).toEqual(rules);
    expect(pendingIds(store)).toEqual(['monk']);
  });

  it('whose seeded rules are unknown (a store written before they were recorded) is offered, not replaced', () => {
    const store = normalizeProfiles(storedWithMonk(earlierMonk, undefined));
    expect(monkOf(store).autopilot).toEqual(earlierMonk);
    expect(pendingIds(store)).toEqual(['monk']);
  });

  it('whose rules the user only switched is neither replaced nor offered', () => {
    const switched = todaysMonk.map((rule, index) => ({ ...rule, enabled: index < 3 }));
    const store = normalizeProfiles(storedWithMonk(switched, { monk: starterFingerprint(todaysMonk) }));
    expect(monkOf(store).autopilot).toEqual(switched);
    expect(pendingIds(store)).toEqual([]);
  });

  it('is offered in the order healer, monk, druid, and not at all once deleted', () => {
    const stored = storedWithMonk(earlierMonk.slice(2), {}) as { profiles: Profile[] };
    const edited = {
      ...stored,
      profiles: stored.profiles.map((profile) =>
        profile.id === 'healer' || profile.id === 'druid'
          ? {
              ...profile,
              autopilot: profile.autopilot.map((rule) => ({ ...rule, command: `${rule.command} now` })),
            }
          : profile,
      ),
    };
    const store = normalizeProfiles(edited);
    expect(pendingIds(store)).toEqual(['healer', 'monk', 'druid']);
    expect(
      pendingIds({ ...store, profiles: store.profiles.filter((profile) => profile.id !== 'monk') }),
    ).toEqual(['healer', 'druid']);
  });
});

describe('answering the offer', () => {
  const edited = earlierMonk.map((rule, index) => (index === 0 ? { ...rule, command: 'kick harder' } : rule));
  const offered = () => {
    const stored = storedWithMonk(edited, seededEarlier) as { profiles: Profile[] };
    return normalizeProfiles({
      ...stored,
      profiles: stored.profiles.map((profile) =>
        profile.id === 'monk'
          ? { ...profile, aliases: [{ id: 'a', word: 'k', expansion: 'kick' }], triggers: [] }
          : profile,
      ),
    });
  };

  it.each(['keep', 'replace', 'copy', 'whatever'])(
    '"%s" is asked once for these rules, across restarts',
    (answer) => {
      const answered = answerStarterUpgrade(offered(), 'monk', answer);
      expect(answered.starterAnswers.monk).toBe(starterFingerprint(todaysMonk));
      expect(pendingIds(answered)).toEqual([]);
      expect(pendingIds(normalizeProfiles(JSON.parse(JSON.stringify(answered))))).toEqual([]);
    },
  );

  it('"replace" puts today\'s rules, switched off, into the profile and keeps the rest of it', () => {
    const before = offered();
    const answered = answerStarterUpgrade(before, 'monk', 'replace');
    expect(monkOf(answered)).toEqual({ ...monkOf(before), autopilot: todaysMonk });
    expect(answered.profiles).toHaveLength(before.profiles.length);
    // From now on the rules are the client's again, so a later version refreshes them silently.
    expect(answered.starterSeeds.monk).toBe(starterFingerprint(todaysMonk));
  });

  it('"keep" changes no profile', () => {
    const before = offered();
    expect(answerStarterUpgrade(before, 'monk', 'keep').profiles).toBe(before.profiles);
  });

  it('"copy" adds today\'s starter under the first free name, with new ids and no classes', () => {
    let store = offered();
    const names: string[] = [];
    for (let copy = 0; copy < 3; copy += 1) {
      store = answerStarterUpgrade(store, 'monk', 'copy');
      const added = store.profiles.at(-1) as Profile;
      names.push(added.name);
      expect(added.classes).toEqual([]);
      expect(added.requests.map((request) => request.name)).toEqual(['heal', 'mend', 'guard', 'rescue']);
      expect(starterFingerprint(added.autopilot)).toBe(starterFingerprint(todaysMonk));
      expect(added.autopilot.some((rule) => rule.id.startsWith('mk-'))).toBe(false);
    }
    expect(names).toEqual(['Monk (new starter)', 'Monk (new starter 2)', 'Monk (new starter 3)']);
    expect(monkOf(store).autopilot).toEqual(edited);
    expect(new Set(store.profiles.map((profile) => profile.id)).size).toBe(store.profiles.length);
  });

  it('for an unknown starter leaves the store as it is', () => {
    const before = offered();
    expect(answerStarterUpgrade(before, 'tank', 'replace')).toBe(before);
  });
});
