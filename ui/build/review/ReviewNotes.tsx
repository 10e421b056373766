/** The comment form under a review and its activity: notes, approvals and published changes, newest first. */
import { useId, type RefObject } from 'react';
import type { BossReview, ReviewEvent } from './reviewPage';
import { reviewKinds, reviewerNames } from './reviewQueues';
import { commentPlaceholder, flagLabel, REVIEW_NO_ACTIVITY } from './reviewTexts';
import { reviewTime } from './reviewTime';

const NOTE_MAX = 4000;

export interface ReviewNotesProps {
  readonly review: BossReview;
  readonly reviewer: string;
  readonly events: readonly ReviewEvent[];
  readonly busy: boolean;
  /** The remembered, unposted text of this review's note. */
  readonly text: string;
  readonly onText: (text: string) => void;
  readonly notify: boolean;
  readonly onNotify: (notify: boolean) => void;
  readonly setup: boolean;
  /** "Request changes" (the workflow's Review tab) instead of "Mark needs work". */
  readonly requestChanges: boolean;
  readonly onPost: (op: 'Comment' | 'NeedsWork') => void;
  readonly onResolve: (event: ReviewEvent) => void;
  /** Pages of older history: present when there is one. */
  readonly onOlder?: () => void;
  readonly onNewest?: () => void;
  readonly fieldRef?: RefObject<HTMLTextAreaElement>;
}

const kindLabel = (kind: string) => reviewKinds.find((entry) => entry.key === kind)?.label ?? kind;
const eventLabel = (kind: string) => kind.charAt(0).toUpperCase() + kind.slice(1);
const valueText = (value: unknown) => (typeof value === 'string' ? value : JSON.stringify(value ?? ''));

function eventText(event: ReviewEvent): string {
  if (event.data.text) return event.data.text;
  if (event.data.message) return event.data.message;
  if (event.kind === 'approved' && event.data.version !== undefined)
    return `Approved version ${event.data.version}`;
  if (event.kind === 'resolved') return 'Comment marked addressed.';
  return '';
}

function ActivityEntry({
  event,
  reviewer,
  busy,
  onResolve,
}: {
  readonly event: ReviewEvent;
  readonly reviewer: string;
  readonly busy: boolean;
  readonly onResolve: (event: ReviewEvent) => void;
}) {
  const who =
    event.character && event.character !== event.actor ? `${event.actor} (${event.character})` : event.actor;
  return (
    <li className="review-event">
      <div className="review-event-head">
        <strong>
          {who} · {eventLabel(event.kind)}
        </strong>{' '}
        <span className="review-muted">{reviewTime(event.at)}</span>
      </div>
      {eventText(event) && <p>{eventText(event)}</p>}
      {event.data.changes?.map((change) => (
        <p key={change.field} className="review-change">
          {change.field} {valueText(change.before)} → {valueText(change.after)}
        </p>
      ))}
      {event.assignee && (
        <p className="review-muted">
          For {event.assignee} · {event.resolved ? 'Addressed' : 'Awaiting follow-up'}{' '}
          {!event.resolved && event.assignee === reviewer && (
            <button type="button" disabled={busy} onClick={() => onResolve(event)}>
              Mark addressed
            </button>
          )}
        </p>
      )}
    </li>
  );
}

export function ReviewNotes({
  review,
  reviewer,
  events,
  busy,
  text,
  onText,
  notify,
  onNotify,
  setup,
  requestChanges,
  onPost,
  onResolve,
  onOlder,
  onNewest,
  fieldRef,
}: ReviewNotesProps) {
  const fieldId = useId();
  const canPost = !review.archived && !review.proposalOnly;
  const ready = text.trim() !== '' && text.length <= NOTE_MAX && !busy;
  const kind = kindLabel(review.kind).toLowerCase();
  return (
    <div className="review-notes">
      {canPost && (
        <form
          className="review-comment"
          onSubmit={(event) => {
            event.preventDefault();
            if (ready) onPost('Comment');
          }}
        >
          <label htmlFor={fieldId}>Note about this {kind}</label>
          <textarea
            id={fieldId}
            ref={fieldRef}
            required
            maxLength={NOTE_MAX}
            rows={3}
            placeholder={commentPlaceholder(setup)}
            value={text}
            onChange={(event) => onText(event.target.value)}
          />
          <div className="review-row">
            <label className="check">
              <input type="checkbox" checked={notify} onChange={(event) => onNotify(event.target.checked)} />
              {flagLabel(reviewer)}
            </label>
            <button type="submit" disabled={!ready}>
              Post comment
            </button>
            {!setup && (
              <button type="button" disabled={!ready} onClick={() => onPost('NeedsWork')}>
                {requestChanges ? 'Request changes' : 'Mark needs work'}
              </button>
            )}
          </div>
        </form>
      )}
      <section className="review-activity" aria-label="Comments & published changes">
        <h4>Comments &amp; published changes</h4>
        {events.length === 0 ? (
          <p className="review-muted">{REVIEW_NO_ACTIVITY}</p>
        ) : (
          <ul>
            {events.map((event) => (
              <ActivityEntry
                key={String(event.id)}
                event={event}
                reviewer={reviewer}
                busy={busy}
                onResolve={onResolve}
              />
            ))}
          </ul>
        )}
        <div className="review-row">
          {onOlder && (
            <button type="button" disabled={busy} onClick={onOlder}>
              Older history
            </button>
          )}
          {onNewest && (
            <button type="button" disabled={busy} onClick={onNewest}>
              Newest history
            </button>
          )}
        </div>
      </section>
      <p className="review-muted">
        Both reviewers’ approvals · version {review.version}:{' '}
        {reviewerNames
          .map((name) => `${name}: ${review.approved[name] ? 'Approved' : 'Awaiting review'}`)
          .join(' · ')}
      </p>
    </div>
  );
}
