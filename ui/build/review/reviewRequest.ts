/** The Review Desk's one road to the game: a direct request "Builder.Reviews.<op>" of an implementor. */
import type { ReviewPage } from './reviewPage';
import { directReply, findPackage, messageOf } from '../../session/builder/builderClient';
import type { BuilderSession } from '../../session/builder/builderSession';
import { isConnectedImplementor } from '../../session/builder/staffRequests';
import { isJsonRecord } from '../../common/jsonShape';

export const REVIEW_NEEDS_IMPLEMENTOR = 'Connect an implementor from one of the two reviewer accounts.';
export const REVIEW_REQUEST_FAILED = 'Review request failed.';
export const REVIEW_DESK_UPDATE_NEEDED = 'The game needs the Review Desk update.';

export type ReviewOperation =
  | 'Get'
  | 'Comment'
  | 'NeedsWork'
  | 'Ready'
  | 'Approve'
  | 'Resolve'
  | 'CheckProposal'
  | 'IgnoreProposal'
  | 'RestoreProposal';

const listOf = (value: unknown): unknown[] => (Array.isArray(value) ? value : []);

/** Sends `op` with `payload` and gives the page the game answers with. */
export async function reviewRequest(
  session: BuilderSession,
  op: ReviewOperation,
  payload: Readonly<Record<string, unknown>>,
): Promise<ReviewPage> {
  if (!isConnectedImplementor(session) || !session.request) throw new Error(REVIEW_NEEDS_IMPLEMENTOR);
  const { events } = directReply(await session.request(`Builder.Reviews.${op}`, payload));
  const result = findPackage(events, 'Builder.Result')?.data;
  if (result !== undefined && result.ok === false) throw new Error(messageOf(result, REVIEW_REQUEST_FAILED));
  const page = findPackage(events, 'Builder.Reviews')?.data;
  if (page === undefined || !Array.isArray(page.mobs) || !Array.isArray(page.detail))
    throw new Error(REVIEW_DESK_UPDATE_NEEDED);
  // The lists are the game's rows, kept as records; the desk reads each field it shows with its own default.
  const checked = {
    ...page,
    reviewer: typeof page.reviewer === 'string' ? page.reviewer : '',
    reviewers: listOf(page.reviewers).filter((name): name is string => typeof name === 'string'),
    workflowEnabled: page.workflowEnabled === true,
    mobs: page.mobs.filter(isJsonRecord),
    detail: page.detail.filter(isJsonRecord),
    events: listOf(page.events).filter(isJsonRecord),
    archived: listOf(page.archived).filter(isJsonRecord),
    catalog: listOf(page.catalog),
  };
  return checked as unknown as ReviewPage;
}
