import { useCallback, useEffect, useRef, useState } from 'react';
import type { ProfilesStore } from '../profileRecords';

/** Hands a new store to its owner; settles when it is taken, or is refused with the sentence that says why. */
export type StoreWriter = (store: ProfilesStore) => Promise<void>;

export interface StoreEdits {
  /** The store as the window shows it: the last one asked for while a change waits, else the owner's. */
  readonly store: ProfilesStore;
  /** Asks for the store that `change` makes of the latest one; returning the same store asks for nothing. */
  readonly edit: (change: (store: ProfilesStore) => ProfilesStore) => void;
  /** Why the owner refused the last change, until a later change is taken. */
  readonly problem: string | undefined;
}

/**
 * Edits of a store that its owner may take later (it waits for regex verdicts) or refuse. Each edit starts
 * from the last store asked for, so quick typing loses no keystroke while earlier changes wait; when the
 * owner refuses one, the window shows the owner's store again and the refusal's sentence.
 */
export function useStoreEdits(store: ProfilesStore, onStore: StoreWriter): StoreEdits {
  const live = useRef(store);
  const latest = useRef(store);
  const pending = useRef(0);
  const sequence = useRef(0);
  const [asked, setAsked] = useState<ProfilesStore | null>(null);
  const [problem, setProblem] = useState<string>();

  useEffect(() => {
    live.current = store;
  }, [store]);

  const edit = useCallback(
    (change: (store: ProfilesStore) => ProfilesStore) => {
      const base = pending.current > 0 ? latest.current : live.current;
      const next = change(base);
      if (next === base) return;
      latest.current = next;
      pending.current += 1;
      sequence.current += 1;
      const mine = sequence.current;
      setAsked(next);
      onStore(next)
        .then(
          () => {
            if (mine === sequence.current) setProblem(undefined);
          },
          (error: unknown) => {
            if (mine === sequence.current) setProblem(error instanceof Error ? error.message : String(error));
          },
        )
        .finally(() => {
          pending.current -= 1;
          if (pending.current === 0) setAsked(null);
        });
    },
    [onStore],
  );

  return { store: asked ?? store, edit, problem };
}
