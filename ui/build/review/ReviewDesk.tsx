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
import type { ReviewBoss, ReviewEvent, ReviewPage } from './reviewPage';
import {
  activeReviews,
  filterReviewRows,
  guidedKey,
  inSetupPass,
  nextReviewBoss,
  noReviewFilter,
  reviewBossStorageKey,
  reviewQueueFilter,
  workflowBosses,
  workflowReviews,
  type ReviewFilter,
  type ReviewQueueKey,
  type WorkflowTab,
} from './reviewQueues';
import { ReviewNotes } from './ReviewNotes';
import { BrowseView, type OtherRow } from './BrowseView';
import { GuidedView } from './GuidedView';
import { kindLabel } from './reviewViews';
import {
  DEFAULT_PROPOSAL_FILTER,
  filterProposals,
  proposalRow,
  type ProposalFilterKey,
} from './reviewProposals';
import { ReviewQueueFilters } from './ReviewQueueFilters';
import { browserSurroundings, pollReviewDesk, ReviewRefresher } from './reviewRefresh';
import { reviewRequest, type ReviewOperation } from './reviewRequest';
import { REVIEW_DESK_TITLE, REVIEW_LOADING, REVIEW_NO_IMPLEMENTOR, reviewStatus } from './reviewTexts';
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
