/** The account summary and both item lists of the chosen window, reloaded whenever a trigger changes. */
import { useEffect, useMemo, useState } from 'react';
import { isLoggedIn, sessionIdentity } from '../../session/accountRequest';
import { emptyAccountLoad, loadAccount, type AccountLoadState } from './accountLoading';
import type { AccountWindowSession } from './accountSession';

export function useAccountLoad(
  session: AccountWindowSession | undefined,
  active: boolean,
  refresh: number,
): AccountLoadState {
  const room = session?.data.room?.num;
  const identity = session ? sessionIdentity(session) : '';
  const connected = session !== undefined && isLoggedIn(session);
  // One object per load: a state reported for an older load is never shown.
  // eslint-disable-next-line react-hooks/exhaustive-deps
  const load = useMemo(() => ({}), [session, active, refresh, room, identity]);
  const [shown, setShown] = useState<{ load: object; state: AccountLoadState } | null>(null);
  useEffect(() => {
    if (!session || !active || !connected) return;
    return loadAccount(session, (state) => setShown({ load, state }));
  }, [load, session, active, connected]);
  if (!connected) return { ...emptyAccountLoad, loading: false };
  return shown?.load === load ? shown.state : emptyAccountLoad;
}
