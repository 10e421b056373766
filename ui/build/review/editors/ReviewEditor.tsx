/**
 * The Review Desk's inline editor: the boss or item of a review as a draft, saved through the guarded save
 * and read back. It has a builder client of its own, disposed when it closes, so late answers go nowhere.
 */
import { useEffect, useLayoutEffect, useMemo, useRef, useState } from 'react';
import { parsePrototypeRecord } from '../../model/prototypeData';
import type { FieldEdit, MobRecord, ObjectRecord, PrototypeRecord } from '../../model/prototypeRecord';
import { diffPrototype } from '../../model/prototypeDiff';
import { saveDraftGuarded } from '../../model/guardedSave';
import { mergeReadBack } from '../../model/readBack';
import { errorText } from '../../model/saveSteps';
import { BuilderClient } from '../../../session/builder/builderClient';
import type { BuilderSession } from '../../../session/builder/builderSession';
import {
  get,
  specCatalog,
  zones,
  type BuilderMeta,
  type SpecCatalog,
} from '../../../session/builder/prototypeRequests';
import type { BossReview, StagedProposal } from '../reviewPage';
import { reviewRequest } from '../reviewRequest';
import { ItemReviewEditor } from '../gear/ItemReviewEditor';
import { stageDeskProposal } from '../gear/stageProposal';
import { DropReviewEditor } from './DropReviewEditor';
import { FightReviewEditor } from './FightReviewEditor';
import {
  draftChangeCount,
  draftChangeLabels,
  EDITOR_NOT_LOADED,
  openingDraft,
  reviewTarget,
  SAVED_VALUES_REFRESHED,
  savedToDraftRows,
} from './reviewEditorRules';
import { isJsonRecord } from '../../../common/jsonShape';
import './reviewEditors.css';

export interface ReviewEditorProps {
  readonly session: BuilderSession;
  readonly review: BossReview;
  /** The boss of the review. */
  readonly mobVnum: number;
  /** A group size to open with: alone (`sizeOnly`) or with that size's stat guideline. */
  readonly presetSize?: number;
  readonly sizeOnly?: boolean;
  /** An item suggestion to stage; it is checked with the desk before staging and again before saving. */
  readonly proposal?: StagedProposal;
  /** The quality whose Mythic rolls the item form opens at. */
  readonly branchQuality?: number;
  /** The setup pass, where only group sizes and stats are prepared. */
  readonly setup: boolean;
  readonly onDirtyChange: (dirty: boolean) => void;
  readonly onBusyChange: (busy: boolean) => void;
  readonly onSaved: () => void;
  readonly onClose: () => void;
}

interface Loaded {
  readonly meta: BuilderMeta;
  readonly saved: PrototypeRecord;
  readonly draft: PrototypeRecord;
  readonly catalog?: SpecCatalog;
}

/** A drop review of random Forged gear alone shows no named reward. */
const isRandomOnly = (display: unknown): boolean =>
  isJsonRecord(display) &&
  display.randomForge !== undefined &&
  !(typeof display.item === 'number' && display.item > 0);

/** Asks the desk whether the suggestion still holds; the game's refusal is thrown as its sentence. */
const checkProposal = (session: BuilderSession, { key, proposalId, sourceFingerprint }: StagedProposal) =>
  reviewRequest(session, 'CheckProposal', { key, proposalId, sourceFingerprint });

