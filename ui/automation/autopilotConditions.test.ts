// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { GameRecord } from '../session/sessionData';
import {
  autopilotConditionHolds,
  conditionSummary,
  groupHere,
  tankOf,
  targetHealthPercent,
  type AutopilotData,
} from './autopilotConditions';
import { autopilotConditionKinds } from './autopilotKinds';

/** A level 20 Warrior named Aldric at 60/100 health, 30/60 mana and 40/80 movement, with no target. */
const base: AutopilotData = {
  vitals: { hp: 60, maxhp: 100, mana: 30, maxmana: 60, mv: 40, maxmv: 80 },
  status: { name: 'Aldric', class: 'Warrior', level: 20 },
  affects: [],
  group: null,
  mobs: [],
};

type Change = Partial<{ [Field in keyof AutopilotData]: AutopilotData[Field] }> & {
  readonly statusFields?: GameRecord;
  readonly vitalsFields?: GameRecord;
};

function data(change: Change = {}): AutopilotData {
  const { statusFields, vitalsFields, ...fields } = change;
  const merged = { ...base, ...fields };
  return {
    ...merged,
    status: statusFields && merged.status ? { ...merged.status, ...statusFields } : merged.status,
    vitals: vitalsFields && merged.vitals ? { ...merged.vitals, ...vitalsFields } : merged.vitals,
  };
}

const targetMob = (fields: GameRecord = {}): GameRecord => ({
  name: 'a cave troll',
  is_target: true,
  npc: true,
  vs_group: true,
  hp_pct: 70,
  level: 14,
  ...fields,
});
const party = (members: GameRecord[], tank = 'Mirelle'): GameRecord => ({ leader: 'Aldric', tank, members });
const member = (name: string, hp: number, maxhp = 100, here = true): GameRecord => ({
  name,
  here,
  npc: false,
  hp,
  maxhp,
});
const monk = (fields: GameRecord) => ({ statusFields: { monk: { value: 3, max: 6, ...fields } } });
const mage = (fields: GameRecord) => ({ statusFields: { mage: fields } });

const noVitals: Change = { vitals: null };
const noStatus: Change = { status: null };
const noTarget: Change = { mobs: [] };

/**
 * Each kind: a value, a change of the data under which it holds, one under which it does not, and one
 * where the part it reads is missing (null for the kinds that count mobs or affects, which are never
 * missing, only empty).
 */
