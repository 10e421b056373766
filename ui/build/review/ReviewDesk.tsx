/**
 * The implementors' Review Desk: a guided view that walks the reviewer through the work waiting for them,
 * and a browse view over every queue. The page is the game's; the desk reads it again when it opens, when
 * what it shows changes, every 15 s while visible and when the window regains focus.
 */
import {
  useCallback,
  useEffect,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  useSyncExternalStore,
} from 'react';
import { ToolWindow } from '../../components/ToolWindow';
import { readStoredJson, writeStoredJson } from '../../foundation/storage';
import type { BuilderSession } from '../../session/builder/builderSession';
import { isConnectedImplementor } from '../../session/builder/staffRequests';
import { errorText } from '../model/saveSteps';
import { ApprovalBox } from './ApprovalBox';
import type {
  BossReview,
  ReviewBoss,
  ReviewEvent,
  ReviewKind,
  ReviewPage,
  ReviewSummary,
} from './reviewPage';
import {
  activeReviews,
  approvedBy,
  filterReviewRows,
  guidedKey,
  inSetupPass,
  nextReviewBoss,
  noReviewFilter,
  otherReviewer,
  reviewBossStorageKey,
  reviewKinds,
  reviewQueueFilter,
  reviewQueues,
  workflowBosses,
  workflowReviews,
  type ReviewFilter,
  type ReviewQueueKey,
  type ReviewRow,
  type WorkflowTab,
} from './reviewQueues';
import { ReviewNotes } from './ReviewNotes';
import {
  DEFAULT_PROPOSAL_FILTER,
  filterProposals,
  proposalFilters,
  proposalRow,
  type ProposalFilterKey,
} from './reviewProposals';
import { ReviewQueueFilters } from './ReviewQueueFilters';
import { browserSurroundings, pollReviewDesk, ReviewRefresher } from './reviewRefresh';
import { reviewRequest, type ReviewOperation } from './reviewRequest';
import {
  guidedLine,
  REVIEW_DESK_TITLE,
  REVIEW_LOADING,
  REVIEW_NO_IMPLEMENTOR,
  reviewStatus,
} from './reviewTexts';
import './review.css';

export interface ReviewDeskProps {
  /** Every character window; the desk offers those that are connected implementors. */
  readonly sessions: readonly BuilderSession[];
  /** Window names by session id. */
  readonly names: ReadonlyMap<string, string>;
  readonly onClose: () => void;
  /** Opens the Build window on a prototype of the reviewed boss. */
  readonly onEdit: (sessionId: string, kind: 'mob' | 'obj', vnum: number) => void;
  /** The view the desk opens in; the guided view unless told. */
  readonly initialView?: 'guided' | 'browse';
}

type Mode = 'guided' | 'browse';

const kindLabel = (kind: ReviewKind) => reviewKinds.find((entry) => entry.key === kind)?.label ?? kind;

/** The sessions' connection states, so the desk follows characters logging in and out. */
function useImplementors(sessions: readonly BuilderSession[]): BuilderSession[] {
  const subscribe = useCallback(
    (onChange: () => void) => {
      const stops = sessions.map((session) => session.onData(onChange));
      return () => stops.forEach((stop) => stop());
    },
    [sessions],
  );
  const ids = useSyncExternalStore(subscribe, () =>
    sessions
      .filter(isConnectedImplementor)
      .map((session) => session.id)
      .join(' '),
  );
  return useMemo(() => sessions.filter((session) => ids.split(' ').includes(session.id)), [sessions, ids]);
}

