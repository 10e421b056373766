// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { normalizeProfile } from './profileNormalisation';
import { autopilotGroups, isGroupPaused, profileScripts, ruleGroup } from './ruleGroups';

describe('groups', () => {
  it.each<[string | undefined, string]>([
    [undefined, ''],
    ['', ''],
    ['  AoE  ', 'AoE'],
  ])('of an item with group %j is %j', (group, expected) => {
    expect(ruleGroup(group === undefined ? {} : { group })).toBe(expected);
  });

  it('are paused per profile and per kind, by their exact name', () => {
    const profile = normalizeProfile({ pausedGroups: { triggers: [' Social '], aliases: ['travel'] } });
    expect(isGroupPaused(profile, 'triggers', 'Social')).toBe(true);
    expect(isGroupPaused(profile, 'aliases', 'Social')).toBe(false);
    expect(isGroupPaused(profile, 'aliases', 'travel')).toBe(true);
    expect(isGroupPaused(profile, 'triggers', 'social')).toBe(false);
    expect(isGroupPaused(profile, 'triggers', '')).toBe(false);
    expect(isGroupPaused(normalizeProfile({}), 'triggers', 'Social')).toBe(false);
  });

  it('of autopilot rules are offered once per spelling, without "off", sorted', () => {
    const rule = (group?: string) => ({ id: 'r', command: 'x', ...(group === undefined ? {} : { group }) });
    const profiles = [
      normalizeProfile({ autopilot: [rule('single'), rule('AOE'), rule(), rule(' ')] }),
      normalizeProfile({ autopilot: [rule(' aoe '), rule('Off'), rule('burst'), rule('Single')] }),
    ];
    expect(autopilotGroups(profiles)).toEqual(['aoe', 'burst', 'Single']);
  });
});

describe('the scripts of a character', () => {
  it('are keyed by lower-cased name, the own profile replacing Everyone', () => {
    const everyone = normalizeProfile({
      scripts: [
        { id: 'e1', name: 'Greet', code: 'everyone greets' },
        { id: 'e2', name: 'pull', code: 'everyone pulls' },
      ],
    });
    const own = normalizeProfile({ scripts: [{ id: 'o1', name: 'greet', code: 'own greeting' }] });
    const scripts = profileScripts([everyone, own]);
    expect([...scripts].map(([name, script]) => [name, script.id])).toEqual([
      ['greet', 'o1'],
      ['pull', 'e2'],
    ]);
  });
});
