/**
 * An item suggestion as the Review Desk reads it from the game: the starting point it was made from, the
 * item states before and after with a Mythic profile, and the bosses that carry the item.
 */
import type { MythicProfile } from '../../loot/mythicProfile';
import { isJsonRecord } from '../../../common/jsonShape';

export type ProposalState = 'pending' | 'applied' | 'stale' | 'ignored' | 'excluded';
const proposalStates: readonly ProposalState[] = ['pending', 'applied', 'stale', 'ignored', 'excluded'];

/** The fields of an item a suggestion describes. */
export interface ItemState {
  values: number[];
  extraFlags: string;
  affects: { location: number; modifier: number }[];
  keywords: string;
}

export interface ProposalCarrier {
  vnum: number;
  name: string;
  chances: { percent: number }[];
}

export interface ItemProposal {
  key: string;
  proposalId: string;
  sourceFingerprint: string;
  objectRevision: number;
  draft: { before: ItemState; after: ItemState; profile: MythicProfile } | null;
  summary: string;
  reason: string;
  archetype: string;
  disposition: string;
  state: ProposalState;
  stale: boolean;
  matches: boolean;
  protection: string;
  error: string;
  currentClasses: string[];
  usableClasses: string[];
  source: string;
  createdAt: string;
  carriers: ProposalCarrier[];
}

const text = (value: unknown): string => (typeof value === 'string' ? value : '');
const numberOr = (value: unknown, otherwise: number): number =>
  typeof value === 'number' && Number.isFinite(value) ? value : otherwise;
const listOf = (value: unknown): unknown[] => (Array.isArray(value) ? value : []);
const words = (value: unknown): string[] =>
  listOf(value).filter((entry): entry is string => typeof entry === 'string');

/** An item state; null when the game's value is not one. */
export function itemStateOf(value: unknown): ItemState | null {
  if (!isJsonRecord(value)) return null;
  const flags = value['extraFlags'];
  return {
    values: listOf(value['values']).map((entry) => numberOr(entry, 0)),
    extraFlags: typeof flags === 'number' ? String(flags) : text(flags),
    affects: listOf(value['affects'])
      .filter(isJsonRecord)
      .map((affect) => ({
        location: numberOr(affect['location'], 0),
        modifier: numberOr(affect['modifier'], 0),
      })),
    keywords: text(value['keywords']),
  };
}

/** A suggestion's draft as the game sends it; null when it is not one. */
export function proposalDraftOf(value: unknown): ItemProposal['draft'] {
  if (!isJsonRecord(value)) return null;
  const before = itemStateOf(value['before']);
  const after = itemStateOf(value['after']);
  const profile = value['profile'];
  if (!before || !after || !isJsonRecord(profile)) return null;
  return { before, after, profile: profile as unknown as MythicProfile };
}

/** The stated creation time as text: the game may send seconds or a text. */
function timeText(value: unknown): string {
  if (typeof value === 'number' && Number.isFinite(value))
    return new Date(value * 1000).toISOString().slice(0, 16).replace('T', ' ');
  return text(value);
}

/** The game's proposal of an item review; null when it is not a proposal at all. */
export function itemProposalOf(value: unknown): ItemProposal | null {
  if (!isJsonRecord(value)) return null;
  const key = text(value['key']);
  if (!key.startsWith('item:')) return null;
  const state = text(value['state']) as ProposalState;
  return {
    key,
    proposalId: text(value['proposalId']) || text(value['id']),
    sourceFingerprint: text(value['sourceFingerprint']),
    objectRevision: numberOr(value['objectRevision'], 0),
    draft: proposalDraftOf(value['draft']),
    summary: text(value['summary']),
    reason: text(value['reason']),
    archetype: text(value['archetype']),
    disposition: text(value['disposition']),
    state: proposalStates.includes(state) ? state : 'pending',
    stale: value['stale'] === true || state === 'stale',
    matches: value['matches'] === true,
    protection: text(value['protection']),
    error: text(value['error']),
    currentClasses: words(value['currentClasses']),
    usableClasses: words(value['usableClasses']),
    source: text(value['source']),
    createdAt: timeText(value['createdAt']),
    carriers: listOf(value['carriers'])
      .filter(isJsonRecord)
      .map((carrier) => ({
        vnum: numberOr(carrier['vnum'], 0),
        name: text(carrier['name']),
        chances: listOf(carrier['chances'])
          .filter(isJsonRecord)
          .map((chance) => ({ percent: numberOr(chance['percent'], 0) })),
      })),
  };
}

/** The item number of a proposal key "item:<vnum>"; NaN for any other key. */
export const proposalItemVnum = (key: string): number =>
  /^item:\d+$/.test(key) ? Number(key.slice('item:'.length)) : NaN;

/** A manual review: its notes supply no draft to try. */
export const isManualReview = (proposal: ItemProposal): boolean =>
  proposal.disposition === 'manual_review' || proposal.disposition.startsWith('retire');

/** The state line of the proposal panel. */
export function proposalStateText(proposal: ItemProposal): string {
  if (proposal.state === 'applied' || proposal.matches) return 'Saved settings match';
  if (proposal.stale) return 'Saved item has changed';
  if (proposal.state === 'ignored') return 'Suggestion set aside';
  if (isManualReview(proposal)) return 'For manual review';
  return 'Not applied';
}

/** The title of the desk's fold that holds the proposal panel. */
export function proposalFoldTitle(proposal: ItemProposal): string {
  if (proposal.state === 'applied' || proposal.matches) return 'Suggestion matches saved settings';
  if (proposal.state === 'ignored') return 'Dismissed suggestion';
  if (proposal.disposition === 'manual_review') return 'Manual item review notes';
  return proposal.draft ? 'Compare Oskel’s suggestion' : 'Item review notes';
}

/** Whether "Try suggestion here" is offered. */
export const canTryProposal = (proposal: ItemProposal): boolean =>
  proposal.state === 'pending' && !proposal.stale && proposal.draft !== null;
