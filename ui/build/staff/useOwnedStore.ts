/**
 * A store a window owns for as long as it shows: made when the window mounts (or its source changes),
 * disposed when it unmounts. The store is made in an effect, not during rendering, so a render that React
 * throws away or an effect it runs twice never leaves a disposed store in use.
 */
import { useEffect, useState } from 'react';
import { useSubscription } from '../../components/useStore';
import { Listeners } from '../../common/listeners';

/** What the hook needs of a store: its snapshot, its listeners and its end. */
export interface OwnedStore<Snapshot> {
  subscribe(listener: () => void): () => void;
  getSnapshot(): Snapshot;
  dispose(): void;
}

/** Holds the one live store of a window and tells the window when it is replaced. */
class StoreSlot<Store extends OwnedStore<Snapshot>, Snapshot> {
  store: Store | null = null;
  private readonly listeners = new Listeners<[]>();
  private stopStore: () => void = () => undefined;

  subscribe = (listener: () => void): (() => void) => this.listeners.add(listener);

  open(store: Store): void {
    this.store = store;
    this.stopStore = store.subscribe(() => this.listeners.emit());
    this.listeners.emit();
  }

  close(store: Store): void {
    this.stopStore();
    store.dispose();
    if (this.store === store) this.store = null;
  }
}

/**
 * The store `create` makes for `source`, and its snapshot (`idle` before the store exists). `start` runs
 * once on each new store (a first load, for instance).
 */
export function useOwnedStore<Source, Store extends OwnedStore<Snapshot>, Snapshot>(
  source: Source,
  create: (source: Source) => Store,
  idle: Snapshot,
  start?: (store: Store) => void,
): [Store | null, Snapshot] {
  const [slot] = useState(() => new StoreSlot<Store, Snapshot>());
  const [make] = useState(() => create);
  const [begin] = useState(() => start);
  useEffect(() => {
    const store = make(source);
    slot.open(store);
    begin?.(store);
    return () => slot.close(store);
  }, [slot, make, begin, source]);
  const snapshot = useSubscription(slot.subscribe, () => slot.store?.getSnapshot() ?? idle);
  return [slot.store, snapshot];
}
