/**
 * The character sessions as the map views see them (a main window's `GameSession` or a pop-out's mirror):
 * where each character is, the marks drawn for them, and a re-render whenever something the maps show
 * changes: id, state, room number, level, class, monk companion, last death room, door states or scan.
 */
import { useSessionsValue } from '../../character/viewHooks';
import { useSubscription } from '../../components/useStore';
import { statusName, type SessionData } from '../../session/sessionData';
import { librarySourceKey, subscribeLibrarySource } from '../librarySource';
import type { WalkingSession } from '../routeWalker';
import type { WorldWatchedSession } from '../worldLoad';
import type { CharacterMark } from './zoneMapGeometry';

export interface MapSession extends WalkingSession, WorldWatchedSession {
  readonly id: string;
  readonly data: SessionData;
  /** Sends a command as the client's own. */
  send(text: string): void;
}

/** Characters of this level and above are immortals. */
export const IMMORTAL_LEVEL = 31;

/** The character's room number, or null. */
export function roomOf(data: Pick<SessionData, 'room'>): number | null {
  const num = data.room?.num;
  return typeof num === 'number' && Number.isInteger(num) ? num : null;
}

export function levelOf(data: Pick<SessionData, 'status'>): number {
  const level = data.status?.level;
  return typeof level === 'number' && Number.isFinite(level) ? level : 0;
}

/** One mark per session with a current room and a logged-in status, labelled with the character's name. */
export function characterMarks(sessions: readonly MapSession[]): CharacterMark[] {
  return sessions.flatMap((session) => {
    const room = roomOf(session.data);
    const name = statusName(session.data);
    return room !== null && name !== undefined ? [{ room, label: name }] : [];
  });
}

/** What the maps show of one session, put after `facts`. */
function addShownFacts(facts: unknown[], session: MapSession): unknown[] {
  const { data } = session;
  const status = data.status;
  const monk = status?.monk;
  facts.push(
    session.id,
    data.state,
    roomOf(data),
    status?.level,
    status?.class,
    typeof monk === 'object' && monk !== null && Boolean((monk as Record<string, unknown>).companion),
    statusName(data),
    data.lastDeathRoom,
    data.room?.doors,
    data.scout?.receivedAt,
    data.scout?.origin,
  );
  return facts;
}

const everyShownFact = (sessions: readonly MapSession[]) => sessions.reduce<unknown[]>(addShownFacts, []);

/** A repeated room report brings new door records; records of the same content are the same fact. */
const sameFact = (shown: unknown, read: unknown) =>
  Object.is(shown, read) ||
  (typeof shown === 'object' &&
    shown !== null &&
    typeof read === 'object' &&
    read !== null &&
    JSON.stringify(shown) === JSON.stringify(read));

const sameFacts = (shown: readonly unknown[], read: readonly unknown[]) =>
  shown.length === read.length && shown.every((fact, at) => sameFact(fact, read[at]));

/** Re-renders the caller when anything the maps show of the sessions changes. */
export function useMapSessions(sessions: readonly MapSession[]): void {
  useSessionsValue(sessions, everyShownFact, sameFacts);
}

const readsBuilderLibrary = () => librarySourceKey().startsWith('builder:');

/** True while the window reads the Library of a connected builder. */
export function useBuilderSource(): boolean {
  return useSubscription(subscribeLibrarySource, readsBuilderLibrary);
}