export function ReviewDesk({ sessions, names, onClose, onEdit, initialView = 'guided' }: ReviewDeskProps) {
  const implementors = useImplementors(sessions);
  const [chosenId, setChosenId] = useState<string | null>(null);
  const session = implementors.find((each) => each.id === chosenId) ?? implementors[0] ?? null;
  const [page, setPage] = useState<ReviewPage | null>(null);
  const [error, setError] = useState('');
  const [status, setStatus] = useState('');
  const [busy, setBusy] = useState(false);
  const [mode, setMode] = useState<Mode>(initialView);
  const [tab, setTab] = useState<WorkflowTab>('todo');
  const [queue, setQueue] = useState<ReviewQueueKey>('mine');
  const [filter, setFilter] = useState<ReviewFilter>(noReviewFilter);
  const [bossVnum, setBossVnum] = useState<number | null>(null);
  const [key, setKey] = useState('');
  const [history, setHistory] = useState<{ boss: number | null; before: unknown }>({
    boss: null,
    before: null,
  });
  const [texts, setTexts] = useState<ReadonlyMap<string, string>>(new Map());
  const [notify, setNotify] = useState(true);
  const [proposalFilter, setProposalFilter] = useState<ProposalFilterKey>(DEFAULT_PROPOSAL_FILTER);
  const noteField = useRef<HTMLTextAreaElement>(null);

  const me = page?.reviewer ?? '';
  const workflow = mode === 'guided' && page?.workflowEnabled === true;
  const archivedQueue = mode === 'browse' && queue === 'archived';
  const proposalsQueue = mode === 'browse' && queue === 'proposals';
  const listQueue = archivedQueue || proposalsQueue;
  // The archive and the proposals list reviews and items rather than bosses.
  const archivedRows = useMemo(
    (): OtherRow[] =>
      (page?.archived ?? []).map((row) => ({
        key: row.key,
        vnum: row.vnum,
        name: row.name,
        zone: null,
        zoneName: '',
        lines: [`${kindLabel(row.kind)} · #${row.vnum}`],
      })),
    [page],
  );
  const proposalRows = useMemo(
    () =>
      (page?.proposals ?? []).map(proposalRow).map((row) => ({
        ...row,
        lines: [
          `${row.zoneName} · #${row.vnum} · ${row.slot}`,
          `${row.archetype || row.disposition} · ${row.state}`,
        ],
      })),
    [page],
  );
  const allOthers: OtherRow[] = archivedQueue ? archivedRows : proposalsQueue ? proposalRows : [];
  const others = useMemo(
    (): OtherRow[] =>
      archivedQueue
        ? filterReviewRows(archivedRows, { ...filter, zone: '' })
        : proposalsQueue
          ? filterProposals(proposalRows, proposalFilter, filter)
          : [],
    [archivedQueue, proposalsQueue, archivedRows, proposalRows, filter, proposalFilter],
  );
  const bosses = useMemo((): ReviewBoss[] => {
    if (!page) return [];
    if (workflow) return workflowBosses(page.mobs, me, tab);
    return page.mobs.filter((each) => reviewQueueFilter(each, mode === 'guided' ? 'mine' : queue, me));
  }, [page, workflow, me, tab, mode, queue]);
  const shown = useMemo(() => filterReviewRows(bosses, filter), [bosses, filter]);
  const setup = page !== null && workflow && inSetupPass(page.mobs, me, tab);
  const storageKey = reviewBossStorageKey(me, filter.zone);
  // The chosen boss while it is in the list; else the guided view's stored or noted boss, else the first.
  const boss = useMemo(() => {
    if (listQueue) return null;
    const chosen = shown.find((each) => each.vnum === bossVnum);
    if (chosen) return chosen;
    const stored = mode === 'guided' ? readStoredJson(storageKey, null) : null;
    const guided =
      mode === 'guided'
        ? (shown.find((each) => each.vnum === stored) ?? shown.find((each) => each.comments > 0))
        : undefined;
    return guided ?? shown[0] ?? null;
  }, [listQueue, shown, bossVnum, mode, storageKey]);
  const modeKeys = boss
    ? (workflow ? workflowReviews(boss, me, tab) : activeReviews(boss)).map((r) => r.key)
    : [];
  const shownKey = listQueue
    ? others.some((row) => row.key === key)
      ? key
      : (others[0]?.key ?? '')
    : boss && !modeKeys.includes(key) && !(mode === 'browse' && boss.keys.includes(key))
      ? mode === 'guided'
        ? guidedKey(boss, me, workflow ? tab : null, setup)
        : (boss.keys[0] ?? '')
      : key;
  // The history cursor belongs to one boss: another boss starts at the newest entries.
  const before = history.boss === (boss?.vnum ?? null) ? history.before : null;

  useEffect(() => {
    if (mode === 'guided' && boss && me !== '') writeStoredJson(storageKey, boss.vnum);
  }, [mode, boss, me, storageKey]);

  // What an answer is checked against when it arrives.
  const live = useRef({ session, editorOpen: false, key: shownKey });
  useLayoutEffect(() => {
    live.current = { session, editorOpen: false, key: shownKey };
  });
  const [refresher] = useState(
    () =>
      new ReviewRefresher(live, {
        page: (next) => {
          setPage(next);
          setError('');
        },
        error: setError,
      }),
  );

  const getPayload = useMemo(
    () => ({
      mob: listQueue ? null : (boss?.vnum ?? null),
      archived: archivedQueue,
      key: archivedQueue ? shownKey : '',
      ...(proposalsQueue && { proposalKey: shownKey }),
      ...(before !== null && { before }),
    }),
    [listQueue, archivedQueue, proposalsQueue, boss?.vnum, shownKey, before],
  );
  const refresh = useCallback(() => void refresher.refresh(getPayload), [refresher, getPayload]);
  const refreshNow = useRef(refresh);
  useLayoutEffect(() => {
    refreshNow.current = refresh;
  });

  useEffect(refresh, [refresh, session]);
  useEffect(() => pollReviewDesk(browserSurroundings(), () => refreshNow.current()), []);

  const chooseReviewer = (id: string) => {
    refresher.forget();
    setChosenId(id);
    setPage(null);
    setBossVnum(null);
    setKey('');
    setTexts(new Map());
    setStatus('');
    setError('');
  };

  const detail = page?.detail.find((review) => review.key === shownKey) ?? null;
  const setBefore = (next: unknown) => setHistory({ boss: boss?.vnum ?? null, before: next });

  async function act(op: ReviewOperation, extra: Record<string, unknown> = {}) {
    if (!session || !detail) return;
    const asked = { session, key: shownKey };
    setBusy(true);
    setStatus('');
    try {
      const next = await reviewRequest(session, op, {
        mob: boss?.vnum ?? null,
        key: detail.key,
        version: detail.version,
        fingerprint: detail.fingerprint,
        ...(proposalsQueue && { proposalKey: shownKey }),
        ...extra,
      });
      if (live.current.session !== asked.session || live.current.key !== asked.key) return;
      refresher.forget();
      setPage(next);
      setError('');
      setHistory({ boss: null, before: null });
      setStatus(reviewStatus[op] ?? '');
      if (op === 'Comment' || op === 'NeedsWork') setTexts((all) => new Map(all).set(asked.key, ''));
      if ((op === 'Ready' || op === 'Approve') && mode === 'guided') {
        const updated = next.mobs.find((each) => each.vnum === boss?.vnum);
        if (updated) setKey(guidedKey(updated, next.reviewer, workflow ? tab : null, false));
      }
    } catch (failure) {
      await refresher.refresh(getPayload);
      setError(errorText(failure));
    } finally {
      setBusy(false);
    }
  }

  const switchMode = (next: Mode) => {
    setMode(next);
    setBossVnum(null);
    setKey('');
    setStatus('');
  };

  const notes = detail && (
    <ReviewNotes
      review={detail}
      reviewer={me}
      events={(page?.events ?? []).filter((event) => event.key === detail.key)}
      busy={busy}
      text={texts.get(detail.key) ?? ''}
      onText={(text) => setTexts((all) => new Map(all).set(detail.key, text))}
      notify={notify}
      onNotify={setNotify}
      setup={setup}
      requestChanges={workflow && tab === 'review'}
      onPost={(op) => void act(op, { text: texts.get(detail.key) ?? '', notify })}
      onResolve={(event: ReviewEvent) => void act('Resolve', { event: event.id })}
      {...(page?.nextBefore !== undefined && { onOlder: () => setBefore(page.nextBefore) })}
      {...(before !== null && { onNewest: () => setBefore(null) })}
      fieldRef={noteField}
    />
  );

  const locked = busy;
  return (
    <ToolWindow id="review-desk">
      <section className="modal review-desk" role="dialog" aria-modal="true" aria-label={REVIEW_DESK_TITLE}>
        <header className="modal-head">
          <h2>{REVIEW_DESK_TITLE}</h2>
          <div className="review-modes" role="group" aria-label="View">
            <button
              type="button"
              aria-pressed={mode === 'guided'}
              disabled={locked}
              onClick={() => switchMode('guided')}
            >
              {page?.workflowEnabled ? 'My workflow' : 'Guided review'}
            </button>
            <button
              type="button"
              aria-pressed={mode === 'browse'}
              disabled={locked}
              onClick={() => switchMode('browse')}
            >
              Browse everything
            </button>
          </div>
          <select
            aria-label="Implementor reviewer"
            value={session?.id ?? ''}
            disabled={locked || implementors.length === 0}
            onChange={(event) => chooseReviewer(event.target.value)}
          >
            {implementors.map((each) => (
              <option key={each.id} value={each.id}>
                {names.get(each.id) ?? each.id}
              </option>
            ))}
          </select>
          <span className="review-grow" />
          <button type="button" disabled={locked || !session} onClick={refresh}>
            Refresh
          </button>
          <button type="button" onClick={onClose}>
            Close
          </button>
        </header>
        <div className="modal-body review-body">
          {!session ? (
            <p>{REVIEW_NO_IMPLEMENTOR}</p>
          ) : !page ? (
            error ? (
              <p role="alert" className="review-error">
                {error}
              </p>
            ) : (
              <p>{REVIEW_LOADING}</p>
            )
          ) : (
            <>
              {error && (
                <p role="alert" className="review-error">
                  {error}
                </p>
              )}
              {status && (
                <p role="status" className="review-status">
                  {status}
                </p>
              )}
              {mode === 'guided' ? (
                <GuidedView
                  page={page}
                  me={me}
                  workflow={workflow}
                  tab={tab}
                  onTab={(next) => {
                    setTab(next);
                    setBossVnum(null);
                    setKey('');
                    setFilter((old) => ({ ...old, search: '' }));
                    setStatus('');
                  }}
                  setup={setup}
                  bosses={shown}
                  boss={boss}
                  detail={detail}
                  busy={busy}
                  onBoss={(vnum) => {
                    setBossVnum(vnum);
                    setKey('');
                  }}
                  onKey={setKey}
                  onNext={() => {
                    const next = nextReviewBoss(shown, boss?.vnum ?? null);
                    if (next) setBossVnum(next.vnum);
                  }}
                  onAct={(op) => void act(op)}
                  onRequestChanges={() => noteField.current?.focus()}
                  onBrowse={(next) => {
                    switchMode('browse');
                    setQueue(next);
                  }}
                  onEdit={(kind, vnum) => onEdit(session.id, kind, vnum)}
                  filters={
                    <ReviewQueueFilters
                      rows={bosses}
                      shown={shown.length}
                      filter={filter}
                      archived={false}
                      onFilter={(next) => {
                        if (next.zone !== filter.zone) setBossVnum(null);
                        setFilter(next);
                      }}
                    />
                  }
                  notes={notes}
                />
              ) : (
                <BrowseView
                  page={page}
                  me={me}
                  queue={queue}
                  onQueue={(next) => {
                    setQueue(next);
                    setBossVnum(null);
                    setKey('');
                  }}
                  bosses={shown}
                  others={listQueue ? others : null}
                  proposalFilter={proposalFilter}
                  onProposalFilter={setProposalFilter}
                  boss={boss}
                  detail={detail}
                  busy={busy}
                  onBoss={(vnum) => {
                    setBossVnum(vnum);
                    setKey('');
                  }}
                  onKey={setKey}
                  onAct={(op) => void act(op)}
                  onEdit={(kind, vnum) => onEdit(session.id, kind, vnum)}
                  filters={
                    <ReviewQueueFilters
                      rows={listQueue ? allOthers : bosses}
                      shown={listQueue ? others.length : shown.length}
                      filter={filter}
                      archived={archivedQueue}
                      onFilter={(next) => {
                        if (next.zone !== filter.zone) setBossVnum(null);
                        setFilter(next);
                      }}
                    />
                  }
                  notes={notes}
                />
              )}
            </>
          )}
        </div>
      </section>
    </ToolWindow>
  );
}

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

