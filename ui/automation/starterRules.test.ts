// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { autopilotConditionKinds, textConditionKinds } from './autopilotKinds';
import { defaultProfiles, starterFingerprint, stockTriggers } from './defaultProfiles';
import { normalizeProfile } from './profileNormalisation';
import {
  druidStarterRules,
  healerStarterRules,
  mageStarterRules,
  monkStarterRules,
  strikerStarterRules,
} from './starterRules';

const starters = [
  ['Healer', healerStarterRules, 'cl-', 1],
  ['Striker', strikerStarterRules, 'ar-', 1],
  ['Monk', monkStarterRules, 'mk-', 19],
  ['Druid', druidStarterRules, 'dr-', 25],
  ['Mage', mageStarterRules, 'mg-', 23],
] as const;

describe('the starter rules', () => {
  it('know 53 condition kinds, 18 of them compared as text', () => {
    expect(new Set(autopilotConditionKinds).size).toBe(53);
    expect(textConditionKinds.size).toBe(18);
    expect([...textConditionKinds].every((kind) => autopilotConditionKinds.includes(kind))).toBe(true);
  });

  it.each(starters)(
    'of the %s are switched off, with unique ids and known, valued conditions',
    (_name, rules, prefix, count) => {
      const list = rules();
      expect(list).toHaveLength(count);
      expect(new Set(list.map((rule) => rule.id)).size).toBe(count);
      for (const rule of list) {
        expect(rule.id.startsWith(prefix)).toBe(true);
        expect(rule.enabled).toBe(false);
        expect(rule.command.trim()).not.toBe('');
        for (const { kind, value } of rule.when) {
          expect(autopilotConditionKinds).toContain(kind);
          if (textConditionKinds.has(kind)) expect(value).toMatch(/^\S(.*\S)?$/);
          else expect(Number.isFinite(value)).toBe(true);
        }
      }
    },
  );

  it('write the Healer rule and a few Monk, Druid and Mage rules as the game expects them', () => {
    expect(healerStarterRules()).toEqual([
      {
        id: 'cl-judgment',
        enabled: false,
        command: "cast 'merciful judgment'",
        every: 4.1,
        when: [
          { kind: 'level-atleast', value: 12 },
          { kind: 'ability-known', value: 'merciful judgment' },
          { kind: 'ability-ready', value: 'merciful judgment' },
          { kind: 'ability-mana-cost', value: 'merciful judgment' },
          { kind: 'mana-above', value: 50 },
        ],
      },
    ]);
    expect(strikerStarterRules()).toEqual([
      { id: 'ar-circle', enabled: false, command: 'circle', every: 2.7, when: [] },
    ]);
    const byId = [...monkStarterRules(), ...druidStarterRules(), ...mageStarterRules()];
    const rule = (id: string) => byId.find((candidate) => candidate.id === id);
    expect(rule('mk-mtn-stone')?.when).toEqual([
      { kind: 'discipline-is', value: 'Mountain' },
      { kind: 'level-atleast', value: 5 },
      { kind: 'missing-affect', value: 'stone body' },
    ]);
    expect(rule('mk-flow-save')?.command).toBe('lifesreturn $weakest');
    expect(rule('mk-tmp-palm')?.when).toEqual([{ kind: 'discipline-is', value: 'Tempest' }]);
    expect(rule('dr-bear-bulwark')).toMatchObject({ command: 'spirit special', every: 2.7 });
    expect(rule('dr-rekindle')?.when).toContainEqual({ kind: 'companion-is', value: 'gone' });
    expect(rule('mg-lightning')).toEqual({
      id: 'mg-lightning',
      enabled: false,
      command: "cast 'lightning bolt'",
      every: 2.7,
      when: [
        { kind: 'mage-school-is', value: 'lightning' },
        { kind: 'mage-known', value: 'lightning bolt' },
        { kind: 'target-missing-mage-effect', value: 'lightning' },
        { kind: 'mage-mana-cost', value: 'lightning bolt' },
      ],
    });
    expect(mageStarterRules().map((candidate) => candidate.id)).toEqual([
      'mg-evocation',
      'mg-aegis',
      'mg-nova',
      'mg-missile',
      'mg-disintegrate',
      'mg-pulse',
      'mg-missile-fallback',
      'mg-breach',
      'mg-storm',
      'mg-chill',
      'mg-shatter',
      'mg-lance',
      'mg-chill-fallback',
      'mg-blast',
      'mg-bolt',
      'mg-engulf',
      'mg-fireball',
      'mg-bolt-fallback',
      'mg-static',
      'mg-lightning',
      'mg-overload',
      'mg-spear',
      'mg-lightning-fallback',
    ]);
  });
});

