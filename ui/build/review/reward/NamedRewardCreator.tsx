/**
 * The Review Desk's panel for new named Mythic gear for one boss: a wear slot and a starting point (saved
 * named gear or a blank item), names, the item's settings, then creation, save and link under a receipt
 * that survives closing the panel and reconnecting.
 */
import { useEffect, useId, useMemo, useRef, useState } from 'react';
import { gearOptions, type GearOptions, type GearTemplate } from './gearOptions';
import { createNamedReward, refreshNamedReward } from './namedRewardSave';
import {
  blankRewardItem,
  cloneAsReward,
  indexRewardApplies,
  rewardWearSlots,
  validateRewardItem,
} from './rewardDraft';
import { rewardKeywords, rewardNameIdeas } from './rewardNames';
import { readReceipt, receiptKey, removeReceipt, type NamedRewardReceipt } from './rewardReceipt';
import { ItemReviewEditor } from '../gear/ItemReviewEditor';
import type { ReviewBoss } from '../reviewPage';
import { ConfirmDialog } from '../../../components/ConfirmDialog';
import { ObjectForm } from '../../forms/ObjectForm';
import { defaultMythicProfile } from '../../loot/mythicProfile';
import { isFieldUnavailable } from '../../model/fieldAvailability';
import { parsePrototypeRecord } from '../../model/prototypeData';
import type { ObjectRecord } from '../../model/prototypeRecord';
import { BuilderClient } from '../../../session/builder/builderClient';
import type { BuilderSession } from '../../../session/builder/builderSession';
import { get, zones, type BuilderMeta } from '../../../session/builder/prototypeRequests';
import { statusName } from '../../../session/sessionData';
import './reward.css';

export const SESSION_CHANGED =
  'The character or realm changed. Close this draft and reopen creation on the intended realm. Any creation receipt remains with its original character and realm.';
const NOT_EQUIPMENT = 'Choose an equipment prototype.';
const PROFILE_UNAVAILABLE = 'This profile is unavailable. Choose another starting point or update the game.';
const MANUAL_NOTE =
  'Manual starting point: use two fitting core stats, choose their amounts and minimum level, then enable the Mythic profile to seed all six qualities. Review bonus branches and allowed classes before saving.';
const SAVE_EXPLAINED =
  'Save creates a new source item, saves its six qualities, then adds an independent drop using the saved boss-size default. Existing gear and chances stay configured. Ready for review remains a separate step.';
const SHOWN_TEMPLATES = 12;

const templateNote = (vnum: number) =>
  `Starting with saved equipment #${vnum}. Review its classes, minimum level and all six qualities for this boss. Source scripts, procedures and worn effects are not copied.`;
const errorText = (error: unknown) => (error instanceof Error ? error.message : String(error));
const slotOf = (item: ObjectRecord | undefined): string =>
  item?.wear.find((each) => (rewardWearSlots as readonly string[]).includes(each)) ??
  (item?.type === 'LIGHT' ? 'LIGHT' : 'WIELD');

export interface NamedRewardCreatorProps {
  readonly session: BuilderSession;
  readonly mob: Pick<ReviewBoss, 'vnum' | 'name' | 'zoneName' | 'zone' | 'bossSize' | 'reviews'>;
  readonly onDirtyChange: (dirty: boolean) => void;
  readonly onBusyChange: (busy: boolean) => void;
  /** The new item's number, once it is saved and linked. */
  readonly onSaved: (vnum: number) => void;
  readonly onClose: () => void;
}

/** Names the draft: its name, keywords from it and the text of it lying on the ground. */
const named = (item: ObjectRecord, name: string, slot: string): ObjectRecord => ({
  ...item,
  short: name,
  keywords: rewardKeywords(name, slot),
  long: `${name} lies here.\n`,
});