interface ViewProps {
  readonly page: ReviewPage;
  readonly me: string;
  readonly bosses: readonly ReviewBoss[];
  readonly boss: ReviewBoss | null;
  readonly detail: BossReview | null;
  readonly busy: boolean;
  readonly onBoss: (vnum: number) => void;
  readonly onKey: (key: string) => void;
  readonly onAct: (op: 'Ready' | 'Approve') => void;
  readonly onEdit: (kind: 'mob' | 'obj', vnum: number) => void;
  readonly filters: React.ReactNode;
  readonly notes: React.ReactNode;
}

const editTarget = (review: BossReview, boss: ReviewBoss): ['mob' | 'obj', number] =>
  review.kind === 'item' ? ['obj', review.vnum] : ['mob', boss.vnum];

const editLabel: Record<ReviewKind, string> = {
  fight: 'Edit fight',
  item: 'Edit item / Mythic rolls',
  drop: 'Edit drop setup',
};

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

function GuidedView(
  props: ViewProps & {
    readonly workflow: boolean;
    readonly tab: WorkflowTab;
    readonly onTab: (tab: WorkflowTab) => void;
    readonly setup: boolean;
    readonly onNext: () => void;
    readonly onRequestChanges: () => void;
    /** Leaves the guided view for a queue of the browse view. */
    readonly onBrowse: (queue: ReviewQueueKey) => void;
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
      {!boss ? (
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
          {reviews.length === 0 || !detail ? (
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
            <GuidedStep {...props} boss={boss} detail={detail} reviews={reviews} other={other} />
          )}
          {detail && (
            <details
              className="review-fold"
              open={page.events.some((e) => e.key === detail.key && e.assignee === me && !e.resolved)}
            >
              <summary>Notes &amp; activity</summary>
              {props.notes}
            </details>
          )}
        </article>
      )}
    </div>
  );
}

function GuidedStep(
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
  const { boss, detail, me, workflow, tab, other, busy } = props;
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
  const [editKind, editVnum] = editTarget(detail, boss);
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
      <button type="button" disabled={busy} onClick={() => props.onEdit(editKind, editVnum)}>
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

/** A row of the archive or of the proposals: a review or an item rather than a boss. */
interface OtherRow extends ReviewRow {
  key: string;
  lines: string[];
}

function BrowseView(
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
                {props.notes}
              </>
            )}
          </div>
        </div>
      )}
    </div>
  );
}
