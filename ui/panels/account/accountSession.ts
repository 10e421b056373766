/** What the account window needs of a character window's session. */
import type { AccountSession } from '../../session/accountRequest';
import type { AccountGmcp } from './accountLoading';

export interface AccountWindowSession extends AccountSession, AccountGmcp {
  /** The character window's id. */
  readonly id: string;
  readonly gameApiUrl: string | null;
  send(text: string): void;
  onData(listener: () => void): () => void;
  /** New game lines, which may make an open item card stale. */
  onLines(listener: (batch: readonly unknown[]) => void): () => void;
}

/** The logged-in character's name, or "this character". */
export function characterLabel(session: AccountWindowSession): string {
  const name = session.data.status?.name;
  return typeof name === 'string' && name !== '' ? name : 'this character';
}
