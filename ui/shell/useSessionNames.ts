import { useMemo } from 'react';
import { useSessionsValue } from '../character/viewHooks';
import { sameItems } from '../components/useStore';
import { statusName } from '../session/sessionData';

/** What naming needs of a session or a pop-out's mirror of one. */
export interface NamedSession {
  /** The character window's id ("s1"). */
  readonly id: string;
  readonly data: { readonly status: { readonly name?: unknown } | null };
  /** Called after every change of `data`; returns the function that stops it. */
  onData(listener: () => void): () => void;
}

/** Window id and name in turn: the character's name once logged in, else "Character " and the window's place. */
function idsAndNames(sessions: readonly NamedSession[]): string[] {
  const listed: string[] = [];
  sessions.forEach((session, index) =>
    listed.push(session.id, statusName(session.data) ?? `Character ${index + 1}`),
  );
  return listed;
}

function namesById(idsAndNames: readonly string[]): ReadonlyMap<string, string> {
  const names = new Map<string, string>();
  for (let at = 0; at < idsAndNames.length; at += 2) names.set(idsAndNames[at], idsAndNames[at + 1]);
  return names;
}

/**
 * The name of each character window, by window id. The map is replaced when the windows or any character's
 * name change; other changes of the sessions' data leave it as it is.
 */
export function useSessionNames(sessions: readonly NamedSession[]): ReadonlyMap<string, string> {
  const listed = useSessionsValue(sessions, idsAndNames, sameItems);
  return useMemo(() => namesById(listed), [listed]);
}
