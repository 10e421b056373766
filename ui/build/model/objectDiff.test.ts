// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { PAIRED_STATS_NEED_UPDATE } from './mythicProfileEdits';
import { diffPrototype } from './prototypeDiff';
import type { ObjectRecord } from './prototypeRecord';
import { defaultMythicProfile, type MythicGrade, type MythicProfile } from '../loot/mythicProfile';
import { triples } from '../../testing/editModelTesting';
import { builderMeta, CON, flatProfile, roll, STR, weapon } from '../../testing/mythicTesting';
import type { BuilderMeta } from '../../session/builder/prototypeRequests';

const batch = builderMeta();
const single = builderMeta({ mythic_linked_batch: false });
const flatOnly = builderMeta({ mythic_linked: false, mythic_linked_batch: false });
const diff = (draft: Partial<ObjectRecord>, from: Partial<ObjectRecord> = {}, meta: BuilderMeta = batch) =>
  triples(diffPrototype(weapon(from), weapon(draft), meta));

const zeros = (count: number) => Array(count).fill(0).join(' ');
/** The flat profile with quality `index` changed by `patch`. */
function changed(index: number, patch: Partial<MythicGrade>, profile: MythicProfile = flatProfile()) {
  const grades = profile.grades.map((grade, i) => (i === index ? { ...grade, ...patch } : grade));
  return { ...profile, grades };
}
const branch = { third: roll(CON, 1, 2, 100), fourth: [roll(STR, 1, 1, 100)] };
const defaults = defaultMythicProfile(weapon(), batch);

describe('an object draft against its saved record', () => {
  it.each<[string, Partial<ObjectRecord>, unknown[][], Partial<ObjectRecord>?]>([
    ['an unchanged draft sends nothing', {}, []],
    [
      'texts, then the type and numbers',
      { action: 'It hums.', type: 'WORN', rent: 95, keywords: 'sword' },
      [
        ['keywords', 'sword', 'keywords'],
        ['action', 'It hums.', 'action'],
        ['type', 'WORN', 'type'],
        ['rent', '95', 'rent'],
      ],
    ],
    [
      'one look text without carriage returns',
      { look: 'A fine blade.\r\nRunes run along it.\r\n' },
      [['look', 'A fine blade.\nRunes run along it.', 'look description']],
      { look: 'A fine blade.' },
    ],
    ['one look text only when both records have one', { look: 'A fine blade.' }, []],
    [
      'a list of looks sends a blank text too, with the words as typed in its label',
      {
        looks: [
          { words: ' runes ', text: '' },
          { words: 'hilt', text: '' },
        ],
      },
      [
        ['extra', 'runes = ', 'look  runes '],
        ['extra', 'hilt = ', 'look hilt'],
      ],
      { looks: [{ words: 'runes', text: 'Old runes.' }] },
    ],
    [
      'a removed look of the list',
      { looks: [] },
      [['unextra', 'runes', 'remove look runes']],
      { looks: [{ words: 'runes', text: 'Old runes.' }] },
    ],
    ['the first four values only', { values: [1, 3, 8, 3, 99] }, [['value', '0 1', 'value 0']]],
    [
      'wear, extra and second extra flags',
      { wear: ['TAKE', 'HOLD'], extra: ['GLOW'], extra2: ['SOULBOUND'] },
      [
        ['wear', 'WIELD', 'wear WIELD'],
        ['wear', 'HOLD', 'wear HOLD'],
        ['extra', 'GLOW', 'flag GLOW'],
        ['extra2', 'SOULBOUND', 'flag SOULBOUND'],
      ],
    ],
    [
      'spells and permanent affects by position, an empty name as none',
      { spells: ['', 'bless'], perms: ['sanctuary'] },
      [
        ['spell', '1 none', 'spell effect 1'],
        ['spell', '2 bless', 'spell effect 2'],
        ['perm', '1 sanctuary', 'permanent affect 1'],
      ],
      { spells: ['armor', ''] },
    ],
    [
      'an apply by its stat index, an unknown stat as 0',
      {
        applies: [
          { slot: 0, stat: 'STR', by: 3 },
          { slot: 1, stat: 'DAMROLL', by: 8 },
          { slot: 2, stat: 'LUCK', by: 1 },
        ],
      },
      [
        ['apply', '1 19 8', 'stat 2'],
        ['apply', '2 0 1', 'stat 3'],
      ],
    ],
    [
      'bonuses and spells the draft no longer lists are emptied, so the game does not keep them',
      { applies: [{ slot: 0, stat: 'STR', by: 3 }], spells: [] },
      [
        ['spell', '1 none', 'spell effect 1'],
        ['apply', '1 0 0', 'stat 2'],
      ],
      { spells: ['armor'] },
    ],
  ])('%s', (_, draft, expected, from = {}) => {
    expect(diff(draft, from)).toEqual(expected);
  });
});

