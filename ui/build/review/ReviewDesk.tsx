/**
 * The implementors' Review Desk: a guided view that walks the reviewer through the work waiting for them,
 * and a browse view over every queue. The page is the game's; the desk reads it again when it opens, when
 * what it shows changes, every 15 s while visible and when the window regains focus.
 */
import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from 'react';
import { ConfirmDialog } from '../../components/ConfirmDialog';
import { ToolWindow } from '../../components/ToolWindow';
import { sameItems } from '../../components/useStore';
import { useSessionsValue } from '../../character/viewHooks';
import { readStoredJson, writeStoredJson } from '../../foundation/storage';
import type { BuilderSession } from '../../session/builder/builderSession';
import { isConnectedImplementor } from '../../session/builder/staffRequests';
import { errorText } from '../model/saveSteps';
import type { ReviewBoss, ReviewEvent, ReviewPage, StagedProposal } from './reviewPage';
import { DropRateOverview } from './gear/DropRateOverview';
import { GearReview } from './gear/GearReview';
import { ItemProposalPanel } from './gear/ItemProposalPanel';
import { itemProposalOf, proposalFoldTitle, type ItemProposal } from './gear/itemProposal';
import { FightAtAGlance } from './fight/FightAtAGlance';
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
import { ReviewEditor } from './editors/ReviewEditor';
import { NamedRewardCreator } from './reward/NamedRewardCreator';
import { BossGearSummary } from '../loot/BossGearSummary';
import type { OpeningSize } from './editors/reviewEditorRules';
import { FullFightSettings } from './fight/FullFightSettings';
import { ReviewRecommendations } from './fight/ReviewRecommendations';
import { ReviewFolds } from './ReviewFolds';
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
  /** Opens the Build window on a prototype of the reviewed boss, or on a game script. */
  readonly onEdit: (sessionId: string, kind: DeskEditKind, vnum: number) => void;
  /** The view the desk opens in; the guided view unless told. */
  readonly initialView?: 'guided' | 'browse';
}

type Mode = 'guided' | 'browse';

/** What the Build window opens from the desk. */
export type DeskEditKind = 'mob' | 'obj' | 'room' | 'script';

/** The review an inline editor is open on, and the group size it opened with. */
interface OpenEditor extends EditorOpening {
  readonly key: string;
  /** The editor is the creator of new named gear for the boss, not the review's own. */
  readonly reward?: boolean;
}

/** How the inline editor opens: with a group size, a staged item suggestion or at a quality's branches. */
type EditorOpening = OpeningSize & { readonly proposal?: StagedProposal; readonly branchQuality?: number };

export const GROUP_SIZE_SAVED = 'Group size saved. Oskel can now prepare this fight.';
export const PROPOSAL_WITHOUT_DRAFT =
  'The game no longer offers this suggestion’s draft. Refresh the desk and try again.';
export const SAVED_HERE = 'Saved here. Review the updated values, then mark them Ready for review.';
export const rewardSaved = (vnum: number) =>
  `Named Mythic item #${vnum} saved and linked. Review its gear and drop settings, then mark them Ready for review.`;

/** The review of the first note still waiting for `me` on this boss. */
const firstNoteForMe = (events: readonly ReviewEvent[], boss: ReviewBoss, me: string): string | undefined =>
  events.find((event) => event.assignee === me && !event.resolved && boss.keys.includes(event.key))?.key;

const connectedImplementors = (sessions: readonly BuilderSession[]) =>
  sessions.filter(isConnectedImplementor);

