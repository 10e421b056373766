/** One boss in the guided view: its steps, the review shown now and the hand-on or approval footer. */
import { ApprovalBox } from './ApprovalBox';
import type { BossReview, ReviewBoss, ReviewSummary } from './reviewPage';
import { approvedBy, reviewKinds, type WorkflowTab } from './reviewQueues';
import { editLabel, type ViewProps } from './reviewViews';

export function GuidedBossReview(
  props: ViewProps & {
    readonly boss: ReviewBoss;
    readonly detail: BossReview;
    readonly reviews: readonly ReviewSummary[];
    readonly workflow: boolean;
    readonly tab: WorkflowTab;
    readonly other: string;
    readonly onNext: () => void;
    readonly onRequestChanges: () => void;
  },
) {
  const { detail, me, workflow, tab, other, busy } = props;
  const kinds = reviewKinds.filter((kind) => !workflow || props.reviews.some((r) => r.kind === kind.key));
  const step = kinds.findIndex((kind) => kind.key === detail.kind) + 1;
  const verb = workflow && tab === 'todo' ? 'Prepare' : 'Review';
  const heading =
    detail.kind === 'fight'
      ? `${verb} the fight`
      : `${verb} ${detail.kind === 'item' ? 'gear' : 'drop'}: ${detail.name}`;
  const todo = workflow && tab === 'todo';
  const mine = approvedBy(detail, me);
  const owner = detail.workflow?.owner ?? (detail.kind === 'fight' ? 'Oskel' : 'Tavrin');
  const hint = todo
    ? `Ready for review records your approval of these saved settings and sends them to ${other}. Saving alone does not hand off the work.`
    : workflow
      ? `${owner} marked this saved version ready. Approve it or request changes with a note.`
      : mine
        ? 'You have already approved these saved settings.'
        : `Approve the saved settings shown here. ${other} reviews them separately.`;
  const approveWhat =
    detail.kind === 'fight' ? 'fight' : detail.kind === 'item' ? 'current item' : 'drop rates';
  return (
    <div className="review-step">
      <div className="review-steps" role="group" aria-label="Steps">
        {kinds.map((kind, index) => {
          const ofKind = props.reviews.filter((r) => r.kind === kind.key);
          const approved = ofKind.filter((r) => approvedBy(r, me)).length;
          const done = ofKind.length > 0 && approved === ofKind.length;
          return (
            <button
              key={kind.key}
              type="button"
              aria-pressed={kind.key === detail.kind}
              disabled={ofKind.length === 0}
              onClick={() => props.onKey((ofKind.find((r) => !approvedBy(r, me)) ?? ofKind[0])?.key ?? '')}
            >
              {done ? '✓' : index + 1} · {kind.label}{' '}
              <span className="review-muted">
                {ofKind.length === 0
                  ? 'Not needed'
                  : workflow
                    ? `${ofKind.length - approved} pending`
                    : `${approved} / ${ofKind.length} approved`}
              </span>
            </button>
          );
        })}
      </div>
      <p className="review-muted">
        Step {step} of {kinds.length}
      </p>
      <h4>{heading}</h4>
      <button type="button" disabled={busy || props.editor !== null} onClick={props.editHere}>
        {editLabel[detail.kind]}
      </button>
      <p>
        {detail.kind === 'fight'
          ? `Check the boss’s stats, abilities and encounter setup. Make and save changes here, then ${todo ? 'send the saved fight for review.' : 'approve the saved result.'}`
          : detail.kind === 'item'
            ? 'Check the regular item and its Mythic rolls. Check any suggested changes below, or keep the current setup.'
            : `Check this reward’s drop settings. Edit and save them here before ${todo ? 'sending them for review.' : 'approving.'}`}
      </p>
      {workflow && (
        <p className="review-muted">
          Prepared by {owner} · reviewed by {owner === 'Oskel' ? 'Tavrin' : 'Oskel'}
        </p>
      )}
      {detail.needsWork && <p className="review-error">Needs work: {detail.needsWork}</p>}
      {props.editor ?? props.glance}
      <ApprovalBox review={detail} reviewer={me} busy={busy} onAct={props.onAct} />
      <footer className="review-footer">
        <p className="review-muted">{hint}</p>
        <div className="review-row">
          <button
            type="button"
            className="primary"
            disabled={busy || detail.workflow?.state === 'blocked'}
            onClick={() => (mine ? props.onNext() : props.onAct(todo ? 'Ready' : 'Approve'))}
          >
            {todo
              ? 'Ready for review & continue'
              : mine
                ? 'Continue to next pending check'
                : `Approve ${approveWhat} & continue`}
          </button>
          {workflow && tab === 'review' && (
            <button type="button" disabled={busy} onClick={props.onRequestChanges}>
              Request changes…
            </button>
          )}
          <button
            type="button"
            disabled={busy}
            onClick={props.onNext}
            title="Skipping leaves every unfinished check in your queue."
          >
            Skip boss for now
          </button>
        </div>
      </footer>
    </div>
  );
}
