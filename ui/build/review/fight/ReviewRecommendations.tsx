import { useId } from 'react';
import { bossSizes } from '../../loot/dropChances';
import { discussionText, reviewLabel, valueText } from '../editors/fightDisplay';
import type { BossReview, ReviewFinding } from '../reviewPage';

export interface ReviewRecommendationsProps {
  readonly review: BossReview;
  /** The party size the desk asks the game's guidance for; null until chosen. */
  readonly partySize: number | null;
  readonly onPartySize: (size: number | null) => void;
  /** Opens the review's editor. */
  readonly onEdit: () => void;
  /** Starts a note with this text. */
  readonly onNote: (text: string) => void;
  /** Opens the editor with the stat guideline of this size. */
  readonly onApplyPreset: (size: number) => void;
  /** Whether notes can be written on this review. */
  readonly discussion: boolean;
  readonly disabled?: boolean;
}

function Finding({
  finding,
  props,
}: {
  readonly finding: ReviewFinding;
  readonly props: ReviewRecommendationsProps;
}) {
  return (
    <li>
      <details>
        <summary>{finding.title}</summary>
        <p>{finding.reason}</p>
        {finding.current !== undefined && <p>Current: {valueText(finding.current)}</p>}
        {finding.recommended !== undefined && <p>Suggested: {valueText(finding.recommended)}</p>}
        <p>Source: {finding.source}</p>
        {finding.level === 'review' && (
          <div className="review-row">
            <button type="button" disabled={props.disabled} onClick={props.onEdit}>
              {props.review.kind === 'item' ? 'Edit item here' : 'Edit here'}
            </button>
            {props.discussion && (
              <button type="button" onClick={() => props.onNote(discussionText(finding))}>
                Discuss this recommendation
              </button>
            )}
          </div>
        )}
      </details>
    </li>
  );
}

/** The game's checks of a review against its guides: what to look at, and what to compare by hand. */
export function ReviewRecommendations(props: ReviewRecommendationsProps) {
  const { review, partySize, onPartySize, onApplyPreset, disabled } = props;
  const sizeId = useId();
  const guidance = review.guidance;
  if (!guidance) return <p>Recommendations need the matching game update.</p>;
  const checks = guidance.findings.filter((finding) => finding.level === 'review');
  const references = guidance.findings.filter((finding) => finding.level === 'reference');
  return (
    <div className="review-recommendations">
      <h5>Recommendations to review ({checks.length})</h5>
      <p className="review-muted">
        Compared with Oskel’s guides and the approved Mythic plan. Expand a check for its reason and source.
        Recommendations do not change content, clear approvals or apply gear proposals.
      </p>
      {review.kind === 'fight' && (
        <div className="review-row">
          <label htmlFor={sizeId}>Compare boss stats for</label>
          <select
            id={sizeId}
            value={partySize ?? ''}
            disabled={disabled}
            onChange={(event) => onPartySize(event.target.value === '' ? null : Number(event.target.value))}
          >
            <option value="">Choose intended size</option>
            {bossSizes.map((size) => (
              <option key={size} value={size}>
                {size} characters
              </option>
            ))}
          </select>
          <button
            type="button"
            disabled={disabled || partySize === null}
            onClick={() => partySize !== null && onApplyPreset(partySize)}
          >
            Use these stats here
          </button>
          <span className="review-muted">
            Stages a draft for the selected size. Review or adjust it, then Save here. Abilities and gear stay
            configured.
          </span>
        </div>
      )}
      {checks.length === 0 ? (
        <p>
          No flagged differences in the checks available here. Use the reference notes and playtest the
          encounter before approving.
        </p>
      ) : (
        <ul className="review-findings">
          {checks.map((finding) => (
            <Finding key={finding.id} finding={finding} props={props} />
          ))}
        </ul>
      )}
      {guidance.comparison.length > 0 && (
        <table className="review-editor__compare">
          <caption>Current mob stats versus guide</caption>
          <thead>
            <tr>
              <th scope="col">Stat</th>
              <th scope="col">Current</th>
              <th scope="col">{guidance.partySize}-character guide</th>
            </tr>
          </thead>
          <tbody>
            {guidance.comparison.map((row) => (
              <tr key={row.field}>
                <th scope="row">{reviewLabel(row.field)}</th>
                <td>{valueText(row.current)}</td>
                <td>{valueText(row.recommended)}</td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
      {references.length > 0 && (
        <>
          <h5>Build and counterplay reference</h5>
          <ul className="review-findings">
            {references.map((finding) => (
              <Finding key={finding.id} finding={finding} props={props} />
            ))}
          </ul>
        </>
      )}
    </div>
  );
}