const table: [kind: string, value: number | string, holds: Change, fails: Change, missing: Change | null][] =
  [
    ['mana-atleast', 30, {}, { vitalsFields: { mana: 29 } }, noVitals],
    ['mana-count-below', 31, {}, { vitalsFields: { mana: 31 } }, noVitals],
    ['health-atleast', 60, {}, { vitalsFields: { hp: 59 } }, noVitals],
    ['health-count-below', 61, {}, { vitalsFields: { hp: 61 } }, noVitals],
    ['movement-atleast', 40, {}, { vitalsFields: { mv: 39 } }, noVitals],
    ['movement-count-below', 41, {}, { vitalsFields: { mv: 41 } }, noVitals],
    ['movement-above', 49, {}, { vitalsFields: { mv: 39 } }, { vitalsFields: { maxmv: 0 } }],
    ['movement-below', 51, {}, { vitalsFields: { mv: 41 } }, { vitalsFields: { maxmv: 0 } }],
    ['resource-percent-atleast', 50, monk({}), monk({ value: 2 }), monk({ max: 0 })],
    ['resource-percent-below', 51, monk({}), monk({ value: 4 }), noStatus],
    [
      'ability-mana-cost',
      'Bash',
      { statusFields: { abilityCosts: { bash: 30 } } },
      { statusFields: { abilityCosts: { bash: 31 } } },
      { statusFields: { abilityCosts: { toString: 0 } } },
    ],
    [
      'ability-known',
      ' Rescue ',
      { statusFields: { knownSkills: ['kick', 'rescue'] } },
      { statusFields: { knownSkills: ['kick'] } },
      noStatus,
    ],
    [
      'ability-ready',
      'bash',
      { statusFields: { abilityCooldowns: { bash: 0 } } },
      { statusFields: { abilityCooldowns: { bash: 2 } } },
      { statusFields: { abilityCooldowns: {} } },
    ],
    [
      'weapon-can-envenom',
      1,
      { statusFields: { thief: { canEnvenom: true } } },
      { statusFields: { thief: { canEnvenom: false } } },
      noStatus,
    ],
    ['i-am-tank', 1, { group: party([], 'aldric') }, { group: party([], 'Mirelle') }, { group: null }],
    ['mana-above', 49, {}, { vitalsFields: { mana: 29.4 } }, noVitals],
    ['mana-below', 51, {}, { vitalsFields: { mana: 31 } }, noVitals],
    [
      'shadow-atleast',
      30,
      { statusFields: { class: 'Ninja' } },
      {},
      { statusFields: { class: 'Ninja' }, vitals: null },
    ],
    [
      'shadow-count-below',
      31,
      { statusFields: { class: 'ninja' } },
      { statusFields: { class: 'Ninja' }, vitalsFields: { mana: 31 } },
      noStatus,
    ],
    ['shadow-above', 49, { statusFields: { class: 'Ninja' } }, {}, noStatus],
    [
      'shadow-below',
      51,
      { statusFields: { class: 'Ninja' } },
      { statusFields: { class: 'Thief' } },
      noVitals,
    ],
    [
      'song-playing',
      'Ballad of Valor',
      { statusFields: { bardSongs: [{ name: 'ballad of valor', active: true }] } },
      { statusFields: { bardSongs: [{ name: 'Ballad of Valor', active: false }] } },
      noStatus,
    ],
    [
      'song-not-playing',
      'ballad of valor',
      { statusFields: { bardSongs: [{ name: 'Ballad of Valor', active: false }] } },
      { statusFields: { bardSongs: [{ name: 'Ballad of Valor', active: true }] } },
      { statusFields: { bardSongs: [] } },
    ],
    ['health-above', 59, {}, { vitalsFields: { hp: 59 } }, noVitals],
    ['health-below', 61, {}, { vitalsFields: { hp: 61 } }, noVitals],
    ['target-above', 69, { mobs: [targetMob()] }, { mobs: [targetMob({ hp_pct: 69 })] }, noTarget],
    [
      'target-below',
      60,
      { mobs: [targetMob({ hp_pct: undefined, band: 3 })] },
      { mobs: [targetMob({ hp_pct: undefined, band: 4 })] },
      { mobs: [targetMob({ hp_pct: undefined }), { name: 'a rat', is_target: false, hp_pct: 10 }] },
    ],
    [
      'enemies-atleast',
      2,
      { mobs: [targetMob(), { name: 'a bat', vs_group: true }] },
      { mobs: [targetMob(), { name: 'a bat', vs_group: false }] },
      noTarget,
    ],
    [
      'enemies-atmost',
      1,
      { mobs: [targetMob()] },
      { mobs: [targetMob(), { name: 'a bat', vs_group: true }] },
      null,
    ],
    [
      'enemy-level-atleast',
      14,
      { mobs: [targetMob()] },
      { mobs: [targetMob({ level: 13 }), { name: 'a pet', npc: true, level: 40 }] },
      { mobs: [targetMob({ level: 'high' })] },
    ],
    ['target-named', 'TROLL', { mobs: [targetMob()] }, { mobs: [targetMob({ name: 'an ogre' })] }, noTarget],
    ['resource-atleast', 3, monk({}), monk({ value: 2 }), noStatus],
    ['resource-below', 4, monk({}), monk({ value: 4 }), { statusFields: { monk: { max: 6 } } }],
    [
      'discipline-is',
      'Mountain',
      monk({ discipline: 'mountain' }),
      monk({ discipline: 'Flow' }),
      { statusFields: { stance: 'Offensive' } },
    ],
    [
      'weave-is',
      'Spell',
      monk({ discipline: 'Tempest', weave: 'spell' }),
      monk({ discipline: 'tempest', weave: 'spell' }),
      monk({ discipline: 'Tempest' }),
    ],
    [
      'target-missing-effect',
      'bleed',
      { mobs: [targetMob({ my_effects: ['thunderhead'] })] },
      { mobs: [targetMob({ my_effects: ['Bleed'] })] },
      { mobs: [targetMob()] },
    ],
    ['mage-known', 'Fireball', mage({ known: ['fireball'] }), mage({ known: ['fire bolt'] }), noStatus],
    [
      'mage-ready',
      'payoff',
      mage({ cooldowns: { payoff: 0 } }),
      mage({ cooldowns: { payoff: 1 } }),
      mage({}),
    ],
    [
      'mage-mana-cost',
      'fireball',
      mage({ costs: { fireball: 30 } }),
      mage({ costs: { fireball: 31 } }),
      mage({ costs: { fireball: 'free' } }),
    ],
    ['mage-school-is', 'fire', mage({ attunement: 'Fire' }), mage({ attunement: 'ice' }), mage({})],
    [
      'target-missing-mage-effect',
      'arcane',
      {
        mobs: [
          targetMob({
            mage_effects: [
              { mine: false, school: 'arcane' },
              { mine: true, school: 'ice' },
            ],
          }),
        ],
      },
      { mobs: [targetMob({ mage_effects: [{ mine: true, school: 'Arcane' }] })] },
      { mobs: [targetMob()] },
    ],
    [
      'ally-below',
      50,
      { group: party([member('Aldric', 1), member('Mirelle', 49)]) },
      { group: party([member('Mirelle', 49, 100, false)]) },
      { vitals: null, group: null },
    ],
    [
      'tank-above',
      80,
      { group: party([member('Mirelle', 90)]) },
      { group: party([member('Mirelle', 80)]) },
      { vitals: null, group: party([member('Mirelle', 90, 100, false)]) },
    ],
    ['tank-below', 61, {}, { group: party([member('Mirelle', 90)]) }, { vitals: null }],
    [
      'ally-attacked',
      0,
      { group: party([member('Mirelle', 90)]), mobs: [targetMob({ fighting: 'mirelle' })] },
      { group: party([member('Mirelle', 90)]), mobs: [targetMob({ fighting: 'Aldric' })] },
      { mobs: [targetMob({ fighting: 'Mirelle' })] },
    ],
    [
      'missing-affect',
      'Sanctuary',
      { affects: [{ name: 'bless', hours: 3 }] },
      { affects: [{ name: 'sanctuary', hours: 3 }] },
      null,
    ],
    ['has-affect', 'bless', { affects: [{ name: 'Bless', hours: 3 }] }, {}, null],
    ['ready', 'KiDodge', monk({ cooldowns: { kidodge: 0 } }), monk({ cooldowns: { kidodge: 3 } }), noStatus],
    ['level-atleast', 20, {}, { statusFields: { level: 19 } }, noStatus],
    ['level-below', 21, {}, { statusFields: { level: 21 } }, noStatus],
    ['level-atmost', 20, {}, { statusFields: { level: 21 } }, { statusFields: { level: undefined } }],
    ['companion-is', 'gone', monk({ companion: null }), monk({ companion: { hp: 50 } }), monk({})],
    [
      'companion-below',
      50,
      monk({ companion: { hp: 49 } }),
      monk({ companion: { hp: 50 } }),
      monk({ companion: null }),
    ],
  ];

