import { useEffect, useState, type FormEvent } from 'react';
import { useSessionsFacts } from '../../character/viewHooks';
import { ToolWindow } from '../../components/ToolWindow';
import type { BuilderSession } from '../../session/builder/builderSession';
import { isConnectedImplementor } from '../../session/builder/staffRequests';
import { statusName, type SessionData } from '../../session/sessionData';
import {
  appliedLootFilter,
  emptyLootFilter,
  lootAffectsLine,
  lootBaseLine,
  lootDeliveryLine,
  lootHistoryRequest,
  lootQualityLine,
  lootQualityNames,
  lootResultsLine,
  lootSourceLines,
  newestLootFilter,
  olderLootFilter,
  SEARCH_LIMIT,
  showsLegacy,
  type LootFilterForm,
  type LootHistoryFilter,
  type LootHistoryReply,
  type LootHistoryRow,
  type LootKind,
} from './lootHistory';
import './lootHistory.css';

export interface ForgedLootHistoryProps {
  /** The application's game sessions; the connected implementors among them can read the history. */
  readonly sessions: readonly BuilderSession[];
  /** The window names of the sessions, by session id. */
  readonly names: ReadonlyMap<string, string>;
  readonly onClose: () => void;
}

const kinds: readonly [LootKind, string][] = [
  ['', 'All'],
  ['forged', 'Forged'],
  ['mythic', 'Named Mythic'],
  ['fortune', "Scoundrel's Fortune"],
];

const emptyForm: LootFilterForm = { search: '', kind: '', quality: '', mob: '', item: '' };

const localTime = (at: number) => new Date(at * 1000).toLocaleString();

/** Who is a connected implementor moves with each session's state and level. */
const implementorFacts = (data: SessionData): readonly unknown[] => [data.state, data.status?.level];

/** The recorded drops of one page: when and to whom, the item with its rolled stats, and where it came from. */
export function LootHistoryTable({ rows }: { rows: readonly LootHistoryRow[] }) {
  return (
    <table className="loot-history-table">
      <thead>
        <tr>
          <th scope="col">When / recipient</th>
          <th scope="col">Item / rolled stats</th>
          <th scope="col">Source</th>
        </tr>
      </thead>
      <tbody>
        {rows.map((row) => {
          const base = lootBaseLine(row.item);
          return (
            <tr key={row.id}>
              <td>
                <div>{localTime(row.at)}</div>
                <div>{row.recipient}</div>
                <div className="loot-history-dim">{lootDeliveryLine(row)}</div>
              </td>
              <td>
                <div>
                  <strong>{row.item.name}</strong> #{row.item.vnum}
                </div>
                <div className="loot-history-dim">{lootQualityLine(row.item)}</div>
                <div>{lootAffectsLine(row.item)}</div>
                {base && <div className="loot-history-dim">{base}</div>}
              </td>
              <td>
                {lootSourceLines(row).map((line) => (
                  <div key={line}>{line}</div>
                ))}
              </td>
            </tr>
          );
        })}
      </tbody>
    </table>
  );
}

interface Shown {
  /** The load this answer belongs to. */
  readonly load: string;
  readonly reply?: LootHistoryReply;
  readonly error?: string;
}

/**
 * The game's record of generated drops for implementors: pages of it, newest first, under a filter, with
 * the older log summaries on the newest page. Each load voids the answer of any load before it.
 */