describe('the default profiles', () => {
  const profiles = defaultProfiles({ triggers: stockTriggers(), aliases: [] });

  it('are Everyone and the seven class starters, in order, with their classes and requests', () => {
    expect(
      profiles.map((profile) => [
        profile.id,
        profile.name,
        profile.classes.join('+'),
        profile.requests.map((request) => `${request.id}=${request.command}`).join(' | '),
        profile.autopilot.length,
      ]),
    ).toEqual([
      ['everyone', 'Everyone', '', '', 0],
      [
        'healer',
        'Healer',
        'Cleric',
        "rq-heal=cast 'heal' $who | rq-sanc=cast 'sanctuary' $who | rq-armor=cast 'armor' $who | " +
          "rq-bless=cast 'bless' $who | rq-recall=cast 'word of recall'",
        1,
      ],
      ['tank', 'Tank', 'Warrior+Paladin', 'rq-rescue=rescue $who | rq-bash=bash', 0],
      ['caster', 'Caster', 'Magic User', "rq-stone=cast 'stone skin' $who", 0],
      ['striker', 'Striker', 'Thief+Ninja', '', 1],
      [
        'monk',
        'Monk',
        'Monk',
        'rq-heal=livingcurrent $who | rq-mend=lifesreturn $who | rq-guard=standbefore $who | rq-rescue=rescue $who',
        19,
      ],
      [
        'druid',
        'Druid',
        'Druid',
        'rq-heal=sapmend $who | rq-rescue=rescue $who | rq-guard=spirit guard $who',
        25,
      ],
      ['mage', 'Mage', 'Mage', '', 23],
    ]);
    expect(profiles.find((profile) => profile.id === 'mage')?.magePreference).toBe('auto');
    expect(profiles.every((profile) => profile.pauseBelow === 25)).toBe(true);
  });

  it('are already in their normalised form', () => {
    for (const profile of profiles)
      expect(normalizeProfile(JSON.parse(JSON.stringify(profile)))).toEqual(profile);
  });

  it('give Everyone the four stock triggers, the group message switched off', () => {
    expect(profiles[0]?.triggers.map((trigger) => [trigger.id, trigger.enabled, trigger.stock])).toEqual([
      ['stock-fade-alert', true, true],
      ['stock-fade-gsay', false, true],
      ['stock-tell', true, true],
      ['stock-low-health', true, true],
    ]);
  });
});

describe('the fingerprint of starter rules', () => {
  const rules = monkStarterRules();

  it('ignores ids and switches', () => {
    const switched = rules.map((rule, index) => ({ ...rule, id: `x${index}`, enabled: index % 2 === 0 }));
    expect(starterFingerprint(switched)).toBe(starterFingerprint(rules));
  });

  it.each([
    ['an edited command', rules.map((rule, index) => (index === 3 ? { ...rule, command: 'kick' } : rule))],
    ['an edited timing', rules.map((rule, index) => (index === 0 ? { ...rule, every: 3 } : rule))],
    [
      'an edited condition',
      rules.map((rule, index) => (index === 1 ? { ...rule, when: rule.when.slice(1) } : rule)),
    ],
    ['another order', [...rules].reverse()],
    ['a removed rule', rules.slice(1)],
  ])('changes with %s', (_case, edited) => {
    expect(starterFingerprint(edited)).not.toBe(starterFingerprint(rules));
  });

  it('is the JSON of [command, every, conditions] per rule', () => {
    expect(starterFingerprint(healerStarterRules())).toBe(
      JSON.stringify([
        [
          "cast 'merciful judgment'",
          4.1,
          [
            { kind: 'level-atleast', value: 12 },
            { kind: 'ability-known', value: 'merciful judgment' },
            { kind: 'ability-ready', value: 'merciful judgment' },
            { kind: 'ability-mana-cost', value: 'merciful judgment' },
            { kind: 'mana-above', value: 50 },
          ],
        ],
      ]),
    );
  });
});