describe('autopilot conditions', () => {
  it('cover every kind once', () => {
    expect(table.map(([kind]) => kind).sort()).toEqual([...autopilotConditionKinds].sort());
  });

  it.each(table)(
    '%s %j holds, does not hold, and fails on missing data',
    (kind, value, holds, fails, missing) => {
      expect(autopilotConditionHolds({ kind, value }, data(holds))).toBe(true);
      expect(autopilotConditionHolds({ kind, value }, data(fails))).toBe(false);
      if (missing !== null) expect(autopilotConditionHolds({ kind, value }, data(missing))).toBe(false);
    },
  );

  it('never holds for an unknown kind or for a number kind given a value that is not a number', () => {
    expect(autopilotConditionHolds({ kind: 'toString', value: 1 }, data())).toBe(false);
    expect(autopilotConditionHolds({ kind: 'mana-atleast', value: 'lots' }, data())).toBe(false);
    expect(autopilotConditionHolds({ kind: 'mana-atleast', value: ' ' }, data())).toBe(false);
    expect(autopilotConditionHolds({ kind: 'mana-atleast', value: '30' }, data())).toBe(true);
  });

  it('compares affects by buff name as the frames do, and never holds for a blank one', () => {
    expect(autopilotConditionHolds({ kind: 'missing-affect', value: ' ' }, data())).toBe(false);
    expect(
      autopilotConditionHolds(
        { kind: 'has-affect', value: 'SANCTUARY ' },
        data({ affects: [{ name: 'sanctuary', hours: 1 }] }),
      ),
    ).toBe(true);
  });
});

