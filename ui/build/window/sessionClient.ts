/**
 * The Build window's road to the game: it follows the chosen builder session and keeps one
 * `BuilderClient` per connection and character. Any change of the session's state, connection epoch,
 * character name, level or engine features disposes of the client (failing what it still had running) and
 * makes a new one once the session can build again.
 */
import { BuilderClient } from '../../session/builder/builderClient';
import type { BuilderSession } from '../../session/builder/builderSession';
import type { SessionData } from '../../session/sessionData';

/** What a client is bound to, as one text; null while the session cannot build (not connected, no status). */
export function clientKey(data: SessionData): string | null {
  const { state, status, epoch, engineFeatures } = data;
  if (state !== 'connected' || status === null) return null;
  return JSON.stringify([
    state,
    epoch ?? 0,
    status.name ?? null,
    status.level ?? null,
    engineFeatures ?? null,
  ]);
}

export class SessionClient {
  private sessions: readonly BuilderSession[] = [];
  private watched: { readonly session: BuilderSession; readonly off: () => void } | null = null;
  /** The binding of the current client; undefined until the watched session is first looked at. */
  private boundTo: string | null | undefined = undefined;
  private current: BuilderClient | null = null;
  private started = false;

  /** `onClient` hears of every new client, or of none while the session cannot build. */
  constructor(
    private chosenId: string | undefined,
    private readonly onClient: (client: BuilderClient | null) => void,
  ) {}

  /** The chosen session: the one chosen while it is offered, else the first. */
  get session(): BuilderSession | undefined {
    return this.sessions.find((each) => each.id === this.chosenId) ?? this.sessions[0];
  }

  /** The builder sessions the application offers now. */
  setSessions(sessions: readonly BuilderSession[]): void {
    this.sessions = sessions;
    if (this.started) this.watch();
  }

  choose(id: string): void {
    this.chosenId = id;
    if (this.started) this.watch();
  }

  /** Starts following the chosen session; gives the function that stops it and disposes of the client. */
  start(): () => void {
    this.started = true;
    this.watch();
    return () => {
      this.started = false;
      this.unwatch();
    };
  }

  private watch(): void {
    const session = this.session;
    if (this.watched?.session === session) return;
    this.unwatch();
    if (session) this.watched = { session, off: session.onData(() => this.sessionChanged()) };
    this.sessionChanged();
  }

  private unwatch(): void {
    this.watched?.off();
    this.watched = null;
    this.boundTo = undefined;
    this.current?.dispose();
  }

  private sessionChanged(): void {
    const session = this.watched?.session;
    const key = session ? clientKey(session.data) : null;
    if (key === this.boundTo) return;
    this.boundTo = key;
    this.current?.dispose();
    this.current = session && key !== null ? new BuilderClient(session) : null;
    this.onClient(this.current);
  }
}
