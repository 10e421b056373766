/** The browse view: every queue, its bosses or rows on the side and the chosen review. */
import { ApprovalBox } from './ApprovalBox';
import {
  activeReviews,
  approvedBy,
  reviewQueueFilter,
  reviewQueues,
  type ReviewQueueKey,
  type ReviewRow,
} from './reviewQueues';
import { proposalFilters, type ProposalFilterKey } from './reviewProposals';
import { kindLabel, type ViewProps } from './reviewViews';

/** A row of the archive or of the proposals: a review or an item rather than a boss. */
export interface OtherRow extends ReviewRow {
  key: string;
  lines: string[];
}

export function BrowseView(
  props: ViewProps & {
    readonly queue: ReviewQueueKey;
    readonly onQueue: (queue: ReviewQueueKey) => void;
    /** The archive's or the proposals' rows in those queues; null in the others. */
    readonly others: readonly OtherRow[] | null;
    readonly proposalFilter: ProposalFilterKey;
    readonly onProposalFilter: (filter: ProposalFilterKey) => void;
  },
) {
  const { page, me, queue, bosses, boss, detail, busy, others } = props;
  const count = (key: ReviewQueueKey) =>
    key === 'proposals'
      ? (page.proposals?.length ?? 0)
      : key === 'archived'
        ? page.archived.length
        : page.mobs.filter((each) => reviewQueueFilter(each, key, me)).length;
  return (
    <div className="review-browse">
      <p className="review-muted">
        Reviewing as {me}. Fight, shared item, and per-mob drop approvals are independent. Cosmetic changes
        retain approvals. Gameplay changes reopen the affected review.
      </p>
      <details className="review-fold">
        <summary>How to use the Review Desk</summary>
        <ol>
          <li>
            Choose a queue: the work waiting for your approval, notes for you, changes since approval, or all.
          </li>
          <li>Pick a boss on the left, then its fight, gear or drop review.</li>
          <li>
            Open the editor from a review to change and save its settings; saving publishes them at once.
          </li>
          <li>Approve the saved version, or leave a note and mark it as needing work.</li>
          <li>Mark the notes left for you addressed once you have followed them up.</li>
        </ol>
        <p>
          Both reviewers approve every fight, item and drop. This panel refreshes every 15 seconds and when
          you return to the window.
        </p>
      </details>
      <div className="review-queues" role="group" aria-label="Queues">
        {reviewQueues.map((entry) => (
          <button
            key={entry.key}
            type="button"
            aria-pressed={queue === entry.key}
            disabled={busy}
            onClick={() => props.onQueue(entry.key)}
          >
            {entry.label} · {count(entry.key)}
          </button>
        ))}
      </div>
      {props.filters}
      {queue === 'proposals' && (
        <div className="review-row">
          <label>
            Show proposals{' '}
            <select
              value={props.proposalFilter}
              onChange={(event) => props.onProposalFilter(event.target.value as ProposalFilterKey)}
            >
              {proposalFilters.map((entry) => (
                <option key={entry.key} value={entry.key}>
                  {entry.label}
                </option>
              ))}
            </select>
          </label>
          <span className="review-muted">
            {page.proposals?.length ?? 0} items · {page.proposalLibrary?.manualCount ?? 0} manual reviews
          </span>
          {page.proposalLibrary?.error && <span className="review-error">{page.proposalLibrary.error}</span>}
        </div>
      )}
      {others ? (
        <div className="review-split">
          <div>
            {others.length === 0 && (
              <p>
                {queue === 'proposals' && page.proposals === undefined
                  ? 'Importing proposals requires the matching game update.'
                  : queue === 'proposals'
                    ? 'No matches in this filter. Try All items or Manual item reviews.'
                    : 'No matches in this queue. Clear the filters or choose another queue.'}
              </p>
            )}
            <ul className="review-side" aria-label={queue === 'proposals' ? 'Proposals' : 'Archived reviews'}>
              {others.map((row) => (
                <li key={row.key}>
                  <button
                    type="button"
                    aria-pressed={row.key === detail?.key}
                    onClick={() => props.onKey(row.key)}
                  >
                    {row.name}
                    {row.lines.map((line) => (
                      <span key={line} className="review-muted">
                        {line}
                      </span>
                    ))}
                  </button>
                </li>
              ))}
            </ul>
          </div>
          <div className="review-main">
            {!detail ? (
              <p>Choose an encounter to review.</p>
            ) : (
              <>
                <h3>{detail.name}</h3>
                <p className="review-muted">{queue === 'archived' ? 'Archived review' : `#${detail.vnum}`}</p>
                <h4>{kindLabel(detail.kind)} review</h4>
                {detail.proposalOnly ? (
                  <p>
                    This item has no active Mythic source in Review Desk. Applying a profile does not create a
                    drop. Fight/drop approvals become available when a source is configured.
                  </p>
                ) : (
                  <ApprovalBox review={detail} reviewer={me} busy={busy} onAct={props.onAct} />
                )}
                {props.notes}
              </>
            )}
          </div>
        </div>
      ) : (
        <div className="review-split">
          <ul className="review-side" aria-label="Encounters">
            {bosses.map((each) => {
              const waiting = activeReviews(each).filter((review) => !approvedBy(review, me)).length;
              return (
                <li key={each.vnum}>
                  <button
                    type="button"
                    aria-pressed={each.vnum === boss?.vnum}
                    onClick={() => props.onBoss(each.vnum)}
                  >
                    {each.name}
                    <span className="review-muted">
                      {each.zoneName} · #{each.vnum}
                    </span>
                    <span className="review-muted">
                      {waiting} awaiting your approval
                      {each.comments > 0 && ` · ${each.comments} notes for you`}
                    </span>
                  </button>
                </li>
              );
            })}
          </ul>
          <div className="review-main">
            {!boss || !detail ? (
              <p>
                {bosses.length === 0
                  ? 'No matches in this queue. Clear the filters or choose another queue.'
                  : 'Choose an encounter to review.'}
              </p>
            ) : (
              <>
                <h3>{boss.name}</h3>
                <p className="review-muted">
                  {boss.zoneName} · #{boss.vnum}{' '}
                  <button type="button" disabled={busy} onClick={() => props.onEdit('mob', boss.vnum)}>
                    Edit mob / drop setup
                  </button>
                </p>
                <div role="tablist" aria-label="Reviews" className="review-tabs">
                  {activeReviews(boss).map((review) => (
                    <button
                      key={review.key}
                      type="button"
                      role="tab"
                      aria-selected={review.key === detail.key}
                      onClick={() => props.onKey(review.key)}
                    >
                      {kindLabel(review.kind)}
                      {review.kind !== 'fight' && ` · ${review.name}`}
                      {approvedBy(review, me) && ' ✓'}
                    </button>
                  ))}
                </div>
                <h4>
                  {kindLabel(detail.kind)} review <span className="review-muted">{detail.name}</span>
                </h4>
                {detail.kind === 'item' && (
                  <p className="review-muted">
                    This item’s approval is shared across every encounter that drops it.{' '}
                    <button type="button" disabled={busy} onClick={() => props.onEdit('obj', detail.vnum)}>
                      Edit item / Mythic profile
                    </button>
                  </p>
                )}
                <ApprovalBox review={detail} reviewer={me} busy={busy} onAct={props.onAct} />
                {!props.editor && (
                  <button type="button" disabled={busy} onClick={props.editHere}>
                    Edit this review
                  </button>
                )}
                {props.editor ?? props.glance}
                {props.folds}
                {props.notes}
              </>
            )}
          </div>
        </div>
      )}
    </div>
  );
}