export function ForgedLootHistory({ sessions, names, onClose }: ForgedLootHistoryProps) {
  useSessionsFacts(sessions, implementorFacts);
  const implementors = sessions.filter(isConnectedImplementor);
  const [chosenId, setChosenId] = useState<string | null>(null);
  const session = implementors.find((each) => each.id === chosenId) ?? implementors[0];
  const [form, setForm] = useState<LootFilterForm>(emptyForm);
  const [applied, setApplied] = useState<LootHistoryFilter>(emptyLootFilter);
  const [refresh, setRefresh] = useState(0);
  const [shown, setShown] = useState<Shown | null>(null);

  const load = session
    ? JSON.stringify([session.id, session.data.state, session.data.status?.level, applied, refresh])
    : '';
  useEffect(() => {
    if (!session || load === '') return;
    let current = true;
    lootHistoryRequest(session, applied).then(
      (reply) => current && setShown({ load, reply }),
      (error: unknown) =>
        current && setShown({ load, error: error instanceof Error ? error.message : String(error) }),
    );
    return () => {
      current = false;
    };
    // The load key holds everything a load depends on.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [load]);

  const answer = shown?.load === load ? shown : null;
  const loading = session !== undefined && answer === null;
  const reply = answer?.reply;

  const apply = (event: FormEvent) => {
    event.preventDefault();
    setApplied(appliedLootFilter(form));
  };
  const field = (name: keyof LootFilterForm) => (event: { target: { value: string } }) =>
    setForm((now) => ({ ...now, [name]: event.target.value }));
  const nameOf = (each: BuilderSession) => names.get(each.id) ?? statusName(each.data) ?? each.id;

  const results = () => {
    if (!session) return <p className="loot-history-dim">Connect an implementor to view loot history.</p>;
    if (answer?.error !== undefined) return <p role="alert">{answer.error}</p>;
    if (!reply) return <p className="loot-history-dim">Reading loot history…</p>;
    return (
      <>
        <p>{lootResultsLine(reply)}</p>
        {reply.rows.length === 0 ? (
          <p className="loot-history-dim">No recorded drops match these filters.</p>
        ) : (
          <LootHistoryTable rows={reply.rows} />
        )}
        <div className="loot-history-actions">
          <button
            type="button"
            disabled={!reply.more}
            onClick={() => setApplied(olderLootFilter(applied, reply))}
          >
            Older drops
          </button>
        </div>
        {showsLegacy(applied, reply) && (
          <details className="loot-history-legacy">
            <summary>Earlier loot log summaries (unfiltered)</summary>
            <p className="loot-history-dim">
              Older logs have limited detail and do not contain complete item rolls.
            </p>
            <ul>
              {reply.legacy.map((summary) => (
                <li key={summary.id}>
                  <div className="loot-history-dim">
                    {localTime(summary.at)} · {summary.actor} · room #{summary.room}
                  </div>
                  <div>{summary.message}</div>
                </li>
              ))}
            </ul>
          </details>
        )}
      </>
    );
  };

  return (
    <ToolWindow id="forge-history">
      <section
        className="modal loot-history"
        role="dialog"
        aria-modal="true"
        aria-label="Forged loot history"
        onKeyDown={(event) => {
          if (event.key === 'Escape') onClose();
        }}
      >
        <header className="modal-head">
          <h2>Forged loot history · IMP</h2>
          <span className="loot-history-grow" />
          <button type="button" onClick={onClose}>
            Close
          </button>
        </header>
        <div className="modal-body loot-history-body">
          <p className="loot-history-dim">
            Review generated drops and the stats they had when dropped. Detailed history starts with the game
            update; it does not reconstruct old items.
          </p>
          <form className="loot-history-filters" onSubmit={apply}>
            <label>
              Implementor{' '}
              <select
                value={session?.id ?? ''}
                disabled={implementors.length === 0}
                onChange={(event) => {
                  setChosenId(event.target.value);
                  setApplied(emptyLootFilter);
                  setForm(emptyForm);
                }}
              >
                {implementors.map((each) => (
                  <option key={each.id} value={each.id}>
                    {nameOf(each)}
                  </option>
                ))}
              </select>
            </label>
            <label>
              Search{' '}
              <input
                type="search"
                aria-label="Search loot"
                placeholder="Item, mob, player or zone"
                maxLength={SEARCH_LIMIT}
                value={form.search}
                onChange={field('search')}
              />
            </label>
            <label>
              Type{' '}
              <select value={form.kind} onChange={field('kind')}>
                {kinds.map(([kind, label]) => (
                  <option key={kind} value={kind}>
                    {label}
                  </option>
                ))}
              </select>
            </label>
            <label>
              Quality{' '}
              <select value={form.quality} onChange={field('quality')}>
                <option value="">All</option>
                {lootQualityNames.slice(1).map((quality, index) => (
                  <option key={quality} value={index + 1}>
                    {quality}
                  </option>
                ))}
              </select>
            </label>
            <label>
              Mob # <input type="number" min={0} max={9999999} value={form.mob} onChange={field('mob')} />
            </label>
            <label>
              Item # <input type="number" min={0} max={9999999} value={form.item} onChange={field('item')} />
            </label>
            <button type="submit" disabled={loading}>
              Apply filters
            </button>
            <button
              type="button"
              disabled={loading}
              onClick={() => {
                setApplied(newestLootFilter(applied));
                setRefresh((count) => count + 1);
              }}
            >
              Newest / refresh
            </button>
          </form>
          <div className="loot-history-results">{results()}</div>
        </div>
      </section>
    </ToolWindow>
  );
}
