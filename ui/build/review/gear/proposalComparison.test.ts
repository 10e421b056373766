// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  itemProposalOf,
  proposalFoldTitle,
  proposalStateText,
  canTryProposal,
  proposalItemVnum,
} from './itemProposal';
import {
  changedQualities,
  qualityComparisonRows,
  regularComparisonRows,
  type ComparedItem,
} from './proposalComparison';
import { flatProfile, HIT, roll, STR } from '../../../testing/mythicTesting';

const item = (patch: Partial<ComparedItem['state']> = {}, classes: string[] = []): ComparedItem => ({
  state: {
    values: [0, 3, 8, 3, 20],
    extraFlags: '0',
    affects: [{ location: 1, modifier: 3 }],
    keywords: 'sword runed',
    ...patch,
  },
  profile: null,
  classes,
});

describe('comparing a suggestion with the saved item', () => {
  it.each<[string, number, ComparedItem, ComparedItem, string[][]]>([
    ['the same item', 5, item(), item(), []],
    [
      'stat bonuses and level',
      5,
      item(),
      item({
        affects: [
          { location: 1, modifier: 3 },
          { location: 17, modifier: -4 },
        ],
        values: [0, 3, 8, 3, 25],
      }),
      [
        ['Regular stat bonuses', '+3 Strength', '+3 Strength · -4 Armor class'],
        ['Regular minimum level', '20', '25'],
        ['Mythic minimum level', '20', '25'],
      ],
    ],
    [
      'weapon damage and style of a weapon',
      5,
      item(),
      item({ values: [0, 4, 6, 11, 20] }),
      [
        ['Regular weapon damage', '3d8', '4d6'],
        ['Attack style', 'Slash', 'Blast'],
      ],
    ],
    [
      'the base armor of armor',
      9,
      item({ values: [4, 0, 0, 0, 20] }),
      item({ values: [6, 0, 0, 0, 20] }),
      [['Regular base armor', '4', '6']],
    ],
    ['values that another type does not show', 12, item(), item({ values: [6, 1, 1, 1, 20] }), []],
    ['a named flag', 5, item(), item({ extraFlags: '64' }), [['Magical item', 'No', 'Yes']]],
    [
      'class flags and names',
      5,
      item({}, ['W', 'Magic User']),
      item({ extraFlags: String(2 ** 15) }, ['Warrior']),
      [['Usable classes', 'Mage, Warrior', 'Warrior']],
    ],
    [
      'immortals only over any names',
      5,
      item({}, ['W']),
      item({ extraFlags: String(2 ** 14) }, ['W']),
      [
        ['Usable classes', 'Warrior', 'Immortals only'],
        ['Immortals only', 'No', 'Yes'],
      ],
    ],
    [
      'new keywords',
      5,
      item(),
      item({ keywords: 'Sword blade' }),
      [['Additional item keywords', 'No additional keywords', 'blade']],
    ],
    [
      'a removed bonus',
      5,
      item(),
      item({ affects: [] }),
      [['Regular stat bonuses', '+3 Strength', 'No stat bonuses']],
    ],
  ])('shows %s', (_, type, saved, suggested, rows) => {
    expect(
      regularComparisonRows(type, saved, suggested).map((row) => [row.setting, row.saved, row.suggestion]),
    ).toEqual(rows);
  });

  it('compares the rolls of each quality and counts the changed ones', () => {
    const suggested = flatProfile();
    suggested.grades[2] = {
      ...suggested.grades[2],
      stats: [roll(STR, 1, 3, 1000), roll(HIT, 5, 5, 500), ...suggested.grades[2].stats.slice(2)],
      dice: [2, 3, 6, 6],
    };
    expect(
      qualityComparisonRows(5, 2, flatProfile(), suggested).map((row) => [
        row.setting,
        row.saved,
        row.suggestion,
      ]),
    ).toEqual([
      ['Primary stats', 'Strength 1–2 · Hitroll 1–2', 'Strength 1–3 · Hit points 5 (50% chance)'],
      ['Weapon roll', 'Automatic weapon roll', '2–3 dice × 6 sides'],
      [
        'Extra-stat rolls',
        '50% first extra; 0% second after first · Intelligence, Wisdom, Constitution',
        '50% first extra; 0% second after first · Intelligence, Wisdom, Constitution',
      ],
    ]);
    expect(changedQualities(5, flatProfile(), suggested)).toEqual([2]);
    expect(changedQualities(5, null, flatProfile())).toEqual([0, 1, 2, 3, 4, 5]);
  });
});

describe('reading a proposal', () => {
  const raw = {
    key: 'item:3020',
    proposalId: 'p-1',
    sourceFingerprint: 'abc',
    objectRevision: 4,
    draft: {
      before: { values: [0, 3, 8, 3, 20], extraFlags: 0, affects: [], keywords: 'sword' },
      after: {
        values: [0, 3, 8, 3, 20],
        extraFlags: '64',
        affects: [{ location: 1, modifier: 2 }],
        keywords: 'sword',
      },
      profile: flatProfile(),
    },
    disposition: 'rework',
    state: 'pending',
    carriers: [{ vnum: 3001, name: 'the ogre', chances: [{ percent: 60 }, 'x'] }],
    currentClasses: ['W', 3],
  };

  it('reads the game’s fields and drops the malformed parts', () => {
    const proposal = itemProposalOf(raw);
    expect(proposal?.draft?.before.extraFlags).toBe('0');
    expect(proposal?.draft?.after.affects).toEqual([{ location: 1, modifier: 2 }]);
    expect(proposal?.carriers).toEqual([{ vnum: 3001, name: 'the ogre', chances: [{ percent: 60 }] }]);
    expect(proposal?.currentClasses).toEqual(['W']);
    expect(itemProposalOf({ ...raw, key: 'fight:1' })).toBeNull();
    expect(itemProposalOf({ ...raw, draft: { before: 1 } })?.draft).toBeNull();
    expect(proposalItemVnum('item:3020')).toBe(3020);
    expect(proposalItemVnum('item:x')).toBeNaN();
  });

  it.each<[Record<string, unknown>, string, string, boolean]>([
    [{}, 'Not applied', 'Compare Oskel’s suggestion', true],
    [{ state: 'applied' }, 'Saved settings match', 'Suggestion matches saved settings', false],
    [{ state: 'stale' }, 'Saved item has changed', 'Compare Oskel’s suggestion', false],
    [{ state: 'ignored' }, 'Suggestion set aside', 'Dismissed suggestion', false],
    [{ disposition: 'manual_review', draft: null }, 'For manual review', 'Manual item review notes', false],
    [{ disposition: 'retire_soon', draft: null }, 'For manual review', 'Item review notes', false],
    [{ state: 'unheard' }, 'Not applied', 'Compare Oskel’s suggestion', true],
  ])('reads the state of %j', (patch, state, fold, tryable) => {
    const proposal = itemProposalOf({ ...raw, ...patch });
    if (!proposal) throw new Error('a proposal reads');
    expect([proposalStateText(proposal), proposalFoldTitle(proposal), canTryProposal(proposal)]).toEqual([
      state,
      fold,
      tryable,
    ]);
  });
});