export function NamedRewardCreator(props: NamedRewardCreatorProps) {
  const { session, mob, onDirtyChange, onBusyChange, onSaved, onClose } = props;
  // The session the panel opened with: its receipt stays with that character and realm.
  const [opened] = useState(session);
  const [client] = useState(() => new BuilderClient(opened));
  const key = useMemo(() => receiptKey(opened, statusName(opened.data) ?? '', mob.vnum), [opened, mob.vnum]);
  const [receipt, setReceipt] = useState<NamedRewardReceipt | null>(() => readReceipt(key));
  const [draft, setDraft] = useState<ObjectRecord | null>(
    () => receipt?.progress?.draft ?? receipt?.draft ?? null,
  );
  const [slot, setSlot] = useState(() => slotOf(receipt?.draft));
  const [meta, setMeta] = useState<BuilderMeta | null>(null);
  const [options, setOptions] = useState<GearOptions | null>(null);
  const [loadError, setLoadError] = useState('');
  const [loads, setLoads] = useState(0);
  const [round, setRound] = useState(0);
  const [filter, setFilter] = useState('');
  const [note, setNote] = useState('');
  const [source, setSource] = useState<number | null>(null);
  const [error, setError] = useState('');
  const [busy, setBusy] = useState(false);
  const [reading, setReading] = useState(false);
  const [leaving, setLeaving] = useState(false);
  const latestLoad = useRef(0);
  const ids = { heading: useId(), slot: useId(), find: useId(), names: useId() };

  useEffect(() => {
    onDirtyChange(true);
    return () => {
      onDirtyChange(false);
      onBusyChange(false);
      client.dispose();
    };
  }, [client, onDirtyChange, onBusyChange]);
  useEffect(() => onBusyChange(busy || reading), [busy, reading, onBusyChange]);

  // The game's catalogue, then the options for the slot; an answer to an earlier load is dropped.
  useEffect(() => {
    const load = ++latestLoad.current;
    const current = () => load === latestLoad.current;
    void (async () => {
      try {
        const catalogue = await zones(client);
        if (!current()) return;
        setLoadError('');
        setMeta(catalogue.meta);
        const offered = await gearOptions(client, mob.vnum, slot);
        if (current()) setOptions(offered);
      } catch (failure) {
        if (current()) setLoadError(errorText(failure));
      }
    })();
  }, [client, mob.vnum, slot, loads]);

  if (session !== opened)
    return (
      <section className="reward-creator" aria-labelledby={ids.heading}>
        <h3 id={ids.heading}>Create a named reward</h3>
        <p role="alert">{SESSION_CHANGED}</p>
        <button type="button" onClick={onClose}>
          Close draft
        </button>
      </section>
    );

  const progress = receipt?.progress;
  const namesLocked = receipt !== null;
  const textsLocked = progress?.itemSaved === true || busy;
  const ideas = rewardNameIdeas(
    mob.name,
    mob.zoneName,
    slot,
    options?.inspiration ?? '',
    round,
    options?.existingNames ?? [],
  );
  const change = (next: ObjectRecord) => {
    if (meta) setDraft(indexRewardApplies(next, meta));
  };
  const problem = draft && meta ? validateRewardItem(indexRewardApplies(draft, meta), meta) : '';

  const startFrom = async (template: GearTemplate) => {
    if (!meta) return;
    setReading(true);
    setError('');
    try {
      const record = parsePrototypeRecord(await get(client, 'obj', template.vnum));
      if (record.kind !== 'obj') throw new Error(NOT_EQUIPMENT);
      if (record.mythic_omitted === true || isFieldUnavailable(record, 'mythic_profile'))
        throw new Error(PROFILE_UNAVAILABLE);
      const clone = cloneAsReward(record, ideas[0]?.name ?? `${mob.name}’s Legacy`, slot, meta);
      setDraft(
        clone.mythic_profile ? clone : { ...clone, mythic_profile: defaultMythicProfile(clone, meta) },
      );
      setNote(templateNote(template.vnum));
      setSource(template.vnum);
    } catch (failure) {
      setError(errorText(failure));
    } finally {
      setReading(false);
    }
  };

  const startBlank = () => {
    if (!meta) return;
    setError('');
    setDraft(named(blankRewardItem(slot, meta), ideas[0]?.name ?? 'The Unwritten Oath', slot));
    setNote(MANUAL_NOTE);
    setSource(null);
  };

  const create = async () => {
    if (!draft || !meta || (!receipt && !options)) return;
    setBusy(true);
    setError('');
    try {
      const vnum = await createNamedReward({
        client,
        meta,
        key,
        options: options ?? {
          zone: null,
          nextVnum: null,
          bossSize: null,
          templates: [],
          existingNames: [],
          inspiration: '',
        },
        mob: mob.vnum,
        receipt,
        draft,
        onReceipt: (next) => {
          setReceipt(next);
          if (next.progress) setDraft(next.progress.draft);
        },
      });
      setReceipt(null);
      onDirtyChange(false);
      onSaved(vnum);
    } catch (failure) {
      setError(errorText(failure));
    } finally {
      setBusy(false);
    }
  };

  const refresh = async () => {
    if (!receipt || !meta) return;
    setBusy(true);
    setError('');
    try {
      const refreshed = await refreshNamedReward(client, key, receipt, meta);
      setReceipt(refreshed.receipt);
      if (refreshed.receipt.progress) setDraft(refreshed.receipt.progress.draft);
      setNote(refreshed.note);
    } catch (failure) {
      setError(errorText(failure));
    } finally {
      setBusy(false);
    }
  };

  const leaveForReview = () => {
    const vnum = receipt?.vnum;
    removeReceipt(key);
    setReceipt(null);
    setDraft(null);
    setLeaving(false);
    setSource(null);
    setLoads((count) => count + 1);
    setNote(
      `Item #${vnum} and any saved drop remain in the game. Review that item in Build; unfinished draft edits were not applied.`,
    );
  };

  const shown = (options?.templates ?? [])
    .filter((template) =>
      `${template.name} ${template.archetype} ${template.stats}`.toLowerCase().includes(filter.toLowerCase()),
    )
    .slice(0, SHOWN_TEMPLATES);

  return (
    <section className="reward-creator" aria-labelledby={ids.heading}>
      <header className="reward-creator__head">
        <h3 id={ids.heading}>Create a named reward</h3>
        <button type="button" disabled={busy} onClick={onClose}>
          Close draft
        </button>
      </header>
      {receipt && (
        <div className="reward-creator__receipt">
          <p>
            {`Creation receipt: item #${receipt.vnum}. Saved stages are retained here after closing or reconnecting. Retry continues this item; it does not make a duplicate.`}
            {progress?.itemSaved === true && ' The item is configured; the boss link is pending.'}
          </p>
          <div className="reward-creator__row">
            {progress && (
              <button type="button" disabled={busy || !meta} onClick={() => void refresh()}>
                Refresh saved item & boss
              </button>
            )}
            <button type="button" disabled={busy} onClick={() => setLeaving(true)}>
              Start another reward instead…
            </button>
          </div>
        </div>
      )}
      {loadError !== '' && <p role="alert">{loadError}</p>}
      {!draft ? (
        <>
          {note !== '' && <p className="reward-creator__note">{note}</p>}
          <label htmlFor={ids.slot}>Equipment slot</label>
          <select
            id={ids.slot}
            value={slot}
            disabled={reading}
            onChange={(event) => setSlot(event.target.value)}
          >
            {rewardWearSlots.map((each) => (
              <option key={each} value={each}>
                {each}
              </option>
            ))}
          </select>
          <h4>{`Suggested starting points for ${slot.toLowerCase()}`}</h4>
          <p className="reward-creator__hint">
            These are saved named Mythic sources, ranked by zone and level. Choose an intended build as a
            starting point; numbers are not automatically increased with party size.
          </p>
          <label htmlFor={ids.find}>Find a build or stat</label>
          <input
            id={ids.find}
            type="search"
            placeholder="Tank, caster, HIT_REGEN…"
            value={filter}
            onChange={(event) => setFilter(event.target.value)}
          />
          {reading && <p role="status">Reading saved equipment…</p>}
          {options && options.templates.length === 0 && (
            <p>
              No saved named template exists for this slot. Start a blank reward and set its stats and six
              qualities below.
            </p>
          )}
          <ul className="reward-creator__templates">
            {shown.map((template) => (
              <li key={template.vnum}>
                <button type="button" disabled={reading || !meta} onClick={() => void startFrom(template)}>
                  <strong>{template.name}</strong>
                  <span>
                    {`${template.archetype !== '' ? template.archetype : 'Saved named gear'} · ML${template.level}`}
                    {template.sameZone && ' · this zone'}
                  </span>
                  <span>{`${template.stats} · #${template.vnum}`}</span>
                </button>
              </li>
            ))}
          </ul>
          <button type="button" disabled={reading || !meta || !options} onClick={startBlank}>
            {`Start blank ${slot} reward`}
          </button>
        </>
      ) : (
        <>
          {note !== '' && (
            <p className="reward-creator__note">
              {note}
              {source !== null && ` Suggested source: #${source}.`}
            </p>
          )}
          <h4 id={ids.names}>Distinctive names</h4>
          <div className="reward-creator__row" role="group" aria-labelledby={ids.names}>
            {ideas.map((idea) => (
              <button
                key={idea.name}
                type="button"
                title={idea.reason}
                disabled={namesLocked || textsLocked}
                onClick={() => change(named(draft, idea.name, slot))}
              >
                {idea.name}
              </button>
            ))}
            <button
              type="button"
              disabled={namesLocked || textsLocked}
              onClick={() => setRound((n) => n + 1)}
            >
              More name ideas
            </button>
          </div>
          <p className="reward-creator__hint">
            Pick one or write your own name below. Naming does not change its stats.
          </p>
          <div className="reward-creator__texts">
            <label>
              Item name
              <input
                type="text"
                maxLength={120}
                value={draft.short}
                disabled={namesLocked || textsLocked}
                onChange={(event) => change({ ...draft, short: event.target.value })}
              />
            </label>
            <label>
              Target keywords
              <input
                type="text"
                maxLength={200}
                value={draft.keywords}
                disabled={namesLocked || textsLocked}
                onChange={(event) => change({ ...draft, keywords: event.target.value })}
              />
            </label>
            <label>
              Seen on the ground
              <input
                type="text"
                value={draft.long}
                disabled={textsLocked}
                onChange={(event) => change({ ...draft, long: event.target.value })}
              />
            </label>
          </div>
          {meta && (
            <fieldset className="reward-creator__preview" disabled={textsLocked} aria-label="Reward draft">
              {/* A new item has no saved display yet: the preview is drawn from the draft alone. */}
              <ItemReviewEditor
                draft={draft}
                set={(patch) => change({ ...draft, ...patch })}
                meta={meta}
                review={{ display: null }}
              />
            </fieldset>
          )}
          {meta && (
            <details className="reward-creator__settings">
              <summary>Additional item settings · type, wear slot, weight, descriptions & effects</summary>
              <ObjectForm
                draft={draft}
                onDraft={change}
                meta={meta}
                client={client}
                direct={opened.directApi}
                disabled={textsLocked}
                onOpenPrototype={() => undefined}
              />
            </details>
          )}
          {problem !== '' && <p className="reward-creator__check">{problem}</p>}
          <p className="reward-creator__hint">{SAVE_EXPLAINED}</p>
          <div className="reward-creator__row">
            <button
              type="button"
              className="primary"
              disabled={busy || reading || problem !== '' || !meta || (!receipt && !options)}
              onClick={() => void create()}
            >
              {busy ? 'Saving named reward…' : receipt ? 'Continue this reward' : 'Create item & add to boss'}
            </button>
            <button
              type="button"
              disabled={busy || receipt !== null}
              onClick={() => {
                setDraft(null);
                setNote('');
                setSource(null);
                setError('');
              }}
            >
              Choose another slot or build
            </button>
          </div>
        </>
      )}
      {error !== '' && <p role="alert">{error}</p>}
      {leaving && receipt && (
        <ConfirmDialog
          title="Leave this creation for manual review?"
          yes="Keep saved work; start another"
          no="Resume this reward"
          onYes={leaveForReview}
          onNo={() => setLeaving(false)}
        >
          <p>
            {`Item #${receipt.vnum} may be partially saved or already linked. It and any saved drop will be kept. This ends its local creation draft; check it in Build before creating similar gear.`}
          </p>
        </ConfirmDialog>
      )}
    </section>
  );
}
