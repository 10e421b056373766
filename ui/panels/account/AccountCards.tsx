import { useEffect, useState } from 'react';
import type { GoldTracker } from '../goldTracker';
import type { AccountSummary } from './accountRecords';
import type { AccountWindowSession } from './accountSession';
import { bankAmount } from './vaultFilters';

const usNumber = (value: number) => value.toLocaleString('en-US');

type Act = (command: string) => void;

/** The bank balance with, in a bank, the amount box and its two buttons. */
function BankControls({ summary, act }: { readonly summary: AccountSummary; readonly act: Act }) {
  const [typed, setTyped] = useState('');
  const amount = bankAmount(typed);
  return (
    <>
      <div className="account-figure">
        {usNumber(summary.bank)} <span>coins</span>
      </div>
      {summary.atBank ? (
        <div className="account-bank-row">
          <label>
            Amount{' '}
            <input
              aria-label="Bank amount"
              inputMode="numeric"
              value={typed}
              onChange={(event) => setTyped(event.target.value)}
            />
          </label>
          <button type="button" disabled={amount === undefined} onClick={() => act(`deposit ${amount}`)}>
            Deposit
          </button>
          <button
            type="button"
            disabled={amount === undefined || amount > summary.bank}
            onClick={() => act(`withdraw ${amount}`)}
          >
            Withdraw
          </button>
        </div>
      ) : (
        <p className="account-hint">Go to a bank to deposit or withdraw coins.</p>
      )}
    </>
  );
}

function goldFigures(gold: GoldTracker, account: string) {
  return { total: gold.total(account), perHour: gold.perHour(account, Date.now()) };
}

function GoldCard({ gold, account }: { readonly gold: GoldTracker; readonly account: string }) {
  // Read again on every change the tracker reports; the rate counts the time up to that change.
  const [figures, setFigures] = useState(() => goldFigures(gold, account));
  useEffect(() => gold.onChange(() => setFigures(goldFigures(gold, account))), [gold, account]);
  return (
    <article className="account-card">
      <h3>Gold earned this session</h3>
      <div className="account-figure">{usNumber(figures.total)}</div>
      <p className="account-hint">
        {usNumber(figures.perHour)} coins/hour · connected characters on this account
      </p>
    </article>
  );
}

export function AccountCards({
  summary,
  act,
  gold,
}: {
  readonly summary: AccountSummary;
  readonly act: Act;
  readonly gold?: GoldTracker;
}) {
  return (
    <div className="account-cards">
      <article className="account-card">
        <h3>Account</h3>
        <div className="account-figure">{summary.account}</div>
        <p className="account-hint">{summary.members.join(', ')}</p>
      </article>
      <article className="account-card">
        <h3>Shared bank</h3>
        <BankControls summary={summary} act={act} />
      </article>
      <article className="account-card">
        <h3>Gear vault</h3>
        <div className="account-figure">
          {summary.used} of {summary.slots}
        </div>
        <p className="account-hint">slots used · 10 more cost {usNumber(summary.nextSlotsCost)}</p>
      </article>
      <article className="account-card">
        <h3>Forge Shards</h3>
        <div className="account-figure">
          {summary.forgeShards === undefined ? '—' : usNumber(summary.forgeShards)}
        </div>
        <p className="account-hint">shared across this account</p>
      </article>
      {gold && <GoldCard key={summary.account} gold={gold} account={summary.account} />}
    </div>
  );
}

export function NoAccountCard({
  session,
  summary,
  act,
}: {
  readonly session: AccountWindowSession;
  readonly summary: AccountSummary;
  readonly act: Act;
}) {
  const name = typeof session.data.status?.name === 'string' ? session.data.status.name : '';
  return (
    <article className="account-card">
      <h3>{name}&apos;s own bank</h3>
      <BankControls summary={summary} act={act} />
      <p className="account-hint">
        {name} is not on an account. An account gives all your characters one shared bank and a gear vault. In
        the game, type <code>account create &lt;name&gt; &lt;password&gt;</code> to start one, or{' '}
        <code>account join &lt;name&gt; &lt;password&gt;</code> to join one you already have.{' '}
        <code>help account</code> has more.
      </p>
    </article>
  );
}
