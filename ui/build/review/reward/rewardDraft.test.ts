// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  blankRewardItem,
  cloneAsReward,
  indexRewardApplies,
  keepBranchFlatPools,
  REWARD_BASE_STAT,
  REWARD_CORE_ROLLS,
  REWARD_MIN_LEVEL,
  REWARD_PROFILE_NEEDED,
  REWARD_RETIRED_STATS,
  REWARD_TEXT_CHARACTERS,
  REWARD_TEXT_LENGTHS,
  REWARD_TEXTS_NEEDED,
  REWARD_TYPE,
  validateRewardItem,
} from './rewardDraft';
import { defaultMythicProfile, type MythicGrade, type MythicProfile } from '../../loot/mythicProfile';
import type { ObjectRecord } from '../../model/prototypeRecord';
import { builderMeta, flatProfile, pairedWeapon, roll, STR, weapon } from '../../../testing/mythicTesting';

const meta = builderMeta();

/** The profile's grade of `quality`; a fixture without one is a broken test. */
function gradeOf(item: ObjectRecord, quality: number): MythicGrade {
  const grade = item.mythic_profile?.grades[quality];
  if (!grade) throw new Error(`The fixture has no grade ${quality}.`);
  return grade;
}
function profileOf(item: ObjectRecord): MythicProfile {
  if (!item.mythic_profile) throw new Error('The fixture has no profile.');
  return item.mythic_profile;
}

/** A reward that passes every check: a named weapon with STR and HITROLL and a valid profile. */
const goodReward = (): ObjectRecord =>
  weapon({
    vnum: 0,
    short: 'Rimecrown',
    keywords: 'rimecrown',
    long: 'Rimecrown lies here.',
    mythic_profile: flatProfile(),
  });

describe('new reward drafts', () => {
  it.each([
    ['WIELD', 'WEAPON', ['TAKE', 'WIELD'], ['HITROLL', 'DAMROLL', 'NONE', 'NONE'], [0, 1, 2, 0, 0]],
    ['LIGHT', 'LIGHT', ['TAKE'], ['HIT', 'CON', 'NONE', 'NONE'], [0, 0, 0, 0, 0]],
    ['HOLD', 'WORN', ['TAKE', 'HOLD'], ['HIT', 'CON', 'NONE', 'NONE'], [0, 0, 0, 0, 0]],
    ['SHEATH', 'WORN', ['TAKE', 'SHEATH'], ['HIT', 'CON', 'NONE', 'NONE'], [0, 0, 0, 0, 0]],
    ['HEAD', 'ARMOR', ['TAKE', 'HEAD'], ['HIT', 'CON', 'NONE', 'NONE'], [0, 0, 0, 0, 0]],
  ])('a blank %s reward is a %s worn %j with core stats %j', (slot, type, wear, stats, values) => {
    const item = blankRewardItem(slot, meta);
    expect(item).toMatchObject({ kind: 'obj', vnum: 0, type, wear, values, minlevel: 0, weight: 1 });
    expect(item.applies).toEqual(stats.map((stat, index) => ({ slot: index, stat, by: 0 })));
    expect(item).toMatchObject({ mythic_eligible: false, mythic_profile: null, specs: { list: [] } });
    expect(validateRewardItem(item, meta)).toBe(REWARD_TEXTS_NEEDED);
  });

  it('indexes applies by place, reads unknown stats as NONE and marks a positive known stat eligible', () => {
    const item = indexRewardApplies(
      weapon({
        applies: [
          { slot: 3, stat: 'BOGUS', by: 4 },
          { slot: 0, stat: 'CON', by: 2 },
        ],
        mythic_eligible: false,
      }),
      meta,
    );
    expect(item.applies).toEqual([
      { slot: 0, stat: 'NONE', by: 4 },
      { slot: 1, stat: 'CON', by: 2 },
    ]);
    expect(item.mythic_eligible).toBe(true);
    expect(
      indexRewardApplies(weapon({ applies: [{ slot: 0, stat: 'CON', by: -2 }] }), meta).mythic_eligible,
    ).toBe(false);
  });

  it('copies a template’s stats but not its name, looks, scripts, effects or unkept flags', () => {
    const template = pairedWeapon();
    const source: ObjectRecord = {
      ...template,
      mythic_profile: { ...profileOf(template), revision: 'r7', minLevel: 3 },
      mythic_omitted: false,
      action: 'You swing it.',
      looks: [{ words: 'runes', text: 'Old runes.' }],
      extra: ['NOMAGE', 'GLOW', 'NODROP', 'HUM', 'ANTI_GOOD'],
      extra2: ['SOULBOUND'],
      spells: ['blindness', 'sleep'],
      perms: ['sanctuary'],
      specs: { list: [['spell', 1, 2, 3, 4, 5, 6, 7, 8]] },
    };
    const clone = cloneAsReward(source, 'Rimebound Fang', 'WIELD', meta);
    expect(clone).toMatchObject({
      vnum: 0,
      short: 'Rimebound Fang',
      keywords: 'rimebound fang wield',
      long: 'Rimebound Fang lies here.\n',
      action: '',
      looks: [],
      extra: ['NOMAGE', 'GLOW', 'HUM'],
      extra2: [],
      spells: ['', ''],
      perms: [''],
      specs: { list: [] },
      applies: source.applies,
      minlevel: 20,
    });
    expect(clone).not.toHaveProperty('revision');
    expect(clone).not.toHaveProperty('mythic_omitted');
    expect(clone.mythic_profile).not.toHaveProperty('revision');
    expect(clone.mythic_profile?.minLevel).toBe(20);
    expect(source.extra).toContain('NODROP');
  });

  it('gives a grade with branches the saved flat pool, else the default one, and leaves flat grades alone', () => {
    const item = pairedWeapon();
    const saved = pairedWeapon();
    gradeOf(saved, 3).bonus = [roll(STR, 2, 2, 1), ...Array.from({ length: 7 }, () => roll(0, 0, 0, 0))];
    gradeOf(item, 3).bonus = [];
    gradeOf(item, 2).bonus = [];
    expect(keepBranchFlatPools(item, meta, saved).mythic_profile?.grades[3]?.bonus).toEqual(
      gradeOf(saved, 3).bonus,
    );
    const unsaved = keepBranchFlatPools(item, meta);
    expect(unsaved.mythic_profile?.grades[3]?.bonus).toEqual(
      defaultMythicProfile(item, meta).grades[3]?.bonus,
    );
    expect(unsaved.mythic_profile?.grades[2]?.bonus).toEqual([]);
  });
});

