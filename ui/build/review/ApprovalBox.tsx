/** The approval of the shown review's saved version, and the one button that hands it on or approves it. */
import type { BossReview } from './reviewPage';
import { approvalAction, approvalLines, approvalState } from './reviewTexts';
import { reviewTime } from './reviewTime';

export interface ApprovalBoxProps {
  readonly review: BossReview;
  readonly reviewer: string;
  readonly busy: boolean;
  /** Runs "Ready" or "Approve" for the shown version. */
  readonly onAct: (op: 'Ready' | 'Approve') => void;
}

export function ApprovalBox({ review, reviewer, busy, onAct }: ApprovalBoxProps) {
  const action = approvalAction(review, reviewer, busy);
  return (
    <section className="review-approval" aria-label={`Approval · version ${review.version}`}>
      <h4>
        Approval · version {review.version} <span className="review-state">{approvalState(review)}</span>
      </h4>
      <ul>
        {approvalLines(review, reviewTime).map(([name, line]) => (
          <li key={name}>
            <strong>{name}</strong> {line}
          </li>
        ))}
      </ul>
      <button
        type="button"
        className={action.op ? 'primary' : undefined}
        disabled={!action.enabled}
        onClick={() => action.op && onAct(action.op)}
      >
        {action.label}
      </button>
    </section>
  );
}
