/** The guided view: the reviewer's workflow tabs, the boss list and the page of the chosen boss. */
import { GuidedBossReview } from './GuidedBossReview';
import { GroupSizeStep } from './GroupSizeStep';
import {
  activeReviews,
  approvedBy,
  otherReviewer,
  reviewQueueFilter,
  workflowBosses,
  workflowReviews,
  type ReviewQueueKey,
  type WorkflowTab,
} from './reviewQueues';
import type { ReviewBoss } from './reviewPage';
import { guidedLine } from './reviewTexts';
import type { ViewProps } from './reviewViews';

/** The workflow's help: who prepares what, how work is handed on, and what reopens an approval. */
function WorkflowHelp({ workflow }: { readonly workflow: boolean }) {
  return (
    <details className="review-fold">
      <summary>How this workflow works</summary>
      {workflow ? (
        <>
          <ol>
            <li>Tavrin sets every boss’s group size first; each saved size unlocks that fight for Oskel.</li>
            <li>Oskel prepares the fights; Tavrin prepares the gear and drops.</li>
            <li>
              Ready for review records your approval of the saved settings and hands them to the other
              reviewer.
            </li>
            <li>The other reviewer approves them, or uses Request changes to send them back with a note.</li>
          </ol>
          <p>Gameplay changes reopen the affected approvals and return the checks to their owner.</p>
          <p>
            Named Mythic rewards using the group-size default roll at 40% / 60% / 80% / 100% for 3 / 6 / 9 /
            12 characters.
          </p>
        </>
      ) : (
        <p>
          Approve the saved settings of each fight, item and drop; the other reviewer approves them
          separately. Gameplay changes reopen the affected approvals, and named Mythic rewards using the
          group-size default roll at 40% / 60% / 80% / 100% for 3 / 6 / 9 / 12 characters.
        </p>
      )}
    </details>
  );
}

function bossCountLine(
  boss: ReviewBoss,
  me: string,
  workflow: boolean,
  tab: WorkflowTab,
  setup: boolean,
): string {
  if (setup) return 'Group size unset';
  if (workflow) return `${workflowReviews(boss, me, tab).length} checks`;
  const left = activeReviews(boss).filter((review) => !approvedBy(review, me)).length;
  return left > 0 ? `${left} checks left` : 'Reviewed by you';
}