describe('checking a reward draft', () => {
  const noCoreRolls = (): ObjectRecord => {
    const item = goodReward();
    gradeOf(item, 4).stats = gradeOf(item, 4).stats.map(([stat, , , chance]) => roll(stat, 0, 0, chance));
    return item;
  };
  it.each<[string, (item: ObjectRecord) => ObjectRecord, string]>([
    ['a fine reward', (item) => item, ''],
    ['no room text', (item) => ({ ...item, long: '  ' }), REWARD_TEXTS_NEEDED],
    [
      'no keywords even with a tilde elsewhere',
      (item) => ({ ...item, keywords: '', action: '~' }),
      REWARD_TEXTS_NEEDED,
    ],
    ['a tilde in the look', (item) => ({ ...item, look: 'a ~ mark' }), REWARD_TEXT_CHARACTERS],
    ['a null character in the name', (item) => ({ ...item, short: 'Rime\u0000' }), REWARD_TEXT_CHARACTERS],
    ['a 121-character name', (item) => ({ ...item, short: 'n'.repeat(121) }), REWARD_TEXT_LENGTHS],
    ['201-character keywords', (item) => ({ ...item, keywords: 'k'.repeat(201) }), REWARD_TEXT_LENGTHS],
    ['a minimum level of 40', (item) => ({ ...item, minlevel: 40 }), REWARD_MIN_LEVEL],
    ['a fractional minimum level', (item) => ({ ...item, minlevel: 2.5 }), REWARD_MIN_LEVEL],
    ['a container', (item) => ({ ...item, type: 'CONTAINER' }), REWARD_TYPE],
    [
      'only a penalty stat',
      (item) => ({ ...item, applies: [{ slot: 0, stat: 'STR', by: -1 }] }),
      REWARD_BASE_STAT,
    ],
    [
      'a stat the game does not know',
      (item) => ({ ...item, applies: [{ slot: 0, stat: 'LUCK', by: 3 }] }),
      REWARD_BASE_STAT,
    ],
    [
      'a movement apply',
      (item) => ({ ...item, applies: [...item.applies, { slot: 2, stat: 'MOVE', by: 5 }] }),
      REWARD_RETIRED_STATS,
    ],
    [
      'a movement regeneration roll in a pool',
      (item) => {
        gradeOf(item, 1).bonus[0] = roll(29, 1, 1, 1);
        return item;
      },
      REWARD_RETIRED_STATS,
    ],
    ['no profile', (item) => ({ ...item, mythic_profile: null }), REWARD_PROFILE_NEEDED],
    ['a quality with zero core bounds', () => noCoreRolls(), REWARD_CORE_ROLLS],
    [
      'a profile the game refuses',
      (item) => ({ ...item, mythic_profile: { ...profileOf(item), weights: [1, 2, 3] } }),
      'Quality weights must be whole numbers from 0 to 1,000,000.',
    ],
  ])('%s', (_case, change, message) => {
    expect(validateRewardItem(change(goodReward()), meta)).toBe(message);
  });

  it('ignores a movement apply of zero amount', () => {
    const item = goodReward();
    expect(
      validateRewardItem({ ...item, applies: [...item.applies, { slot: 2, stat: 'MOVE', by: 0 }] }, meta),
    ).toBe('');
  });
});
