/**
 * The folds below a review: the item proposal, the guide's checks, the fight's full settings and the notes.
 * Each is a slot the desk fills; a fold without content is not shown.
 */
import type { ReactNode } from 'react';
import type { BossReview } from './reviewPage';

export interface ReviewFoldsProps {
  readonly review: BossReview;
  /** The item proposal panel, under its own fold title. */
  readonly proposal?: { readonly title: string; readonly content: ReactNode };
  readonly recommendations: ReactNode;
  /** The fight's full settings; fights only. */
  readonly fullSettings?: ReactNode;
  /** The notes and activity, folded; left out where the view shows them unfolded. */
  readonly notes?: ReactNode;
  readonly notesOpen?: boolean;
  readonly onNotesOpen?: (open: boolean) => void;
  /** " · follow-up for you" on the notes' fold. */
  readonly followUp?: boolean;
}

export function ReviewFolds(props: ReviewFoldsProps) {
  const { review, proposal, recommendations, fullSettings, notes } = props;
  const suggestions = review.recommendations;
  return (
    <div className="review-folds">
      {proposal && (
        <details className="review-fold">
          <summary>{proposal.title}</summary>
          {proposal.content}
        </details>
      )}
      <details className="review-fold">
        <summary>
          Guide checks &amp; reference
          {suggestions > 0 && ` · ${suggestions} ${suggestions === 1 ? 'suggestion' : 'suggestions'}`}
        </summary>
        {recommendations}
      </details>
      {review.kind === 'fight' && fullSettings && (
        <details className="review-fold">
          <summary>Full fight settings</summary>
          {fullSettings}
        </details>
      )}
      {notes && (
        <details
          className="review-fold"
          open={props.notesOpen}
          onToggle={(event) => props.onNotesOpen?.(event.currentTarget.open)}
        >
          <summary>Notes &amp; activity{props.followUp && ' · follow-up for you'}</summary>
          {notes}
        </details>
      )}
    </div>
  );
}