export function GuidedView(
  props: ViewProps & {
    readonly workflow: boolean;
    readonly tab: WorkflowTab;
    readonly onTab: (tab: WorkflowTab) => void;
    readonly setup: boolean;
    readonly onNext: () => void;
    readonly onRequestChanges: () => void;
    /** Leaves the guided view for a queue of the browse view. */
    readonly onBrowse: (queue: ReviewQueueKey) => void;
    /** Opens the notes of the shown boss at the first one waiting for me. */
    readonly onReadNotes: () => void;
    /** How many bosses the queue holds before the filters. */
    readonly total: number;
    readonly onClearFilters: () => void;
  },
) {
  const { page, me, workflow, tab, setup, bosses, boss, detail, busy } = props;
  const other = otherReviewer(me);
  const tabCount = (which: WorkflowTab) => {
    const n = workflowBosses(page.mobs, me, which).length;
    return `${n} ${n === 1 ? 'boss' : 'bosses'}`;
  };
  const setupLeft = page.mobs.filter((each) => each.bossSize === null).length;
  const reviews = boss ? (workflow ? workflowReviews(boss, me, tab) : activeReviews(boss)) : [];
  return (
    <div className="review-guided">
      {workflow && (
        <div role="tablist" aria-label="Workflow" className="review-tabs">
          {(['todo', 'review'] as const).map((which) => (
            <button
              key={which}
              type="button"
              role="tab"
              aria-selected={tab === which}
              onClick={() => props.onTab(which)}
            >
              {which === 'todo' ? 'To do' : 'Review'} · {tabCount(which)}
            </button>
          ))}
        </div>
      )}
      <p className="review-line">
        {guidedLine(
          me,
          workflow,
          tab,
          setup ? setupLeft : 0,
          page.mobs.filter((each) => reviewQueueFilter(each, 'mine', me)).length,
        )}
      </p>
      <div className="review-row">
        {page.mobs.some((each) => each.comments > 0) && (
          <button type="button" onClick={() => props.onBrowse('comments')}>
            Notes for you
          </button>
        )}
        <button type="button" onClick={() => props.onBrowse('proposals')}>
          Other items &amp; proposals
        </button>
      </div>
      <WorkflowHelp workflow={workflow} />
      {setup && (
        <p className="review-muted">
          Set the remaining group sizes first. Each saved size unlocks that fight for Oskel immediately. When
          all sizes are set, your To do tab switches to gear and drops without waiting for his fights.
        </p>
      )}
      {props.filters}
      <details className="review-fold">
        <summary>Choose a different boss · {bosses.length} shown</summary>
        {bosses.length === 0 ? (
          <p>No bosses match these filters.</p>
        ) : (
          <ul className="review-boss-list">
            {bosses.map((each) => (
              <li key={each.vnum}>
                <button
                  type="button"
                  aria-pressed={each.vnum === boss?.vnum}
                  onClick={() => props.onBoss(each.vnum)}
                >
                  {each.name}{' '}
                  <span className="review-muted">
                    {each.zoneName} · {bossCountLine(each, me, workflow, tab, setup)}
                  </span>
                </button>
              </li>
            ))}
          </ul>
        )}
      </details>
      {!boss && props.total > bosses.length ? (
        <div className="review-empty">
          <p>
            <strong>No matching work in this queue.</strong>
          </p>
          <p>
            {props.total} {props.total === 1 ? 'boss remains' : 'bosses remain'} across all zones. Clear the
            filters to see them.
          </p>
          <button type="button" onClick={props.onClearFilters}>
            Show all zones and names
          </button>
        </div>
      ) : !boss ? (
        <div className="review-empty">
          <p>
            <strong>
              {workflow
                ? tab === 'todo'
                  ? 'Your To do queue is caught up.'
                  : 'Nothing is ready for your review yet.'
                : 'Your boss reviews are caught up.'}
            </strong>
          </p>
          <p>
            {workflow
              ? tab === 'review'
                ? 'Work appears here when the other person clicks Ready for review.'
                : me === 'Oskel'
                  ? 'Fights appear here after Tavrin saves their group sizes. Submitted fights wait in his Review tab.'
                  : 'Your submitted gear and drops are waiting for Oskel. You can check your Review tab for his finished fights.'
              : 'The other reviewer may still have checks to finish. You can browse completed bosses or review unassigned item proposals.'}
          </p>
        </div>
      ) : (
        <article className="review-page" aria-label={boss.name}>
          <h3>{boss.name}</h3>
          <p className="review-muted">
            {boss.zoneName} · #{boss.vnum}
          </p>
          {boss.comments > 0 && (
            <button type="button" onClick={props.onReadNotes}>
              Read notes for this boss
            </button>
          )}
          {setup && detail?.kind === 'fight' ? (
            <GroupSizeStep
              boss={boss}
              review={detail}
              busy={busy}
              editor={props.editor}
              onOpen={(size, sizeOnly) => props.onOpenEditor({ presetSize: size, sizeOnly })}
              onSkip={props.onNext}
            />
          ) : reviews.length === 0 || !detail ? (
            <div>
              <p>
                {workflow
                  ? `No more ${tab === 'todo' ? 'preparation' : 'review'} tasks for this boss.`
                  : 'Your review of this boss is complete.'}
              </p>
              <p className="review-muted">A gameplay change will reopen the affected approvals.</p>
              <button type="button" disabled={busy || bosses.length < 2} onClick={props.onNext}>
                {bosses.length < 2
                  ? 'No more tasks in this tab'
                  : tab === 'review'
                    ? 'Review next boss'
                    : 'Continue to next boss'}
              </button>
            </div>
          ) : (
            <GuidedBossReview {...props} boss={boss} detail={detail} reviews={reviews} other={other} />
          )}
          {props.folds}
        </article>
      )}
    </div>
  );
}
