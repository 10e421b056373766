// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { ItemProposal, ItemState } from './itemProposal';
import { PROPOSAL_ITEM_STALE, stageReviewProposal } from './stageProposal';
import { defaultMythicProfile, type MythicProfile } from '../../loot/mythicProfile';
import type { ObjectRecord } from '../../model/prototypeRecord';
import {
  branch,
  builderMeta,
  CON,
  DEX,
  INT,
  pairedWeapon,
  roll,
  weapon,
  WIS,
} from '../../../testing/mythicTesting';

/** The game's extra-flag list in its own order: the position of a flag is its bit. */
const meta = builderMeta({
  extra: ['GLOW', 'HUM', 'DARK', 'LOCK', 'EVIL', 'INVIS', 'MAG', 'NODROP', 'BLESS'],
});
const WEIGHTS = [600000, 250000, 100000, 40000, 9000, 1000];

const state = (patch: Partial<ItemState> = {}): ItemState => ({
  values: [0, 3, 8, 3, 20],
  extraFlags: '0',
  affects: [
    { location: 1, modifier: 3 },
    { location: 18, modifier: 8 },
  ],
  keywords: 'sword runed',
  ...patch,
});

function suggestionFor(
  item: ObjectRecord,
  after: Partial<ItemState>,
  profile?: MythicProfile,
  before: Partial<ItemState> = {},
) {
  const suggested = profile ?? { ...defaultMythicProfile(item, meta), weights: [...WEIGHTS] };
  return {
    key: `item:${item.vnum}`,
    objectRevision: item.revision ?? 0,
    draft: { before: state(before), after: state(after), profile: suggested },
  } satisfies Pick<ItemProposal, 'key' | 'objectRevision' | 'draft'>;
}

function staged(
  item: ObjectRecord,
  after: Partial<ItemState>,
  profile?: MythicProfile,
  before: Partial<ItemState> = {},
): ObjectRecord {
  const result = stageReviewProposal(item, suggestionFor(item, after, profile, before), meta);
  if (!result.ok) throw new Error(result.message);
  return result.draft;
}

