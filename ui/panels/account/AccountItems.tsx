import { useState } from 'react';
import { isWhole } from '../../common/jsonShape';
import type { InspectionRef } from '../../session/gameLine';
import { inspectionAnchor } from '../../character/inspection/availability';
import { useInspectionPopup } from '../../character/inspection/useInspectionPopup';
import type { AccountLoadState } from './accountLoading';
import type { AccountWindowSession } from './accountSession';
import {
  classBit,
  passesFilter,
  vaultClasses,
  type LevelFilter,
  type VaultFilter,
  type Wearer,
} from './vaultFilters';

type Act = (command: string) => void;

/** The level choices always reach at least this level. */
const lowestLevelChoice = 40;

function wearerOf(session: AccountWindowSession): Wearer | undefined {
  const status = session.data.status;
  const level = status?.level;
  const className = status?.class;
  return isWhole(level) && typeof className === 'string' ? { level, className } : undefined;
}

/** An item's name, an anchor for its card when the game offers inspection. */
function ItemName({
  name,
  inspectionRef,
  available,
}: {
  readonly name: string;
  readonly inspectionRef: InspectionRef | undefined;
  readonly available: boolean;
}) {
  return <span {...(inspectionRef ? inspectionAnchor(inspectionRef, available) : {})}>{name}</span>;
}

function levelValue(filter: LevelFilter): string {
  return typeof filter === 'number' ? String(filter) : filter;
}

function readLevel(value: string): LevelFilter {
  return value === 'all' || value === 'wearable' ? value : Number(value);
}

export function VaultView({
  loaded,
  session,
  act,
}: {
  readonly loaded: AccountLoadState;
  readonly session: AccountWindowSession;
  readonly act: Act;
}) {
  const [filter, setFilter] = useState<VaultFilter>({ kind: '', level: 'all', className: '', find: '' });
  const inspection = useInspectionPopup(session);
  const edit = (change: Partial<VaultFilter>) => setFilter((before) => ({ ...before, ...change }));
  const items = loaded.vault;
  const atVault = loaded.summary?.atVault === true;
  const wearer = wearerOf(session);
  const canWear = wearer !== undefined && classBit(wearer.className) !== undefined;
  const kinds = [...new Set(items.map((item) => item.slot))].sort();
  const highest = Math.max(lowestLevelChoice, ...items.map((item) => item.level));
  const masked = items.some((item) => item.classMask !== undefined);
  const classDisabled = items.length > 0 && !masked;
  const shown = items.filter((item) => passesFilter(item, filter, wearer));
  return (
    <section className="account-section" {...inspection.handlers}>
      <div className="account-filters">
        <input
          type="search"
          aria-label="Find an item"
          placeholder="Find an item"
          value={filter.find}
          onChange={(event) => edit({ find: event.target.value })}
        />
        <select
          aria-label="Kind of item"
          value={filter.kind}
          onChange={(event) => edit({ kind: event.target.value })}
        >
          <option value="">Every kind</option>
          {kinds.map((kind) => (
            <option key={kind} value={kind}>
              {kind}
            </option>
          ))}
        </select>
        <select
          aria-label="Maximum required level"
          value={levelValue(filter.level)}
          onChange={(event) => edit({ level: readLevel(event.target.value) })}
        >
          <option value="all">By level · all</option>
          <option value="wearable" disabled={!canWear}>
            Eq this character can wear
          </option>
          {Array.from({ length: highest + 1 }, (_, level) => (
            <option key={level} value={level}>
              Level {level} and below
            </option>
          ))}
        </select>
        <select
          aria-label="Class allowed by item flags"
          value={filter.className}
          disabled={classDisabled}
          title={
            classDisabled
              ? 'The game server needs the matching update'
              : 'Filter by class flags; level and alignment still apply'
          }
          onChange={(event) => edit({ className: event.target.value })}
        >
          <option value="">All classes</option>
          {vaultClasses.map((name) => (
            <option key={name} value={name}>
              {name}
            </option>
          ))}
        </select>
        <span className="account-hint">
          {shown.length} of {items.length} items{loaded.loading ? ' (still loading)' : ''}
        </span>
      </div>
      {!atVault && <p className="account-hint">Go to a vault to withdraw or deposit items.</p>}
      {!loaded.loading && items.length === 0 ? (
        <p className="account-hint">
          The vault is empty. Deposit gear at a vault room, one up from each bank:{' '}
          <code>vault deposit &lt;item&gt;</code>.
        </p>
      ) : (
        <table className="account-table">
          <thead>
            <tr>
              <th>#</th>
              <th>Kind</th>
              <th>Lvl</th>
              <th>Item</th>
              <th>Stats</th>
              {atVault && <th>Withdraw</th>}
            </tr>
          </thead>
          <tbody>
            {shown.map((item) => (
              <tr key={item.n}>
                <td>{item.n}</td>
                <td>{item.slot}</td>
                <td>{item.level}</td>
                <td>
                  <ItemName
                    name={item.item}
                    inspectionRef={item.inspectionRef}
                    available={inspection.available}
                  />
                </td>
                <td>{item.stats}</td>
                {atVault && (
                  <td>
                    <button type="button" onClick={() => act(`vault withdraw ${item.n}`)}>
                      Withdraw
                    </button>
                  </td>
                )}
              </tr>
            ))}
          </tbody>
        </table>
      )}
      {inspection.popup}
    </section>
  );
}

