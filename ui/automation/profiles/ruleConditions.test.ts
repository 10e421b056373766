// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { autopilotConditionKinds } from '../autopilotKinds';
import type { ProfilesStore } from '../profileRecords';
import { newProfile } from '../profileTransfer';
import {
  classKey,
  conditionChoices,
  conditionContext,
  conditionFitsClasses,
  conditionLabels,
  conditionNumber,
  defaultConditionValue,
  openContext,
  type ConditionContext,
} from './ruleConditions';

const context = (classes: string[], ...statuses: Record<string, unknown>[]): ConditionContext => ({
  classes,
  statuses,
});

describe('the condition menu', () => {
  it('labels every kind the autopilot knows, once', () => {
    expect([...conditionLabels.keys()].sort()).toEqual([...autopilotConditionKinds].sort());
  });

  it.each([
    ['Magic User', 'mage'],
    ['AntiPaladin', 'antipaladin'],
    [' Ninja ', 'ninja'],
    ['magic-user', 'mage'],
  ])('reads the class %j as %j', (className, key) => {
    expect(classKey(className)).toBe(key);
  });

  it.each([
    ['mana-above', [], true],
    ['mage-known', [], true],
    ['mage-known', ['warrior'], false],
    ['mage-known', ['warrior', 'mage'], true],
    ['discipline-is', ['warrior'], true],
    ['weave-is', ['druid'], false],
    ['shadow-atleast', ['ninja'], true],
  ] as const)('fits %s to the classes %j: %s', (kind, classes, fits) => {
    expect(conditionFitsClasses(kind, context([...classes]))).toBe(fits);
  });
});

describe('the values a condition offers', () => {
  const warrior = { knownSkills: ['kick', 'bash', 'rescue'], abilityCooldowns: { bash: 0, kick: 2 } };
  const bard = { bardSongs: [{ name: 'war chant', active: true }, { name: 'lullaby' }] };
  it.each([
    ['song-playing', context(['bard'], bard), ['lullaby', 'war chant']],
    ['song-playing', context(['bard']), []],
    ['ability-known', context(['warrior'], warrior), ['bash', 'kick', 'rescue']],
    ['ability-known', context(['cleric']), ['merciful judgment']],
    ['ability-known', context(['warrior']), []],
    ['ability-ready', context(['warrior'], warrior), ['bash', 'kick']],
    ['ability-ready', context(['warrior'], { knownSkills: ['kick'] }), ['kick']],
    [
      'ability-mana-cost',
      context([], { abilityCosts: { heal: 30, odd: -1, bad: 'x', free: 0 } }),
      ['free', 'heal'],
    ],
    [
      'discipline-is',
      context(['monk', 'warrior']),
      ['Mountain', 'Flow', 'Tempest', 'Offensive', 'Defensive'],
    ],
    [
      'discipline-is',
      openContext,
      ['Mountain', 'Flow', 'Tempest', 'Bear', 'Cat', 'Storm', 'Offensive', 'Defensive'],
    ],
    ['ready', context(['druid']), ['wildaspect', 'bloodfrenzy', 'bellow', 'summon', 'spiritspecial']],
    [
      'mage-known',
      context(['mage'], { mage: { known: ['ice lance', 'chill touch'] } }),
      ['chill touch', 'ice lance'],
    ],
    ['mage-school-is', context(['mage']), ['arcane', 'ice', 'fire', 'lightning']],
    ['target-named', context(['mage']), []],
  ] as const)('offers for %s in %j: %j', (kind, given, choices) => {
    expect(conditionChoices(kind, given)).toEqual(choices);
  });

  it.each([
    ['mana-above', openContext, 50],
    ['ally-attacked', openContext, 1],
    ['enemies-atleast', openContext, 2],
    ['resource-atleast', openContext, 3],
    ['level-below', openContext, 15],
    ['i-am-tank', openContext, 1],
    ['target-named', openContext, ''],
    ['missing-affect', openContext, 'stone body'],
    ['has-affect', openContext, 'phantom clone'],
    ['missing-affect', context(['thief']), 'envenom'],
    ['missing-affect', context(['ninja']), 'phantom clone'],
    ['discipline-is', context(['druid']), 'Bear'],
    ['ability-known', context(['cleric']), 'merciful judgment'],
  ] as const)('starts %s in %j at %j', (kind, given, value) => {
    expect(defaultConditionValue(kind, given)).toBe(value);
  });
});

describe('the characters a profile is for', () => {
  const tank = { ...newProfile('Tank'), id: 'tank', classes: ['Warrior'] };
  const everyone = { ...newProfile('Everyone'), id: 'everyone' };
  const store: ProfilesStore = {
    profiles: [everyone, tank],
    keys: [],
    assigned: { sefa: 'tank' },
    auto: {},
    seeded: [],
    starterAnswers: {},
    starterSeeds: {},
  };
  const windows = [
    { name: 'Aldric', className: 'Warrior', status: { level: 6 } },
    { name: 'Sefa', className: 'Magic User', status: { level: 4 } },
    { name: 'Mirelle', className: 'Cleric', status: { level: 10 } },
  ];

  it('are its classes and those of the characters whose own profile it is', () => {
    expect(conditionContext(tank, store, windows)).toEqual({
      classes: ['warrior', 'mage'],
      statuses: [{ level: 6 }, { level: 4 }],
    });
  });

  it('are every logged-in character of any class for Everyone', () => {
    expect(conditionContext(everyone, store, windows)).toEqual({
      classes: [],
      statuses: windows.map((window) => window.status),
    });
  });
});

describe('the number of a condition', () => {
  it.each([
    ['42.9', 100, 42],
    ['-5', 100, 0],
    ['abc', 50, 0],
    ['70', 50, 50],
    ['5000', undefined, 5000],
  ] as const)('reads the value %j (at most %s) as %d', (text, maximum, value) => {
    expect(conditionNumber(text, maximum)).toBe(value);
  });
});
