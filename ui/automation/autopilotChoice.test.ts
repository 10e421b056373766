import { describe, expect, it } from 'vitest';
import type { GameRecord } from '../session/sessionData';
import type { AutopilotData } from './autopilotConditions';
import { canEnvenomNow, chooseAutopilotRule, withMageAttunement } from './autopilotChoice';
import { testProfile } from '../testing/automationTesting';
import type { AutopilotCondition, AutopilotRule, Profile } from './profileRecords';
import { mageStarterRules } from './starterRules';

const rule = (
  id: string,
  command: string,
  when: AutopilotCondition[] = [],
  fields: Partial<AutopilotRule> = {},
) => ({
  id,
  enabled: true,
  command,
  every: 2.7,
  when,
  ...fields,
});

function fighting(
  fields: { vitals?: GameRecord; status?: GameRecord; mobs?: GameRecord[] } = {},
): AutopilotData {
  return {
    vitals: { hp: 80, maxhp: 100, mana: 100, maxmana: 100, mv: 50, maxmv: 100, ...fields.vitals },
    status: { name: 'Aldric', class: 'Warrior', level: 20, ...fields.status },
    affects: [],
    group: null,
    mobs: fields.mobs ?? [{ name: 'a troll', is_target: true, npc: true, vs_group: true, hp_pct: 80 }],
  };
}

const allowAll = () => true;
const chosen = (
  profiles: Profile[],
  data: AutopilotData,
  group = '',
  allow: (candidate: AutopilotRule) => boolean = allowAll,
) => chooseAutopilotRule(profiles, data, allow, group)?.id;

describe('choosing an autopilot rule', () => {
  const everyone = testProfile('everyone', { autopilot: [rule('e-kick', 'kick')] });

  it('tries the own profile first, in list order, skipping rules switched off, blank or not allowed', () => {
    const own = testProfile('warrior', {
      autopilot: [
        rule('w-off', 'bash', [], { enabled: false }),
        rule('w-blank', '  '),
        rule('w-refused', 'disarm'),
        rule('w-low', 'berserk', [{ kind: 'health-below', value: 50 }]),
        rule('w-bash', 'bash'),
      ],
    });
    const allow = (candidate: AutopilotRule) => candidate.id !== 'w-refused';
    expect(chosen([everyone, own], fighting(), '', allow)).toBe('w-bash');
    expect(chosen([everyone, own], fighting({ vitals: { hp: 40 } }), '', allow)).toBe('w-low');
    expect(chosen([everyone], fighting())).toBe('e-kick');
  });

  it.each([
    ['no target', fighting({ mobs: [{ name: 'a rat', is_target: false }] })],
    ['a character that cannot act', fighting({ status: { actionReady: false } })],
    ['a channelling Mage', fighting({ status: { mage: { channelRounds: 2 } } })],
    ['health under the own profile’s pause mark, Everyone’s rules too', fighting({ vitals: { hp: 20 } })],
  ])('chooses nothing with %s', (_case, data) => {
    const own = testProfile('warrior', { pauseBelow: 25, autopilot: [rule('w-bash', 'bash')] });
    expect(chosen([everyone, own], data)).toBeUndefined();
  });

  it('runs the ungrouped rules and those of the chosen group only', () => {
    const own = testProfile('warrior', {
      autopilot: [
        rule('w-aoe', 'sweep', [], { group: ' AoE ' }),
        rule('w-single', 'bash', [], { group: 'single' }),
      ],
    });
    expect(chosen([everyone, own], fighting())).toBe('e-kick');
    expect(chosen([everyone, own], fighting(), 'aoe')).toBe('w-aoe');
    expect(chosen([everyone, own], fighting(), 'SINGLE')).toBe('w-single');
  });

  it('chooses a rescue only while an ally is attacked, and $matched only when it names someone', () => {
    const own = testProfile('warrior', {
      autopilot: [
        rule('w-rescue', 'rescue $attacked'),
        rule('w-heal', 'heal $matched', [{ kind: 'ally-below', value: 10 }]),
      ],
    });
    expect(chosen([everyone, own], fighting())).toBe('e-kick');
    const mirelle = { name: 'Mirelle', here: true, npc: false, hp: 5, maxhp: 100 };
    const attacked: AutopilotData = {
      ...fighting(),
      group: { tank: 'Aldric', members: [mirelle] },
      mobs: [{ name: 'a troll', is_target: true, npc: true, vs_group: true, fighting: 'Mirelle' }],
    };
    expect(chosen([everyone, own], attacked)).toBe('w-rescue');
    expect(
      chosen([everyone, own], { ...attacked, mobs: [{ ...attacked.mobs[0], fighting: 'Aldric' }] }),
    ).toBe('w-heal');
  });

  it('chooses envenom only when the weapon can take it', () => {
    const own = testProfile('thief', { autopilot: [rule('t-envenom', 'envenom')] });
    const thief = { knownSkills: ['envenom'], thief: { canEnvenom: true, envenomCharges: 0 } };
    expect(chosen([everyone, own], fighting({ status: thief }))).toBe('t-envenom');
    expect(chosen([everyone, own], fighting({ status: thief, vitals: { mv: 14 } }))).toBe('e-kick');
  });
});

