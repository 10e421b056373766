import { useEffect, useMemo, useState } from 'react';
import endpoints from '../../../app-context/endpoints.json';
import { accountRequest, errorMessage, isLoggedIn, sessionIdentity } from '../../session/accountRequest';
import type { AccountWindowSession } from './accountSession';
import { AchievementsView } from './AchievementsView';
import { LeaderboardsView } from './LeaderboardsView';

export type CommunityTab = 'achievements' | 'leaderboards';

const requests: Readonly<Record<CommunityTab, [method: string, reply: string]>> = {
  achievements: ['Account.Progress.Get', 'Account.Progress'],
  leaderboards: ['Account.Progress.Leaderboards', 'Account.Leaderboards'],
};

type Answer = { readonly reply: Readonly<Record<string, unknown>> } | { readonly error: string };

function CommunityLoader({
  session,
  tab,
  refresh,
}: {
  readonly session: AccountWindowSession;
  readonly tab: CommunityTab;
  readonly refresh: number;
}) {
  const identity = sessionIdentity(session);
  // eslint-disable-next-line react-hooks/exhaustive-deps
  const key = useMemo(() => ({}), [session, identity, tab, refresh]);
  const [answer, setAnswer] = useState<{ key: object; answer: Answer } | null>(null);
  useEffect(() => {
    const [method, reply] = requests[tab];
    accountRequest(session, method, reply).then(
      (data) => setAnswer({ key, answer: { reply: data } }),
      (failure: unknown) => setAnswer({ key, answer: { error: errorMessage(failure) } }),
    );
  }, [key, session, tab]);
  // An answer for an earlier key is never shown.
  const current = answer?.key === key ? answer.answer : undefined;
  if (!current)
    return (
      <p className="account-hint">Loading {tab === 'achievements' ? 'Achievements' : 'Leaderboards'}…</p>
    );
  if ('error' in current) {
    return (
      <p role="alert" className="account-error">
        {current.error}
      </p>
    );
  }
  return Array.isArray(current.reply.achievements) ? (
    <AchievementsView reply={current.reply} />
  ) : (
    <LeaderboardsView reply={current.reply} />
  );
}

/** The account's achievements or the game's leaderboards, with a link to the web site's rankings. */
export function CommunityPanel({
  session,
  tab,
  account,
  refresh,
}: {
  readonly session: AccountWindowSession;
  readonly tab: CommunityTab;
  readonly account: string;
  readonly refresh: number;
}) {
  const body = () => {
    if (!isLoggedIn(session))
      return <p className="account-hint">Log in to view progress and rankings for your realm.</p>;
    if (tab === 'achievements' && account === '') {
      return (
        <p className="account-hint">
          Join or create an account to track achievements across your characters.
        </p>
      );
    }
    return <CommunityLoader session={session} tab={tab} refresh={refresh} />;
  };
  return (
    <section role="tabpanel" aria-label={tab === 'achievements' ? 'Achievements' : 'Leaderboards'}>
      <a
        className="account-link"
        href={`https://${endpoints.mainWebSite}/leaderboards/`}
        target="_blank"
        rel="noopener noreferrer"
      >
        Website leaderboards ↗
      </a>
      {body()}
    </section>
  );
}
