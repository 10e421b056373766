import { useCallback, useMemo, useSyncExternalStore } from 'react';
import { statusName } from '../session/sessionData';

/** What naming needs of a session or a pop-out's mirror of one. */
export interface NamedSession {
  /** The character window's id ("s1"). */
  readonly id: string;
  readonly data: { readonly status: { readonly name?: unknown } | null };
  /** Called after every change of `data`; returns the function that stops it. */
  onData(listener: () => void): () => void;
}

/** Window id to name: the character's name once logged in, else "Character " and the window's position. */
function namedWindows(sessions: readonly NamedSession[]): [string, string][] {
  return sessions.map((session, index) => [session.id, statusName(session.data) ?? `Character ${index + 1}`]);
}

/**
 * The name of each character window, by window id. The map is replaced when the list of sessions changes or
 * when any character's name changes; other changes of the sessions' data leave it as it is.
 */
export function useSessionNames(sessions: readonly NamedSession[]): ReadonlyMap<string, string> {
  const subscribe = useCallback(
    (onChange: () => void) => {
      const stops = sessions.map((session) => session.onData(onChange));
      return () => stops.forEach((stop) => stop());
    },
    [sessions],
  );
  // A text, so that an unchanged set of names is an unchanged snapshot.
  const names = useSyncExternalStore(subscribe, () => JSON.stringify(namedWindows(sessions)));
  return useMemo(() => new Map(JSON.parse(names) as [string, string][]), [names]);
}