describe('staging a suggestion onto the saved item', () => {
  it.each<[string, Partial<ObjectRecord>, Partial<ItemState>, Partial<ObjectRecord>, Partial<ItemState>?]>([
    [
      'flag bit 6 set on an item with other flags',
      { extra: ['GLOW', 'NODROP'] },
      { extraFlags: '64' },
      { extra: ['GLOW', 'NODROP', 'MAG'] },
    ],
    [
      'flag bit 6 cleared',
      { extra: ['MAG', 'HUM'] },
      { extraFlags: '2' },
      { extra: ['HUM'] },
      { extraFlags: '66' },
    ],
    ['flags the suggestion leaves alone', { extra: ['MAG', 'HUM'] }, { extraFlags: '' }, {}],
    ['a suggestion by letters', { extra: [] }, { extraFlags: 'AG' }, { extra: ['GLOW', 'MAG'] }],
    ['bits past the game’s list', { extra: ['HUM'] }, { extraFlags: String(2 ** 20) }, { extra: ['HUM'] }],
    ['a weapon value', {}, { values: [0, 4, 8, 3, 20] }, { values: [0, 4, 8, 3], minlevel: 20 }],
    [
      'value 4 as the minimum level',
      {},
      { values: [0, 3, 8, 3, 25] },
      { values: [0, 3, 8, 3], minlevel: 25 },
    ],
    [
      'a changed affect in its slot',
      {},
      {
        affects: [
          { location: 2, modifier: 4 },
          { location: 18, modifier: 8 },
        ],
      },
      {
        applies: [
          { slot: 0, stat: 'DEX', by: 4 },
          { slot: 1, stat: 'HITROLL', by: 8 },
        ],
      },
    ],
    [
      'a new affect appended',
      {},
      {
        affects: [
          { location: 1, modifier: 3 },
          { location: 18, modifier: 8 },
          { location: 12, modifier: 10 },
        ],
      },
      {
        applies: [
          { slot: 0, stat: 'STR', by: 3 },
          { slot: 1, stat: 'HITROLL', by: 8 },
          { slot: 2, stat: 'MANA', by: 10 },
        ],
      },
    ],
    [
      'an affect whose slot the saved item has elsewhere',
      {
        applies: [
          { slot: 1, stat: 'HITROLL', by: 8 },
          { slot: 0, stat: 'STR', by: 5 },
        ],
      },
      {
        affects: [
          { location: 1, modifier: 3 },
          { location: 19, modifier: 2 },
        ],
      },
      {
        applies: [
          { slot: 1, stat: 'DAMROLL', by: 2 },
          { slot: 0, stat: 'STR', by: 5 },
        ],
      },
    ],
    [
      'new keywords appended once',
      { keywords: 'sword Runed' },
      { keywords: 'runed SWORD blade blade' },
      { keywords: 'sword Runed blade' },
    ],
  ])('%s', (_, saved, after, expected, before) => {
    const item = weapon(saved);
    const draft = staged(item, after, undefined, before);
    expect(draft).toEqual({ ...item, ...expected, mythic_profile: draft.mythic_profile });
  });

  it.each<[string, ObjectRecord, number[]]>([
    ['an item without a profile keeps the suggestion’s odds', weapon(), WEIGHTS],
    [
      'an item with a profile keeps its own odds',
      pairedWeapon(),
      [400000, 300000, 150000, 100000, 40000, 10000],
    ],
  ])('%s', (_, item, weights) => {
    expect(staged(item, {}).mythic_profile?.weights).toEqual(weights);
  });

  it.each<[string, () => ObjectRecord]>([
    ['the saved profile’s pool', pairedWeapon],
    ['the default pool of the staged copy', weapon],
  ])('gives paired grades %s', (_, itemOf) => {
    const item = itemOf();
    const suggested = { ...defaultMythicProfile(item, meta), weights: [...WEIGHTS] };
    suggested.grades[4] = {
      ...suggested.grades[4],
      bonus: Array.from({ length: 8 }, () => roll(WIS, 9, 9, 9)),
      linkedBranches: [
        branch(roll(DEX, 1, 2, 3), roll(INT, 1, 1, 1)),
        branch(roll(CON, 1, 1, 2), roll(INT, 1, 1, 1)),
      ],
    };
    const draft = staged(item, {}, suggested);
    const pools = item.mythic_profile ?? defaultMythicProfile(draft, meta);
    expect(draft.mythic_profile?.grades[4].bonus).toEqual(pools.grades[4].bonus);
    expect(draft.mythic_profile?.grades[4].linkedBranches).toEqual(suggested.grades[4].linkedBranches);
    expect(draft.mythic_profile?.grades[3]).toEqual(suggested.grades[3]);
  });

  it.each<[string, (proposal: ReturnType<typeof suggestionFor>) => ReturnType<typeof suggestionFor>, string]>(
    [
      ['another item’s key', (proposal) => ({ ...proposal, key: 'item:9999' }), PROPOSAL_ITEM_STALE],
      ['an older revision', (proposal) => ({ ...proposal, objectRevision: 3 }), PROPOSAL_ITEM_STALE],
      [
        'an invalid profile',
        (proposal) => ({ ...proposal, draft: { ...proposal.draft, profile: { weights: [1], grades: [] } } }),
        'Quality weights must be whole numbers from 0 to 1,000,000.',
      ],
    ],
  )('refuses %s and leaves the item alone', (_, change, message) => {
    const item = weapon();
    const before = structuredClone(item);
    const result = stageReviewProposal(item, change(suggestionFor(item, { extraFlags: '64' })), meta);
    expect(result.ok ? '' : result.message).toBe(message);
    expect(item).toEqual(before);
  });
});
