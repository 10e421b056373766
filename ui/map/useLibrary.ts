/** A view's binding to one of the window's Library stores; each mounted view is its own owner. */
import { createContext, useCallback, useContext, useState } from 'react';
import { useSubscription } from '../components/useStore';
import type { Codex } from './codex';
import { libraryStores, type LibraryState } from './libraryStore';
import { librarySourceKey, subscribeLibrarySource } from './librarySource';

/** Builder views set this to their builder client, so a new client makes a new owner. */
export const LibraryOwnerContext = createContext<unknown>(undefined);

export interface LibraryBinding extends LibraryState {
  /** The snapshot comes from a builder's private export. */
  readonly private: boolean;
  readonly refresh: () => Promise<void>;
  readonly canPick: (codex: Codex | null) => boolean;
  /** The view is subscribed. */
  readonly canEnter: boolean;
}

export function useLibrary(publicOnly = false): LibraryBinding {
  const store = publicOnly ? libraryStores.public : libraryStores.builder;
  const context = useContext(LibraryOwnerContext);
  const [own] = useState(() => ({}));
  const owner = context ?? own;
  const subscribe = useCallback((changed: () => void) => store.subscribe(owner, changed), [store, owner]);
  const state = useSubscription(subscribe, () => store.state);
  const key = useSubscription(subscribeLibrarySource, librarySourceKey);
  const refresh = useCallback(() => store.refresh(owner), [store, owner]);
  const canPick = useCallback((codex: Codex | null) => store.canPick(owner, codex), [store, owner]);
  return {
    ...state,
    private: !publicOnly && key.startsWith('builder:'),
    refresh,
    canPick,
    canEnter: store.owns(owner),
  };
}