/** The connected implementors among the sessions, so the desk follows characters logging in and out. */
function useImplementors(sessions: readonly BuilderSession[]): readonly BuilderSession[] {
  return useSessionsValue(sessions, connectedImplementors, sameItems);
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
  const [editor, setEditor] = useState<OpenEditor | null>(null);
  const [editorDirty, setEditorDirty] = useState(false);
  const [editorBusy, setEditorBusy] = useState(false);
  /** What waits for the reviewer to discard the editor's draft. */
  const [leaving, setLeaving] = useState<(() => void) | null>(null);
  const [partySize, setPartySize] = useState<number | null>(null);
  const [notesOpen, setNotesOpen] = useState<{ key: string; open: boolean } | null>(null);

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
        : queue === 'comments'
          ? (firstNoteForMe(page?.events ?? [], boss, me) ?? boss.keys[0] ?? '')
          : (boss.keys[0] ?? '')
      : key;
  // The history cursor belongs to one boss: another boss starts at the newest entries.
  const before = history.boss === (boss?.vnum ?? null) ? history.before : null;

  useEffect(() => {
    if (mode === 'guided' && boss && me !== '') writeStoredJson(storageKey, boss.vnum);
  }, [mode, boss, me, storageKey]);

  // What an answer is checked against when it arrives.
  const live = useRef({ session, editorOpen: editor !== null, key: shownKey });
  useLayoutEffect(() => {
    live.current = { session, editorOpen: editor !== null, key: shownKey };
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
      ...(partySize !== null && { partySize }),
    }),
    [listQueue, archivedQueue, proposalsQueue, boss?.vnum, shownKey, before, partySize],
  );
  const refresh = useCallback(() => void refresher.refresh(getPayload), [refresher, getPayload]);
  const refreshNow = useRef(refresh);
  useLayoutEffect(() => {
    refreshNow.current = refresh;
  });

  useEffect(refresh, [refresh, session]);
  useEffect(() => pollReviewDesk(browserSurroundings(), () => refreshNow.current()), []);

  /**
   * Runs `action` once the editor is out of the way: at once without one, after "Discard draft" when its
   * draft has changes, and never while it is saving or preparing something.
   */
  const leaveEditor = (action: () => void) => {
    if (editor === null) return action();
    if (editorBusy) return;
    const close = () => {
      setEditor(null);
      setEditorDirty(false);
      action();
    };
    if (editorDirty) setLeaving(() => close);
    else close();
  };

  const chooseReviewer = (id: string) => {
    refresher.forget();
    setEditor(null);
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
        ...(partySize !== null && { partySize }),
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

  // Another zone starts without a chosen boss: the old one is not in its list.
  const changeFilter = (next: typeof filter) => {
    if (next.zone !== filter.zone) setBossVnum(null);
    setFilter(next);
  };

  const switchMode = (next: Mode) => {
    setEditor(null);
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

  const openEditor = (opening: EditorOpening = {}) => {
    if (!detail || editor !== null) return;
    setStatus('');
    setEditor({ key: detail.key, ...opening });
  };
  const editHere = () => openEditor();

  /**
   * "Try suggestion here": the desk checks the suggestion with the game first, and opens the editor with the
   * draft the game answers with; a suggestion the game no longer holds shows its message and refreshes.
   */
  async function tryProposal(proposal: ItemProposal) {
    if (!session || !detail || editor !== null) return;
    const { key, proposalId, sourceFingerprint } = proposal;
    setBusy(true);
    setStatus('');
    try {
      const next = await reviewRequest(session, 'CheckProposal', {
        mob: boss?.vnum ?? null,
        key,
        proposalId,
        sourceFingerprint,
        ...(proposalsQueue && { proposalKey: shownKey }),
      });
      const checked = itemProposalOf(next.detail.find((review) => review.key === detail.key)?.proposal);
      if (!checked?.draft || checked.proposalId !== proposalId) throw new Error(PROPOSAL_WITHOUT_DRAFT);
      const { objectRevision, draft } = checked;
      setError('');
      setEditor({ key: detail.key, proposal: { key, proposalId, sourceFingerprint, objectRevision, draft } });
    } catch (failure) {
      await refresher.refresh(getPayload);
      setError(errorText(failure));
    } finally {
      setBusy(false);
    }
  }
  const [focusNotes, setFocusNotes] = useState(0);
  useEffect(() => {
    if (focusNotes > 0) noteField.current?.focus();
  }, [focusNotes]);
  const openNotes = (key: string) => {
    setNotesOpen({ key, open: true });
    setFocusNotes((count) => count + 1);
  };

  const openReward = () => {
    if (!boss || !detail || editor !== null) return;
    setStatus('');
    setEditor({ key: detail.key, reward: true });
  };
  const closeEditor = () => {
    setEditor(null);
    setEditorDirty(false);
    live.current = { ...live.current, editorOpen: false };
  };

  const editorNode =
    session && boss && detail && editor?.key === detail.key && editor.reward === true ? (
      <NamedRewardCreator
        session={session}
        mob={boss}
        onDirtyChange={setEditorDirty}
        onBusyChange={setEditorBusy}
        onSaved={(vnum) => {
          closeEditor();
          setStatus(rewardSaved(vnum));
          setKey(`item:${vnum}`);
          void refresher.refresh(getPayload);
        }}
        onClose={() => leaveEditor(() => undefined)}
      />
    ) : session && boss && detail && editor?.key === detail.key ? (
      <ReviewEditor
        session={session}
        review={detail}
        mobVnum={boss.vnum}
        {...(editor.presetSize !== undefined && { presetSize: editor.presetSize })}
        {...(editor.sizeOnly !== undefined && { sizeOnly: editor.sizeOnly })}
        {...(editor.proposal && { proposal: editor.proposal })}
        {...(editor.branchQuality !== undefined && { branchQuality: editor.branchQuality })}
        setup={setup}
        onDirtyChange={setEditorDirty}
        onBusyChange={setEditorBusy}
        onSaved={() => {
          closeEditor();
          setStatus(setup ? GROUP_SIZE_SAVED : SAVED_HERE);
          void refresher.refresh(getPayload);
        }}
        onClose={() => leaveEditor(() => undefined)}
      />
    ) : null;

  const shownProposal = itemProposalOf(detail?.proposal);
  const glance =
    detail &&
    (detail.kind === 'fight' ? (
      <FightAtAGlance review={detail} />
    ) : detail.kind === 'item' ? (
      <GearReview
        review={detail}
        {...(!detail.archived && {
          onEditBranches: (quality: number) => openEditor({ branchQuality: quality }),
        })}
      />
    ) : (
      <DropRateOverview review={detail} />
    ));

  const noteFor = (key: string) =>
    page?.events.some((e) => e.key === key && e.assignee === me && !e.resolved);
  const folds = (notesInside: boolean) =>
    detail &&
    session && (
      <ReviewFolds
        review={detail}
        {...(shownProposal && {
          proposal: {
            title: proposalFoldTitle(shownProposal),
            content: (
              <ItemProposalPanel
                review={detail}
                busy={busy || editor !== null}
                onDraft={(proposal) => void tryProposal(proposal)}
                onEdit={() => openEditor()}
                onDismiss={(proposal, restore) =>
                  void act(restore ? 'RestoreProposal' : 'IgnoreProposal', {
                    key: proposal.key,
                    proposalId: proposal.proposalId,
                    sourceFingerprint: proposal.sourceFingerprint,
                  })
                }
                onSource={(vnum) =>
                  leaveEditor(() => {
                    setBossVnum(vnum);
                    setKey(`fight:${vnum}`);
                  })
                }
              />
            ),
          },
        })}
        recommendations={
          <ReviewRecommendations
            review={detail}
            partySize={partySize}
            onPartySize={setPartySize}
            onEdit={editHere}
            onNote={(text) => {
              setTexts((all) => new Map(all).set(detail.key, text));
              openNotes(detail.key);
            }}
            onApplyPreset={(size) => openEditor({ presetSize: size })}
            discussion={!detail.proposalOnly && !detail.archived}
            disabled={busy || editor !== null}
          />
        }
        fullSettings={
          <FullFightSettings
            review={detail}
            catalog={page?.catalog ?? []}
            disabled={busy}
            onEdit={(kind, vnum) => onEdit(session.id, kind, vnum)}
          />
        }
        {...(notesInside && {
          notes,
          notesOpen: notesOpen?.key === detail.key ? notesOpen.open : noteFor(detail.key) === true,
          onNotesOpen: (open: boolean) => setNotesOpen({ key: detail.key, open }),
          followUp: noteFor(detail.key) === true,
        })}
      />
    );

  const chooseBoss = (vnum: number) =>
    leaveEditor(() => {
      setBossVnum(vnum);
      setKey('');
    });
  const chooseKey = (next: string) => leaveEditor(() => setKey(next));

  const locked = busy || editor !== null;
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
          <button type="button" disabled={editorBusy} onClick={() => leaveEditor(onClose)}>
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
              {boss && (
                <BossGearSummary mob={boss} disabled={busy || editor !== null} onCreate={openReward} />
              )}
              {mode === 'guided' ? (
                <GuidedView
                  page={page}
                  me={me}
                  workflow={workflow}
                  tab={tab}
                  onTab={(next) =>
                    leaveEditor(() => {
                      setTab(next);
                      setBossVnum(null);
                      setKey('');
                      setFilter((old) => ({ ...old, search: '' }));
                      setStatus('');
                    })
                  }
                  setup={setup}
                  bosses={shown}
                  boss={boss}
                  detail={detail}
                  busy={busy}
                  onBoss={chooseBoss}
                  onKey={chooseKey}
                  onNext={() =>
                    leaveEditor(() => {
                      const next = nextReviewBoss(shown, boss?.vnum ?? null);
                      if (next) setBossVnum(next.vnum);
                    })
                  }
                  onAct={(op) => void act(op)}
                  onRequestChanges={() => detail && openNotes(detail.key)}
                  onReadNotes={() => {
                    const noted = (boss && firstNoteForMe(page.events, boss, me)) ?? detail?.key;
                    if (!noted) return;
                    chooseKey(noted);
                    openNotes(noted);
                  }}
                  onBrowse={(next) =>
                    leaveEditor(() => {
                      switchMode('browse');
                      setQueue(next);
                    })
                  }
                  total={bosses.length}
                  onClearFilters={() => {
                    setBossVnum(null);
                    setFilter(noReviewFilter);
                  }}
                  onEdit={(kind, vnum) => onEdit(session.id, kind, vnum)}
                  filters={
                    <ReviewQueueFilters
                      rows={bosses}
                      shown={shown.length}
                      filter={filter}
                      archived={false}
                      onFilter={changeFilter}
                    />
                  }
                  notes={notes}
                  glance={glance}
                  editor={editorNode}
                  onOpenEditor={openEditor}
                  editHere={editHere}
                  folds={folds(true)}
                />
              ) : (
                <BrowseView
                  page={page}
                  me={me}
                  queue={queue}
                  onQueue={(next) =>
                    leaveEditor(() => {
                      setQueue(next);
                      setBossVnum(null);
                      setKey('');
                    })
                  }
                  bosses={shown}
                  others={listQueue ? others : null}
                  proposalFilter={proposalFilter}
                  onProposalFilter={setProposalFilter}
                  boss={boss}
                  detail={detail}
                  busy={busy}
                  onBoss={chooseBoss}
                  onKey={chooseKey}
                  onAct={(op) => void act(op)}
                  onEdit={(kind, vnum) => onEdit(session.id, kind, vnum)}
                  filters={
                    <ReviewQueueFilters
                      rows={listQueue ? allOthers : bosses}
                      shown={listQueue ? others.length : shown.length}
                      filter={filter}
                      archived={archivedQueue}
                      onFilter={changeFilter}
                    />
                  }
                  notes={notes}
                  glance={glance}
                  editor={editorNode}
                  onOpenEditor={openEditor}
                  editHere={editHere}
                  folds={folds(false)}
                />
              )}
            </>
          )}
        </div>
      </section>
      {leaving && (
        <ConfirmDialog
          title="Discard this draft?"
          yes="Discard draft"
          no="Keep editing"
          danger
          onYes={() => {
            const run = leaving;
            setLeaving(null);
            run();
          }}
          onNo={() => setLeaving(null)}
        >
          <p>Your unsaved changes will be discarded. Anything already saved stays published.</p>
        </ConfirmDialog>
      )}
    </ToolWindow>
  );
}
