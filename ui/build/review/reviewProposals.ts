/** The "Show proposals" filter of the Review Desk over the game's item proposals. */
import type { ItemProposal } from './reviewPage';
import { filterReviewRows, type ReviewFilter, type ReviewRow } from './reviewQueues';

export type ProposalFilterKey =
  'ready' | 'reserve' | 'manual_review' | 'manual' | 'excluded' | 'ignored' | 'applied' | 'all';

export const proposalFilters: readonly { key: ProposalFilterKey; label: string }[] = [
  { key: 'ready', label: 'Active / suggested rewards' },
  { key: 'reserve', label: 'Reserve profiles' },
  { key: 'manual_review', label: 'Manual item reviews · Tovas / Zoderiv' },
  { key: 'manual', label: 'Retirement follow-up' },
  { key: 'excluded', label: 'No authored changes' },
  { key: 'ignored', label: 'Dismissed' },
  { key: 'applied', label: 'Matches saved settings' },
  { key: 'all', label: 'All items' },
];

export const DEFAULT_PROPOSAL_FILTER: ProposalFilterKey = 'ready';

/** A proposal as the side list reads it; each field falls back when the game leaves it out. */
export interface ProposalRow extends ReviewRow {
  key: string;
  slot: string;
  archetype: string;
  disposition: string;
  state: string;
  proposal: ItemProposal;
}

const text = (value: unknown): string => (typeof value === 'string' ? value : '');

export function proposalRow(proposal: ItemProposal): ProposalRow {
  const vnum = typeof proposal['vnum'] === 'number' ? proposal['vnum'] : 0;
  const zone = typeof proposal['zone'] === 'number' ? proposal['zone'] : null;
  return {
    key: text(proposal['key']) || `item:${vnum}`,
    vnum,
    name: text(proposal['name']),
    zone,
    zoneName: text(proposal['zoneName']),
    slot: text(proposal['slot']),
    archetype: text(proposal['archetype']),
    disposition: text(proposal['disposition']),
    state: text(proposal['state']),
    proposal,
  };
}

/** Whether a proposal belongs under the chosen "Show proposals" entry. */
export function proposalMatches(row: ProposalRow, filter: ProposalFilterKey): boolean {
  switch (filter) {
    case 'ready':
      return (
        (row.disposition === 'rework' || row.disposition === 'activate_and_rework') &&
        row.state !== 'ignored' &&
        row.state !== 'applied'
      );
    case 'reserve':
      return row.disposition === 'reserve_rework';
    case 'manual_review':
      return row.disposition === 'manual_review';
    case 'manual':
      return row.disposition.startsWith('retire');
    case 'all':
      return true;
    default:
      return row.state === filter;
  }
}

/** The proposals under `filter`, in the zone and matching the search, sorted as the desk's filter says. */
export const filterProposals = <Row extends ProposalRow>(
  rows: readonly Row[],
  filter: ProposalFilterKey,
  rowFilter: ReviewFilter,
): Row[] =>
  filterReviewRows(
    rows.filter((row) => proposalMatches(row, filter)),
    rowFilter,
    (row) => `${row.name} ${row.zoneName} ${row.vnum} ${row.slot} ${row.archetype}`,
  );
