/**
 * What builder requests need of a character's session, and the marks kept per session: `needsReconnect`
 * after an unanswered telnet request, and the turn that uncorrelated telnet requests take one at a time.
 */
import type { JsonValue } from '../gmcpMessage';
import type { SessionData } from '../sessionData';

export interface BuilderSession {
  readonly id: string;
  readonly target: string;
  readonly data: SessionData;
  /** True on the engine interface once its hello was accepted. */
  readonly directApi: boolean;
  /** The engine's address, which outlives a reconnect; none over telnet. */
  readonly gameApiUrl?: string | null;
  onGmcp(listener: (pkg: string, data: unknown) => void): () => void;
  onData(listener: () => void): () => void;
  gmcp(pkg: string, data?: JsonValue): void;
  /** Absent where the session cannot ask the engine (a pop-out's mirror). */
  request?(method: string, params?: Readonly<Record<string, unknown>>): Promise<unknown>;
}

const marked = new WeakMap<BuilderSession, () => void>();

/** True while no builder request may start on the session. */
export function needsReconnect(session: BuilderSession): boolean {
  return marked.has(session);
}

/** Marks the session until its connection is no longer "connected". */
export function markNeedsReconnect(session: BuilderSession): void {
  if (marked.has(session) || session.data.state !== 'connected') return;
  const off = session.onData(() => {
    if (session.data.state !== 'connected') clearNeedsReconnect(session);
  });
  marked.set(session, off);
}

export function clearNeedsReconnect(session: BuilderSession): void {
  const off = marked.get(session);
  marked.delete(session);
  off?.();
}

/** Sessions known to echo request ids: the engine interface always does, a telnet game once seen to. */
const echoing = new WeakSet<BuilderSession>();

export function learnEchoesIds(session: BuilderSession): void {
  echoing.add(session);
}

/**
 * Whether an id-less answer on this session could belong to any waiting request: a telnet game that has
 * not yet been seen to echo request ids.
 */
export function isUncorrelated(session: BuilderSession): boolean {
  return session.target === 'telnet' && !echoing.has(session);
}

const turns = new WeakMap<BuilderSession, Promise<void>>();

/**
 * Waits until the session's earlier uncorrelated requests are done and gives the function that ends this
 * one's turn, so that an answer without an id can only belong to the one request waiting.
 */
export function takeTurn(session: BuilderSession): Promise<() => void> {
  const previous = turns.get(session) ?? Promise.resolve();
  let release: () => void = () => undefined;
  const mine = new Promise<void>((resolve) => (release = resolve));
  turns.set(
    session,
    previous.then(() => mine),
  );
  return previous.then(() => release);
}
