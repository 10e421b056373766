/**
 * A scripted session for builder tests: it records every GMCP message and engine request, and the test
 * plays the game by answering them.
 */
import { Listeners } from '../common/listeners';
import type { JsonValue } from '../session/gmcpMessage';
import { idleSessionData, type SessionData } from '../session/sessionData';
import type { BuilderSession } from '../session/builder/builderSession';

export interface SentMessage {
  readonly pkg: string;
  readonly data: Record<string, unknown>;
}

export type EngineAnswer = (method: string, params: Readonly<Record<string, unknown>>) => Promise<unknown>;

export class ScriptedSession implements BuilderSession {
  readonly sent: SentMessage[] = [];
  readonly requests: SentMessage[] = [];
  data: SessionData;
  gameApiUrl: string | null = null;
  request?: (method: string, params?: Readonly<Record<string, unknown>>) => Promise<unknown>;
  private readonly gmcpListeners = new Listeners<[pkg: string, data: unknown]>();
  private readonly dataListeners = new Listeners<[]>();

  constructor(
    readonly id = 's1',
    readonly target: 'telnet' | 'direct' = 'telnet',
    answer?: EngineAnswer,
  ) {
    this.data = {
      ...idleSessionData,
      state: 'connected',
      epoch: 1,
      status: { name: 'Vorhal', level: 40, builder: true },
    };
    if (answer) {
      this.request = (method, params = {}) => {
        this.requests.push({ pkg: method, data: { ...params } });
        return answer(method, params);
      };
    }
  }

  get directApi(): boolean {
    return this.target !== 'telnet' && this.request !== undefined;
  }

  onGmcp(listener: (pkg: string, data: unknown) => void): () => void {
    return this.gmcpListeners.add(listener);
  }

  onData(listener: () => void): () => void {
    return this.dataListeners.add(listener);
  }

  gmcp(pkg: string, data?: JsonValue): void {
    this.sent.push({ pkg, data: (data ?? {}) as Record<string, unknown> });
  }

  /** The game sends a package. */
  receive(pkg: string, data: unknown): void {
    this.gmcpListeners.emit(pkg, data);
  }

  /** Answers the last message sent with `packages`, carrying its request id when `echo` holds. */
  answer(packages: readonly (readonly [string, Record<string, unknown>])[], echo = true): void {
    const last = this.sent.at(-1);
    const id = last?.data.request_id;
    for (const [pkg, data] of packages) this.receive(pkg, echo ? { request_id: id, ...data } : data);
  }

  update(patch: Partial<SessionData>): void {
    this.data = { ...this.data, ...patch };
    this.dataListeners.emit();
  }
}

/** Lets every pending promise callback run. */
export async function settle(): Promise<void> {
  for (let i = 0; i < 10; i++) await Promise.resolve();
}

/** A telnet game that answers each message at once with the packages `respond` gives for it. */
export function answeringSession(
  respond: (pkg: string, data: Record<string, unknown>) => (readonly [string, Record<string, unknown>])[],
): ScriptedSession {
  const session = new ScriptedSession();
  const send = session.gmcp.bind(session);
  session.gmcp = (pkg, data) => {
    send(pkg, data);
    queueMicrotask(() => session.answer(respond(pkg, (data ?? {}) as Record<string, unknown>)));
  };
  return session;
}