describe('the Mage view', () => {
  const mageProfile = (fields: Partial<Profile> = {}) =>
    testProfile('mage', { autopilot: mageStarterRules(), ...fields });
  const enabled = (profile: Profile): Profile => ({
    ...profile,
    autopilot: profile.autopilot.map((candidate) => ({ ...candidate, enabled: true })),
  });
  const mage = (fields: GameRecord, mobFields: GameRecord = {}) =>
    fighting({
      vitals: { mana: 200, maxmana: 200 },
      status: {
        class: 'Mage',
        mage: {
          known: ['magic missile', 'arcane pulse', 'fire bolt', 'fireball'],
          cooldowns: {},
          costs: { 'magic missile': 10, 'arcane pulse': 20, 'fire bolt': 10, fireball: 30 },
          ...fields,
        },
      },
      mobs: [
        {
          name: 'a troll',
          is_target: true,
          npc: true,
          vs_group: true,
          hp_pct: 80,
          mage_effects: [],
          ...mobFields,
        },
      ],
    });

  it('casts arcane pulse only once magic missile left the caster’s arcane effect', () => {
    const profile = enabled(mageProfile());
    expect(chosen([profile], mage({ attunement: 'arcane' }))).toBe('mg-missile');
    const marked = mage({ attunement: 'arcane' }, { mage_effects: [{ mine: true, school: 'arcane' }] });
    expect(chosen([profile], marked)).toBe('mg-pulse');
    const othersMark = mage({ attunement: 'arcane' }, { mage_effects: [{ mine: false, school: 'arcane' }] });
    expect(chosen([profile], othersMark)).toBe('mg-missile');
  });

  it('uses the fire rules with the fire preference even when the game reports arcane', () => {
    const profile = enabled(mageProfile({ magePreference: 'fire' }));
    expect(chosen([profile], mage({ attunement: 'arcane' }))).toBe('mg-bolt');
  });

  it.each([
    ['auto', { attunement: 'ice' }, 'ice'],
    ['auto', { known: ['fire bolt'] }, 'fire'],
    ['auto', { known: [] }, 'arcane'],
    ['lightning', { attunement: 'ice' }, 'lightning'],
  ] as const)('with the preference %s and %j assumes %s', (preference, mageData, attunement) => {
    const seen = withMageAttunement(mage(mageData), preference);
    expect((seen.status?.mage as GameRecord).attunement).toBe(attunement);
  });
});

describe('envenom', () => {
  it.each([
    [{}, true],
    [{ actionReady: false }, false],
    [{ thief: { canEnvenom: true, envenomCharges: 2 } }, false],
    [{ thief: { canEnvenom: false, envenomCharges: 0 } }, false],
    [{ knownSkills: ['backstab'] }, false],
  ])('with %j can envenom: %s', (status, expected) => {
    const data = fighting({
      status: { knownSkills: ['envenom'], thief: { canEnvenom: true, envenomCharges: 0 }, ...status },
    });
    expect(canEnvenomNow(data)).toBe(expected);
  });
});
