/**
 * Which game a session plays on, as the interface names it. Sessions are compared by their engine address
 * (`gameApiUrl`), which a local telnet session does not have.
 */
import endpoints from '../../app-context/endpoints.json';

/** What these functions need of a session or a pop-out's mirror of one. */
export interface TargetedSession {
  /** The engine address; none for a local telnet session. */
  readonly gameApiUrl?: string | null;
}

const localHosts: ReadonlySet<string> = new Set(['127.0.0.1', 'localhost']);

/** The label of the game at an engine address: "Live Game", "Dev/Test", "Local", or "Game" for any other. */
export function targetLabel(address: string | null | undefined): string {
  if (!address) return 'Local';
  let host: string;
  try {
    host = new URL(address).hostname;
  } catch {
    return 'Game';
  }
  if (host === endpoints.developmentGameHost) return 'Dev/Test';
  if (host === endpoints.liveGameHost) return 'Live Game';
  if (localHosts.has(host)) return 'Local';
  return 'Game';
}

/** True when both sessions play on the same game. */
export function sameTarget(a: TargetedSession, b: TargetedSession): boolean {
  return (a.gameApiUrl ?? null) === (b.gameApiUrl ?? null);
}

/** The sessions of the list that play on the reference's game; none without a reference. */
export function sessionsOnSameTarget<Session extends TargetedSession>(
  sessions: readonly Session[],
  reference: TargetedSession | null | undefined,
): Session[] {
  if (!reference) return [];
  return sessions.filter((session) => sameTarget(session, reference));
}
