/** Reading a changing object from a component: what the component draws of it, drawn again on each change. */
import { useCallback, useSyncExternalStore } from 'react';

/** An object that tells its listeners after each change; the returned function stops telling that one. */
export interface ChangeSource {
  onChange(listener: () => void): () => void;
}

/**
 * What `select` reads of `source`. The component draws again only when a change gives another value
 * (compared with `Object.is`), so `select` returns a part the source keeps, not a new object each time.
 */
export function useStore<Source extends ChangeSource, Value>(
  source: Source,
  select: (source: Source) => Value,
): Value {
  const subscribe = useCallback((listener: () => void) => source.onChange(listener), [source]);
  return useSyncExternalStore(subscribe, () => select(source));
}
