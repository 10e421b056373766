/** Reading a changing object from a component: what the component draws of it, drawn again on each change. */
import { useCallback, useRef, useSyncExternalStore } from 'react';

/** An object that tells its listeners after each change; the returned function stops telling that one. */
export interface ChangeSource {
  onChange(listener: () => void): () => void;
}

/** Starts telling `listener` after each change; the returned function stops it. */
export type Subscribe = (listener: () => void) => () => void;

/** Whether two readings show the same thing, so that the second need not be drawn. */
export type Same<Value> = (shown: Value, read: Value) => boolean;

/** Two lists are the same when each item is the same as the other's at its place (compared with `Object.is`). */
export function sameItems(shown: readonly unknown[], read: readonly unknown[]): boolean {
  return shown.length === read.length && shown.every((item, at) => Object.is(item, read[at]));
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
  return useSubscription(subscribe, () => select(source));
}

/**
 * What `read` reads after each change that `subscribe` tells of: the way to follow a free subscribe function
 * (stored preferences, a timer) rather than an object. `subscribe` stays the same function from draw to draw
 * (a module's function, or one kept with `useCallback`); another one stops listening and starts again.
 * While `same` holds between the value drawn and the one read, the component keeps the value drawn and
 * does not draw again (`Object.is` unless given).
 */
export function useSubscription<Value>(
  subscribe: Subscribe,
  read: () => Value,
  same: Same<Value> = Object.is,
): Value {
  const shown = useRef<{ readonly value: Value } | null>(null);
  return useSyncExternalStore(subscribe, () => {
    const value = read();
    if (shown.current === null || !same(shown.current.value, value)) shown.current = { value };
    return shown.current.value;
  });
}