const capitalised = (word: string) => word.charAt(0).toUpperCase() + word.slice(1);

export function InventoryView({
  loaded,
  session,
  act,
}: {
  readonly loaded: AccountLoadState;
  readonly session: AccountWindowSession;
  readonly act: Act;
}) {
  const inspection = useInspectionPopup(session);
  const summary = loaded.summary;
  const onAccount = summary !== null && summary.account !== '';
  const vaultRoom = onAccount && summary.atVault;
  const slotsFree = summary !== null && summary.used < summary.slots;
  const body = () => {
    if (loaded.carriedLoaded === 'unknown') return <p className="account-hint">Loading carried items…</p>;
    if (loaded.carriedLoaded === 'no') {
      return (
        <p className="account-hint">
          The game did not answer the inventory request. It may need the matching update.
        </p>
      );
    }
    if (loaded.carried.length === 0) return <p className="account-hint">You are not carrying any items.</p>;
    return (
      <table className="account-table">
        <thead>
          <tr>
            <th>#</th>
            <th>Carried item</th>
            <th>
              <span className="sr-only">Quick action</span>
            </th>
            {vaultRoom && (
              <th>
                <span className="sr-only">Vault</span>
              </th>
            )}
          </tr>
        </thead>
        <tbody>
          {loaded.carried.map((item) => (
            <tr key={item.n}>
              <td>{item.n}</td>
              <td>
                <ItemName
                  name={item.item}
                  inspectionRef={item.inspectionRef}
                  available={inspection.available}
                />
              </td>
              <td>
                {item.use && (
                  <button
                    type="button"
                    title={`${item.use} ${item.target ?? ''}`}
                    onClick={() => act(`${item.use} ${item.target ?? ''}`)}
                  >
                    {capitalised(item.use)}
                  </button>
                )}
              </td>
              {vaultRoom && (
                <td>
                  {item.eligible && slotsFree && (
                    <button type="button" onClick={() => act(`vault deposit #${item.n}:${item.vnum ?? 0}`)}>
                      Deposit
                    </button>
                  )}
                  {item.eligible && !slotsFree && 'Vault full'}
                  {!item.eligible && (item.reason ?? "Can't vault this")}
                </td>
              )}
            </tr>
          ))}
        </tbody>
      </table>
    );
  };
  return (
    <section className="account-section" {...inspection.handlers}>
      <p className="account-hint">
        For safety, to drop, donate, junk or give items, please type it in the game.
      </p>
      {onAccount && !summary.atVault && <p className="account-hint">Go to a vault to deposit items.</p>}
      {body()}
      {inspection.popup}
    </section>
  );
}
