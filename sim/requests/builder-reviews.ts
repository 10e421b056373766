import { isReviewer, NOT_REVIEWER, type ReviewActor, type ShownReview } from '../game/review-desk';
import type { ReviewDesk } from '../game/review-desk';
import { gearOptions } from '../game/gear-options';
import type { JsonObject } from '../json';
import { builderResult, type RequestContext, type RequestFamily, type RequestOutcome } from './family';

const IMPLEMENTOR_LEVEL = 40;

/** The reviewer behind the asking character: an implementor of Tavrin's or Oskel's account. */
function reviewerOf(context: RequestContext): ReviewActor | undefined {
  const ch = context.session.character;
  if (context.session.phase !== 'playing' || !ch || ch.level < IMPLEMENTOR_LEVEL) return undefined;
  return isReviewer(ch.account) ? { reviewer: ch.account, character: ch.name } : undefined;
}

const shownOf = (params: JsonObject): ShownReview => ({
  key: typeof params['key'] === 'string' ? params['key'] : '',
  version: params['version'],
  fingerprint: params['fingerprint'],
});

/** The page the asker reads after a change: the boss it acted on, or the proposal it showed. */
const pageParams = (params: JsonObject): JsonObject => ({
  mob: params['mob'] ?? null,
  archived: false,
  key: '',
  ...(typeof params['proposalKey'] === 'string' && { proposalKey: params['proposalKey'] }),
  ...(typeof params['partySize'] === 'number' && { partySize: params['partySize'] }),
});

/**
 * A review request: refused for anyone but the two reviewers; a change the desk refuses answers its
 * sentence; otherwise the reviewer's page as it stands after the change.
 */
const reviewOp = (
  change: (desk: ReviewDesk, by: ReviewActor, params: JsonObject) => string | null,
  pageFor: (params: JsonObject) => JsonObject = pageParams,
) => ({
  handle(context: RequestContext, params: JsonObject): RequestOutcome {
    const by = reviewerOf(context);
    if (!by) return builderResult(false, NOT_REVIEWER);
    const desk = context.game.reviews;
    const refusal = change(desk, by, params);
    if (refusal !== null) return builderResult(false, refusal);
    return {
      ok: true,
      events: [{ package: 'Builder.Reviews', data: desk.page(by.reviewer, pageFor(params)) }],
    };
  },
});

/** The Review Desk of the implementors Tavrin and Oskel, on both transports. */
export const builderReviewRequests: RequestFamily = {
  'Builder.Reviews.Get': reviewOp(
    () => null,
    (params) => params,
  ),
  'Builder.Reviews.Comment': reviewOp((desk, by, params) =>
    desk.comment(by, shownOf(params), params['text'], params['notify']),
  ),
  'Builder.Reviews.NeedsWork': reviewOp((desk, by, params) =>
    desk.needsWork(by, shownOf(params), params['text']),
  ),
  'Builder.Reviews.Ready': reviewOp((desk, by, params) => desk.ready(by, shownOf(params))),
  'Builder.Reviews.Approve': reviewOp((desk, by, params) => desk.approve(by, shownOf(params))),
  'Builder.Reviews.Resolve': reviewOp((desk, by, params) => desk.resolve(by, params['event'])),
  'Builder.Reviews.CheckProposal': reviewOp(
    (desk, _, params) => desk.checkProposal(params),
    (params) => ({ ...pageParams(params), proposalKey: params['key'] ?? '' }),
  ),
  'Builder.Reviews.IgnoreProposal': reviewOp((desk, _, params) => desk.setProposalState(params, 'ignored')),
  'Builder.Reviews.RestoreProposal': reviewOp((desk, _, params) => desk.setProposalState(params, 'pending')),
  'Builder.Reviews.GearOptions': {
    handle(context: RequestContext, params: JsonObject): RequestOutcome {
      if (!reviewerOf(context)) return builderResult(false, NOT_REVIEWER);
      const { game } = context;
      const options = gearOptions(
        game.world,
        (zone) => game.prototypes.firstFreeIn('obj', zone),
        params['mob'],
        params['slot'],
      );
      if (typeof options === 'string') return builderResult(false, options);
      return { ok: true, events: [{ package: 'Builder.Reviews.GearOptions', data: options }] };
    },
  },
};
