// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { filterProposals, proposalRow, type ProposalFilterKey } from './reviewProposals';
import { noReviewFilter } from './reviewQueues';

const proposals = [
  {
    key: 'item:1',
    vnum: 1,
    name: 'Ember blade',
    zone: 12,
    zoneName: 'Forge',
    slot: 'wield',
    archetype: 'striker',
    disposition: 'rework',
    state: 'pending',
  },
  {
    key: 'item:2',
    vnum: 2,
    name: 'Ash cloak',
    zone: 12,
    zoneName: 'Forge',
    slot: 'about',
    archetype: 'caster',
    disposition: 'activate_and_rework',
    state: 'ignored',
  },
  {
    key: 'item:3',
    vnum: 3,
    name: 'Bone ring',
    zone: 32,
    zoneName: 'Cave',
    slot: 'finger',
    archetype: 'tank',
    disposition: 'reserve_rework',
    state: 'pending',
  },
  {
    key: 'item:4',
    vnum: 4,
    name: 'Tovas helm',
    zone: 32,
    zoneName: 'Cave',
    slot: 'head',
    archetype: '',
    disposition: 'manual_review',
    state: 'pending',
  },
  {
    key: 'item:5',
    vnum: 5,
    name: 'Old boots',
    zone: 32,
    zoneName: 'Cave',
    slot: 'feet',
    archetype: '',
    disposition: 'retire_source',
    state: 'excluded',
  },
  {
    key: 'item:6',
    vnum: 6,
    name: 'Fixed shield',
    zone: 31,
    zoneName: 'Wood',
    slot: 'shield',
    archetype: 'tank',
    disposition: 'activate_and_rework',
    state: 'applied',
  },
  { vnum: 'bad', name: 7 },
].map(proposalRow);

describe('the proposal filter', () => {
  it.each<[ProposalFilterKey, number[]]>([
    ['ready', [1]],
    ['reserve', [3]],
    ['manual_review', [4]],
    ['manual', [5]],
    ['excluded', [5]],
    ['ignored', [2]],
    ['applied', [6]],
    ['all', [0, 1, 2, 3, 4, 5, 6]],
  ])('"%s" holds the right items', (filter, vnums) => {
    expect(
      filterProposals(proposals, filter, { ...noReviewFilter, sort: 'number' }).map((row) => row.vnum),
    ).toEqual(vnums);
  });

  it.each([
    ['finger', [3]],
    ['tank', [3, 6]],
    ['cave', [3, 4, 5]],
  ])('searches slot and archetype too: "%s"', (search, vnums) => {
    expect(
      filterProposals(proposals, 'all', { ...noReviewFilter, search, sort: 'number' }).map((row) => row.vnum),
    ).toEqual(vnums);
  });

  it('reads a malformed proposal with blank fields rather than failing', () => {
    expect(proposals.at(-1)).toMatchObject({ key: 'item:0', vnum: 0, name: '', zone: null, state: '' });
  });
});