describe("an object's named Mythic profile", () => {
  const grade4 = changed(3, { bonusChance: 600 });
  it.each<[string, Partial<ObjectRecord>, unknown[][], Partial<ObjectRecord>?, BuilderMeta?]>([
    [
      'a new profile at the defaults is switched on',
      { mythic_profile: defaults },
      [['mythic', 'on', 'named Mythic profile']],
    ],
    [
      'a removed profile is switched off',
      { mythic_profile: null },
      [['mythic', 'off', 'named Mythic profile']],
      { mythic_profile: flatProfile() },
    ],
    [
      'a new profile with a changed grade sends the batch of paired grades in place of on',
      { mythic_profile: changed(3, { bonusChance: 600 }, defaults) },
      [
        [
          'mythic',
          `linkedgrades [{"quality":4,"expected":null,"grade":${JSON.stringify({
            mode: 'flat',
            ...{ ...defaults.grades[3], bonusChance: 600 },
            more: [0, 0],
          })}}]`,
          'Superior paired Mythic stats',
        ],
      ],
    ],
    [
      'a changed flat grade without batches is one roll line of 56 numbers',
      { mythic_profile: grade4 },
      [
        [
          'mythic',
          `grade 4 600 ${zeros(6)} 1 1 2 1000 18 1 2 1000 ${zeros(8)} 3 1 1 1 4 1 1 1 5 1 1 1 ${zeros(20)}`,
          'Superior Mythic roll',
        ],
      ],
      { mythic_profile: flatProfile() },
      flatOnly,
    ],
    [
      'changed further chances alone are one line',
      { mythic_profile: changed(5, { more: [1000, 0] }) },
      [['mythic', 'morechance 6 1000 0', 'Perfect extra additional stats']],
      { mythic_profile: flatProfile() },
      flatOnly,
    ],
    [
      'weights and metadata, in that order',
      {
        mythic_profile: {
          ...flatProfile(),
          revision: 'r1.2',
          minLevel: 20,
          weights: [1000000, 0, 0, 0, 0, 0],
        },
      },
      [
        ['mythic', 'metadata r1.2 20', 'Mythic revision and minimum level'],
        ['mythic', 'weights 1000000 0 0 0 0 0', 'Mythic quality odds'],
      ],
      { mythic_profile: flatProfile() },
    ],
    [
      'a grade that gains branches goes alone as a paired grade without batches',
      { mythic_profile: changed(4, { linkedBranches: [branch] }) },
      [
        [
          'mythic',
          `linkedgrade 5 ${JSON.stringify({ mode: 'linked', ...flatProfile().grades[4], more: [0, 0], linkedBranches: [branch] })}`,
          'Exceptional paired Mythic stats',
        ],
      ],
      { mythic_profile: flatProfile() },
      single,
    ],
    [
      'several paired grades go as one batch before the other Mythic lines',
      {
        mythic_profile: {
          ...changed(2, { bonusChance: 1 }, changed(5, { bonusChance: 2 })),
          weights: [1000000, 0, 0, 0, 0, 0],
        },
      },
      [
        [
          'mythic',
          `linkedgrades ${JSON.stringify([
            {
              quality: 3,
              expected: flatProfile().grades[2],
              grade: { mode: 'flat', ...flatProfile().grades[2], bonusChance: 1, more: [0, 0] },
            },
            {
              quality: 6,
              expected: flatProfile().grades[5],
              grade: { mode: 'flat', ...flatProfile().grades[5], bonusChance: 2, more: [0, 0] },
            },
          ])}`,
          'Fine, Perfect paired Mythic stats',
        ],
        ['mythic', 'weights 1000000 0 0 0 0 0', 'Mythic quality odds'],
      ],
      { mythic_profile: flatProfile() },
    ],
  ])('%s', (_, draft, expected, from = {}, meta = batch) => {
    expect(diff(draft, from, meta)).toEqual(expected);
  });

  it('refuses paired stats the game cannot store, naming the update', () => {
    const draft = weapon({ mythic_profile: changed(4, { linkedBranches: [branch] }) });
    expect(() => diffPrototype(weapon({ mythic_profile: flatProfile() }), draft, flatOnly)).toThrow(
      PAIRED_STATS_NEED_UPDATE,
    );
  });
});