export function ReviewEditor(props: ReviewEditorProps) {
  const { session, review, mobVnum, presetSize, sizeOnly, setup, proposal: opened, branchQuality } = props;
  const [proposal, setProposal] = useState(opened ?? null);
  const target = reviewTarget(review, mobVnum);
  const [client] = useState(() => new BuilderClient(session));
  const [loaded, setLoaded] = useState<Loaded | null>(null);
  const [loading, setLoading] = useState(true);
  const [saving, setSaving] = useState(false);
  const [working, setWorking] = useState(false);
  const [pending, setPending] = useState<readonly FieldEdit[]>([]);
  const [locked, setLocked] = useState(false);
  const [message, setMessage] = useState('');
  const open = useRef(true);
  const callbacks = useRef(props);
  useLayoutEffect(() => {
    callbacks.current = props;
  });

  useEffect(() => {
    open.current = true;
    void (async () => {
      try {
        const { meta } = await zones(client);
        const saved = parsePrototypeRecord(await get(client, target.kind, target.vnum));
        const catalog = review.kind === 'fight' ? await specCatalog(client) : undefined;
        let draft = openingDraft(saved, meta, { presetSize, sizeOnly });
        if (opened && typeof draft !== 'string') {
          const staged = stageDeskProposal(saved, opened, meta);
          if (staged.ok) await checkProposal(session, opened);
          draft = staged.ok ? staged.draft : staged.message;
        }
        if (!open.current) return;
        if (typeof draft === 'string') setMessage(draft);
        else setLoaded({ meta, saved, draft, ...(catalog && { catalog }) });
      } catch (failure) {
        if (open.current) setMessage(errorText(failure));
      } finally {
        if (open.current) setLoading(false);
      }
    })();
    return () => {
      // Closing drops the late answers and reports the editor clean and idle.
      open.current = false;
      client.dispose();
      callbacks.current.onDirtyChange(false);
      callbacks.current.onBusyChange(false);
    };
  }, [client, session, target.kind, target.vnum, review.kind, presetSize, sizeOnly, opened]);

  const changes = useMemo(
    () => (loaded ? draftChangeLabels(loaded.saved, loaded.draft, loaded.meta) : []),
    [loaded],
  );
  const dirty = changes.length > 0 || pending.length > 0;
  const busy = loading || saving || working;
  useEffect(() => callbacks.current.onDirtyChange(dirty), [dirty]);
  useEffect(() => callbacks.current.onBusyChange(busy), [busy]);

  const setDraft = (draft: PrototypeRecord) => setLoaded((now) => now && { ...now, draft });

  async function save() {
    if (!loaded) return;
    setSaving(true);
    setMessage('');
    if (proposal) {
      try {
        await checkProposal(session, proposal);
      } catch (failure) {
        if (!open.current) return;
        setSaving(false);
        setMessage(errorText(failure));
        return;
      }
    }
    const result = await saveDraftGuarded(client, loaded.saved, loaded.draft, loaded.meta);
    if (!open.current) return;
    setSaving(false);
    setProposal(null);
    setLoaded({ ...loaded, saved: result.original, draft: result.draft });
    setPending(result.pending);
    setMessage(result.message);
    setLocked(result.refreshRequired);
    if (result.complete) {
      callbacks.current.onDirtyChange(false);
      callbacks.current.onSaved();
    }
  }

  async function refreshSaved() {
    if (!loaded) return;
    setSaving(true);
    try {
      const readBack = parsePrototypeRecord(await get(client, target.kind, target.vnum));
      if (!open.current) return;
      const draft = mergeReadBack(readBack, loaded.draft, pending);
      setLoaded({ ...loaded, saved: readBack, draft });
      const hadPending = pending.length > 0;
      setPending([]);
      setLocked(false);
      setMessage(SAVED_VALUES_REFRESHED);
      if (!hadPending) callbacks.current.onSaved();
    } catch (failure) {
      if (open.current) setMessage(errorText(failure));
    } finally {
      if (open.current) setSaving(false);
    }
  }

  const heading = setup
    ? 'Set group size / suggested stats'
    : `Edit ${review.kind === 'drop' ? 'drops' : review.kind} here`;
  const formLocked = busy || locked;
  const fight = loaded?.draft.kind === 'mob' && loaded.saved.kind === 'mob' && review.kind === 'fight';
  return (
    <section className="review-editor" aria-label="Edit this review">
      <header className="review-editor__head">
        <h4>{heading}</h4>
        <button type="button" disabled={loading || working || saving} onClick={props.onClose}>
          Cancel / close editor
        </button>
      </header>
      <p className="form-hint">
        All changes below are a draft. Save publishes them and refreshes this review; it does not approve
        them.
      </p>
      {message && (
        <p className="review-editor__message" role="status">
          {message}
        </p>
      )}
      {!loaded ? (
        <p>{loading ? 'Reading saved settings…' : message ? null : EDITOR_NOT_LOADED}</p>
      ) : (
        <>
          {loaded.draft.kind === 'mob' && review.kind === 'fight' && (
            <FightReviewEditor
              draft={loaded.draft}
              set={setDraft}
              meta={loaded.meta}
              builder={client}
              catalog={loaded.catalog}
              setup={setup}
              onWorking={setWorking}
              disabled={formLocked}
            />
          )}
          {loaded.draft.kind === 'mob' && review.kind === 'drop' && (
            <DropReviewEditor
              draft={loaded.draft}
              set={setDraft}
              meta={loaded.meta}
              item={review.vnum}
              name={review.name}
              randomOnly={isRandomOnly(review.display)}
              disabled={formLocked}
            />
          )}
          {loaded.draft.kind === 'obj' && (
            <ItemReviewEditor
              draft={loaded.draft}
              set={(patch) => setDraft({ ...(loaded.draft as ObjectRecord), ...patch })}
              meta={loaded.meta}
              review={review}
              {...(branchQuality !== undefined && { branchQuality })}
              disabled={formLocked}
            />
          )}
          {fight && <SavedToDraft saved={loaded.saved as MobRecord} draft={loaded.draft as MobRecord} />}
          {changes.length > 0 && (
            <div className="review-editor__changes">
              <p>{draftChangeCount(changes.length)}</p>
              <ul>
                {changes.map((label) => (
                  <li key={label}>{label}</li>
                ))}
              </ul>
            </div>
          )}
          <div className="review-row">
            <button
              type="button"
              className="primary"
              disabled={formLocked || diffPrototype(loaded.saved, loaded.draft, loaded.meta).length === 0}
              onClick={() => void save()}
            >
              Save changes in this review
            </button>
            {pending.length > 0 && (
              <button type="button" disabled={busy} onClick={() => void refreshSaved()}>
                Refresh saved result
              </button>
            )}
            <span className="review-muted">{dirty ? 'Unsaved changes' : 'Saved settings are unchanged'}</span>
          </div>
        </>
      )}
    </section>
  );
}

function SavedToDraft({ saved, draft }: { readonly saved: MobRecord; readonly draft: MobRecord }) {
  return (
    <table className="review-editor__compare">
      <caption>Saved → draft</caption>
      <tbody>
        {savedToDraftRows(saved, draft).map((row) => (
          <tr key={row.label} className={row.saved === row.draft ? undefined : 'review-editor__changed'}>
            <th scope="row">{row.label}</th>
            <td>{row.saved}</td>
            <td aria-hidden="true">→</td>
            <td>{row.draft}</td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}
