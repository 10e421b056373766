/**
 * One account resource read over the engine interface (aliases, the saved prompt): loaded afresh whenever
 * its character, account or method changes or the window is refreshed, and changed through `run`. Only
 * the answer of the latest load or run may change what is shown.
 */
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import {
  accountRequest,
  errorMessage,
  sessionIdentity,
  type AccountSession,
} from '../../session/accountRequest';

export const accountResourceTexts = {
  changedAccount: 'This character changed accounts. Refresh the Account screen.',
} as const;

export type AccountReply = Readonly<Record<string, unknown>>;

export interface AccountResource {
  readonly data: AccountReply | null;
  readonly error: string;
  readonly note: string;
  readonly busy: boolean;
  run(method: string, params: Readonly<Record<string, unknown>>, successNote: string): Promise<boolean>;
  clearFeedback(): void;
}

/** The reply, when it belongs to the window's account. */
function sameAccount(reply: AccountReply, account: string): AccountReply {
  if (reply.account !== account) throw new Error(accountResourceTexts.changedAccount);
  return reply;
}

interface Shown {
  readonly load: object | null;
  readonly data: AccountReply | null;
  readonly error: string;
  readonly note: string;
  readonly busy: boolean;
}

const fresh = (load: object): Shown => ({ load, data: null, error: '', note: '', busy: true });

export function useAccountResource(
  session: AccountSession,
  account: string,
  getMethod: string,
  replyPackage: string,
  refresh: number,
): AccountResource {
  const identity = sessionIdentity(session);
  // A new object whenever anything that names the resource changes: what was shown for an older one is
  // not shown, and its answers are dropped.
  // eslint-disable-next-line react-hooks/exhaustive-deps
  const load = useMemo(() => ({}), [session, identity, account, getMethod, replyPackage, refresh]);
  const [shown, setShown] = useState<Shown>({ load: null, data: null, error: '', note: '', busy: true });
  const current = useRef({ load, ticket: 0, busy: true });

  const settle = useCallback(
    (ticket: number, change: Partial<Omit<Shown, 'load'>>) => {
      if (ticket !== current.current.ticket || current.current.load !== load) return;
      current.current.busy = change.busy ?? false;
      setShown((before) => ({
        ...(before.load === load ? before : fresh(load)),
        busy: false,
        ...change,
        load,
      }));
    },
    [load],
  );

  useEffect(() => {
    const ticket = current.current.ticket + 1;
    current.current = { load, ticket, busy: true };
    accountRequest(session, getMethod, replyPackage)
      .then((reply) => settle(ticket, { data: sameAccount(reply, account) }))
      .catch((failure: unknown) => settle(ticket, { error: errorMessage(failure) }));
  }, [load, session, account, getMethod, replyPackage, settle]);

  const run = useCallback(
    async (method: string, params: Readonly<Record<string, unknown>>, successNote: string) => {
      if (current.current.busy || current.current.load !== load) return false;
      const ticket = current.current.ticket + 1;
      current.current = { load, ticket, busy: true };
      setShown((before) => ({ ...before, busy: true, error: '', note: '' }));
      try {
        const reply = sameAccount(await accountRequest(session, method, replyPackage, params), account);
        settle(ticket, { data: reply, note: successNote });
        return true;
      } catch (failure) {
        settle(ticket, { error: errorMessage(failure) });
        return false;
      }
    },
    [load, session, account, replyPackage, settle],
  );

  const clearFeedback = useCallback(() => setShown((before) => ({ ...before, error: '', note: '' })), []);

  const { data, error, note, busy } = shown.load === load ? shown : fresh(load);
  return { data, error, note, busy, run, clearFeedback };
}