describe('the group as the autopilot sees it', () => {
  it('takes the members here with a maximum health, the character with its live vitals', () => {
    const seen = data({
      group: party([
        member('aldric', 100),
        member('Mirelle', 20),
        member('Sefa', 50, 0),
        member('Tamsin', 5, 100, false),
      ]),
    });
    expect(groupHere(seen)).toEqual([
      { name: 'Aldric', hp: 60, maxhp: 100 },
      { name: 'Mirelle', hp: 20, maxhp: 100 },
    ]);
    expect(tankOf(seen)).toEqual({ name: 'Mirelle', hp: 20, maxhp: 100 });
  });

  it('is the character alone without a group, and the character is its own tank', () => {
    expect(groupHere(data())).toEqual([{ name: 'Aldric', hp: 60, maxhp: 100 }]);
    expect(tankOf(data({ group: party([member('Sefa', 50)], 'Vorhal') }))).toEqual({
      name: 'Aldric',
      hp: 60,
      maxhp: 100,
    });
    expect(groupHere(data({ vitals: null }))).toEqual([]);
  });

  it.each([
    [{ hp_pct: 35, band: 6 }, 35],
    [{ band: 2 }, 33],
    [{ band: 'low' }, undefined],
  ])("reads a mob's health %j as %s percent", (mob, expected) => {
    expect(targetHealthPercent(mob)).toBe(expected);
  });
});

describe('condition summaries', () => {
  it.each([
    [{ kind: 'mana-above', value: 30 }, 'my mana is above 30%'],
    [{ kind: 'target-named', value: ' troll ' }, "my target's name contains “troll”"],
    [{ kind: 'missing-affect', value: 'sanctuary' }, 'I am missing “sanctuary”'],
    [{ kind: 'resource-atleast', value: 5 }, 'my class resource (Resolve, Storm, Rage...) is at least 5'],
    [{ kind: 'ally-attacked', value: 1 }, '1 or more enemies are attacking someone else in my group'],
    [{ kind: 'weapon-can-envenom', value: 1 }, 'I have a weapon I can envenom'],
    [{ kind: 'weave-is', value: 'spell' }, 'Tempest: my next spell is primed'],
  ])('%j reads %j', (condition, phrase) => {
    expect(conditionSummary(condition)).toBe(phrase);
  });

  it('has a phrase for every kind', () => {
    for (const kind of autopilotConditionKinds) {
      expect(conditionSummary({ kind, value: 7 })).not.toBe(kind);
    }
  });
});
