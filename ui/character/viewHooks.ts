/**
 * Hooks the session's views share: a session's data, or what a view reads of one session or of many, each
 * drawn again when what the view reads of it changes.
 */
import { useCallback } from 'react';
import { sameItems, useSubscription, type Same } from '../components/useStore';
import { idleSessionData, type SessionData } from '../session/sessionData';

/** What a view needs to follow a session's data. */
export interface DataSource {
  readonly data: SessionData;
  onData(listener: () => void): () => void;
}

/** Stands in for a session that is not there: idle, and never changing. */
const noSession: DataSource = { data: idleSessionData, onData: () => () => undefined };

/** The session's current data; the component re-renders whenever the session replaces it. */
export function useSessionData(session: DataSource | undefined): SessionData {
  return useSessionValue(session, (data) => data);
}

/**
 * One value read from the session's data; the component re-renders only when that value changes, not on
 * every replacement of the data. `select` must return the same value for the same facts (a text, a number,
 * or a part of the data as it is).
 */
export function useSessionValue<Value>(
  session: DataSource | undefined,
  select: (data: SessionData) => Value,
): Value {
  const source = session ?? noSession;
  const subscribe = useCallback((onChange: () => void) => source.onData(onChange), [source]);
  return useSubscription(subscribe, () => select(source.data));
}

/**
 * A value read from the list of sessions, read again after every change of any session's data. The
 * component redraws only when the value is another one by `same` (`Object.is` unless given).
 */
export function useSessionsValue<Session extends Pick<DataSource, 'onData'>, Value>(
  sessions: readonly Session[],
  read: (sessions: readonly Session[]) => Value,
  same?: Same<Value>,
): Value {
  const subscribe = useCallback(
    (onChange: () => void) => {
      const stops = sessions.map((session) => session.onData(onChange));
      return () => stops.forEach((stop) => stop());
    },
    [sessions],
  );
  return useSubscription(subscribe, () => read(sessions), same);
}

/** The data of every session, as one list that is replaced only when one of them changed. */
export function useSessionsData(sessions: readonly DataSource[]): readonly SessionData[] {
  return useSessionsFacts(sessions, wholeData) as readonly SessionData[];
}

const wholeData = (data: SessionData): readonly SessionData[] => [data];

/**
 * Some facts of every session's data, as one list that is replaced only when one of them changed (each
 * compared as it is): the component redraws for those facts and not for the rest of the data.
 */
export function useSessionsFacts(
  sessions: readonly DataSource[],
  facts: (data: SessionData) => readonly unknown[],
): readonly unknown[] {
  return useSessionsValue(sessions, (all) => all.flatMap((session) => facts(session.data)), sameItems);
}
