/**
 * One load of the account summary, the vault and the carried items over the session's GMCP: ask for the
 * summary, then page through both lists, and give up on silence after a while. Every step reports the
 * whole state anew; stopping drops the listener and the timer.
 */
import type { JsonValue } from '../../session/gmcpMessage';
import {
  readCarriedPage,
  readSummary,
  readVaultPage,
  type AccountSummary,
  type CarriedItem,
  type VaultItem,
} from './accountRecords';

export interface AccountGmcp {
  gmcp(pkg: string, data?: { [key: string]: JsonValue }): void;
  onGmcp(listener: (pkg: string, data: unknown) => void): () => void;
}

export type CarriedLoaded = 'unknown' | 'yes' | 'no';

export interface AccountLoadState {
  readonly summary: AccountSummary | null;
  readonly vault: readonly VaultItem[];
  readonly carried: readonly CarriedItem[];
  readonly carriedLoaded: CarriedLoaded;
  readonly loading: boolean;
  readonly error: string;
}

export const emptyAccountLoad: AccountLoadState = {
  summary: null,
  vault: [],
  carried: [],
  carriedLoaded: 'unknown',
  loading: true,
  error: '',
};

/** How long the game may stay silent before the window says it did not answer. */
export const accountSilenceMs = 6000;
/** Pages past these are not asked for: a game that always says "more" is not followed for ever. */
export const lastVaultPage = 50;
export const lastCarriedPage = 100;

const unsupported = 'The engine does not support account data yet.';

export function loadAccount(session: AccountGmcp, report: (state: AccountLoadState) => void): () => void {
  let state = emptyAccountLoad;
  const change = (next: Partial<AccountLoadState>) => {
    state = { ...state, ...next };
    report(state);
  };
  const stopListening = session.onGmcp((pkg, data) => {
    if (pkg === 'Account.Data') {
      const summary = readSummary(data);
      change({ summary, loading: summary.account !== '' });
      session.gmcp('Account.Inventory', { page: 0 });
      if (summary.account !== '') session.gmcp('Account.Vault', { page: 0 });
    } else if (pkg === 'Account.Vault') {
      const page = readVaultPage(data);
      const next = page.more && page.page < lastVaultPage;
      change({ vault: [...state.vault, ...page.items], ...(next ? {} : { loading: false }) });
      if (next) session.gmcp('Account.Vault', { page: page.page + 1 });
    } else if (pkg === 'Account.Inventory') {
      const page = readCarriedPage(data);
      change({ carriedLoaded: 'yes', carried: [...state.carried, ...page.items] });
      if (page.more && page.page < lastCarriedPage)
        session.gmcp('Account.Inventory', { page: page.page + 1 });
    } else if (pkg === 'Account.Error') {
      const message = (data as { message?: unknown } | null)?.message;
      change({
        error: typeof message === 'string' && message !== '' ? message : unsupported,
        loading: false,
        carriedLoaded: 'no',
      });
    }
  });
  const timer = setTimeout(() => {
    change({ loading: false, ...(state.carriedLoaded === 'unknown' ? { carriedLoaded: 'no' } : {}) });
  }, accountSilenceMs);
  report(state);
  session.gmcp('Account.Get', {});
  return () => {
    stopListening();
    clearTimeout(timer);
  };
}
