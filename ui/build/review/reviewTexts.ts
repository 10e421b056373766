/** The Review Desk's own sentences: operation statuses, empty states and the approval box. */
import type { ReviewOperation } from './reviewRequest';
import type { BossReview } from './reviewPage';
import { approvedBy, approvedByBoth, otherReviewer, reviewOwner, reviewerNames } from './reviewQueues';

export const REVIEW_DESK_TITLE = 'Review Desk · IMP';
export const REVIEW_NO_IMPLEMENTOR = 'Connect an implementor from Tavrin’s or Oskel’s account.';
export const REVIEW_LOADING = 'Reading shared reviews…';
export const REVIEW_NO_ACTIVITY = 'No review activity yet. Existing content starts awaiting both approvals.';
export const PROPOSAL_DISMISSED = 'Proposal dismissed. Gear and approvals are unchanged.';
export const PROPOSAL_RESTORED = 'Proposal restored.';

/** What the desk says after an operation the game accepted. */
export const reviewStatus: Partial<Record<ReviewOperation, string>> = {
  Ready: 'Your approval is recorded and the saved version is ready for the other reviewer.',
  Approve: 'Your approval is recorded.',
  NeedsWork: 'Returned to the owner’s To do queue with your note.',
  Resolve: 'Comment marked addressed.',
  Comment: 'Note saved.',
  IgnoreProposal: PROPOSAL_DISMISSED,
  RestoreProposal: PROPOSAL_RESTORED,
};

/** The guided view's line under the tabs. */
export function guidedLine(
  me: string,
  workflow: boolean,
  tab: 'todo' | 'review',
  setupLeft: number,
  bossesToReview: number,
): string {
  if (!workflow) return `Reviewing as ${me} · ${bossesToReview} bosses need your review`;
  if (tab === 'review') return `${me} · Review the other person’s finished work`;
  if (setupLeft > 0) return `${me} · Set group sizes first · ${setupLeft} left`;
  return `${me} · ${me === 'Oskel' ? 'Prepare assigned fights' : 'Prepare gear and drops'}`;
}

export type ApprovalAction =
  { label: string; op: 'Ready' | 'Approve'; enabled: boolean } | { label: string; op: null; enabled: false };

/** The approval box's heading state. */
export const approvalState = (review: BossReview): string =>
  review.needsWork !== '' ? 'Needs work' : approvedByBoth(review) ? 'Both approved' : 'Awaiting review';

/** The approval box's button for reviewer `me`: hand my work on, wait for the owner, or approve. */
export function approvalAction(review: BossReview, me: string, busy: boolean): ApprovalAction {
  const usable = !busy && review.workflow?.state !== 'blocked' && !review.archived;
  const flow = review.workflow;
  if (approvedBy(review, me)) return { label: 'Approved by you', op: null, enabled: false };
  if (flow && flow.owner === me && flow.state === 'todo')
    return { label: 'Ready for review', op: 'Ready', enabled: usable };
  if (flow && flow.owner !== me && flow.state === 'todo')
    return { label: `Waiting for ${reviewOwner(review)}`, op: null, enabled: false };
  return { label: 'Approve this version', op: 'Approve', enabled: usable };
}

/** One line per reviewer: "Approved <time>" or "Awaiting review". */
export const approvalLines = (review: BossReview, time: (at: unknown) => string): [string, string][] =>
  reviewerNames.map((name) => {
    const approval = review.approved[name];
    return [name, approval ? `Approved ${time(approval.at)}` : 'Awaiting review'];
  });

/** The comment field's placeholder. */
export const commentPlaceholder = (setup: boolean): string =>
  setup ? 'Optional fight idea for Oskel…' : 'What should the other reviewer check?';

/** " Flag for <other> to follow up" */
export const flagLabel = (me: string): string => ` Flag for ${otherReviewer(me)} to follow up`;
