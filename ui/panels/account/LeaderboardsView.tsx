import { useState } from 'react';
import { isJsonRecord } from '../../common/jsonShape';
import { formatCentralDate } from './centralDate';
import { RankList, readBoard, readBounty, type Board } from './communityParts';

export const rankingPeriods: readonly [string, string][] = [
  ['today', 'Today'],
  ['week', 'This Week'],
  ['month', 'This Month'],
  ['all', 'All Time'],
];

function boardsOf(value: unknown): Board[] {
  return Array.isArray(value) ? value.flatMap((entry) => readBoard(entry) ?? []) : [];
}

function BoardView({ board }: { readonly board: Board }) {
  return (
    <article className="account-card">
      <h4>{board.title}</h4>
      <RankList rows={board.rows} {...(board.format ? { format: board.format } : {})} />
    </article>
  );
}

export function LeaderboardsView({ reply }: { readonly reply: Readonly<Record<string, unknown>> }) {
  const [period, setPeriod] = useState('week');
  const periods = Array.isArray(reply.periods) ? reply.periods.filter(isJsonRecord) : [];
  const periodBoards = new Map(periods.map((entry) => [String(entry.id), boardsOf(entry.boards)]));
  const inPeriods = new Set([...periodBoards.values()].flat().map((board) => board.id));
  const others = boardsOf(reply.boards).filter((board) => !inPeriods.has(board.id));
  const finds = Array.isArray(reply.recentFinds) ? reply.recentFinds.filter(isJsonRecord) : [];
  const bounty = readBounty(reply.weeklyBounty);
  return (
    <div className="community-view">
      <div role="group" aria-label="Ranking period" className="account-tabs">
        {rankingPeriods.map(([id, label]) => (
          <button
            key={id}
            type="button"
            aria-pressed={id === period}
            className={id === period ? 'chosen' : undefined}
            onClick={() => setPeriod(id)}
          >
            {label}
          </button>
        ))}
      </div>
      <div className="account-cards">
        {(periodBoards.get(period) ?? []).map((board) => (
          <BoardView key={board.id} board={board} />
        ))}
      </div>
      <section className="account-card">
        <h3>Recent finds</h3>
        {finds.length === 0 ? (
          <p className="account-hint">No public finds yet.</p>
        ) : (
          <ul>
            {finds.map((find, index) => (
              <li key={index}>
                {String(find.item)} · {find.kind === 'mythic' ? 'Mythic' : 'Perfect'} · {String(find.finder)}{' '}
                · {formatCentralDate(typeof find.at === 'number' ? find.at : 0)}
              </li>
            ))}
          </ul>
        )}
      </section>
      {bounty && (
        <section className="account-card">
          <h3>Weekly bounty circuit</h3>
          <p className="account-hint">Ends {formatCentralDate(bounty.endsAt)} Central</p>
          <ul className="bounty-targets">
            {bounty.targets.map((target) => (
              <li key={target.name}>
                {target.name} · {target.zone} · Level {target.level}
              </li>
            ))}
          </ul>
          <RankList rows={bounty.rows} />
        </section>
      )}
      {others.length > 0 && (
        <details>
          <summary>More all-time records</summary>
          <div className="account-cards">
            {others.map((board) => (
              <BoardView key={board.id} board={board} />
            ))}
          </div>
        </details>
      )}
    </div>
  );
}
