/**
 * The bridge between the deployment console and the main window. The console holds no game connection: it
 * asks the main window, over a channel of its own, to relay "Operations.Access" and "Operations.Authorize"
 * through a connected implementor's session, and to list the sessions that could.
 */
import { errorText } from '../model/saveSteps';
import type { BuilderSession } from '../../session/builder/builderSession';
import { isJsonRecord } from '../../common/jsonShape';
import { statusName } from '../../session/sessionData';
import { checkDeploymentUrl, platformTimers, type Timers } from './deploymentService';

export const UNKNOWN_BRIDGE_METHOD = 'Unknown deployment bridge method.';
export const CONNECT_APPROVED_IMP = 'Connect an approved IMP in the main client first.';
export const GAME_HOST_UNAVAILABLE = 'The connected game host is unavailable.';
export const MAIN_CLIENT_SILENT =
  'The main client did not answer. Reconnect your IMP to authorize another action; existing job logs remain available.';
export const DEPLOYMENT_WINDOW_CLOSED = 'Deployment window closed.';

/** How long the console waits for the main window. */
export const BRIDGE_TIMEOUT_MS = 10_000;
const IMPLEMENTOR_LEVEL = 40;

/** The operations channel's name: the window channel's followed by ":operations". */
export const operationsChannelName = (windowChannelName: string): string => `${windowChannelName}:operations`;

/** A broadcast channel as the bridge uses it; the windows hand in theirs, tests a pair of their own. */
export interface OperationsChannel {
  post(message: unknown): void;
  /** Calls the listener with each message received; returns the function that stops it. */
  listen(listener: (message: unknown) => void): () => void;
  close(): void;
}

export type BridgeMethod = 'list' | 'Operations.Access' | 'Operations.Authorize';

export interface OpsRequest {
  readonly type: 'ops-request';
  readonly id: string;
  readonly method: string;
  readonly sessionId: string;
  readonly params?: Readonly<Record<string, unknown>>;
}

export interface OpsResponse {
  readonly type: 'ops-response';
  readonly id: string;
  readonly value?: unknown;
  readonly error?: string;
}

/** An implementor session the console may act through. */
export interface OperatorEntry {
  readonly id: string;
  /** The character name, else the session id. */
  readonly name: string;
  readonly connected: boolean;
}

/** "Operations.Access": at least the service URL and a read token, plus the relaying engine's URL. */
export interface OperationsAccess {
  readonly serviceUrl: string;
  readonly token: string;
  readonly gameApiUrl: string;
}

/** "Operations.Authorize": a token for exactly one intent, plus the relaying engine's URL. */
export interface OperationsGrant {
  readonly token: string;
  readonly gameApiUrl: string;
}

/** What the main window's sessions offer the bridge. */
export type OperationsSession = Pick<BuilderSession, 'id' | 'data' | 'directApi' | 'request'> & {
  readonly gameApiUrl: string | null;
};

const isImplementorSession = (session: OperationsSession): boolean =>
  session.directApi && session.data.status?.level === IMPLEMENTOR_LEVEL;

/** The engine interface sessions of level-40 characters, as the console lists them. */
export function operatorEntries(sessions: readonly OperationsSession[]): OperatorEntry[] {
  return sessions.filter(isImplementorSession).map((session) => ({
    id: session.id,
    name: statusName(session.data) ?? session.id,
    connected: session.data.state === 'connected',
  }));
}

/** The value of an "Operations.Access" or "Operations.Authorize" request relayed through `session`. */
async function relay(
  session: OperationsSession | undefined,
  method: string,
  params: unknown,
): Promise<unknown> {
  if (method !== 'Operations.Access' && method !== 'Operations.Authorize')
    throw new Error(UNKNOWN_BRIDGE_METHOD);
  const request = session?.request;
  if (!session || !session.directApi || !request || session.data.state !== 'connected')
    throw new Error(CONNECT_APPROVED_IMP);
  const answer = await request.call(session, method, isJsonRecord(params) ? params : {});
  const gameApiUrl = session.gameApiUrl;
  if (!gameApiUrl) throw new Error(GAME_HOST_UNAVAILABLE);
  const data = isJsonRecord(answer) ? answer : {};
  if (method === 'Operations.Access') checkDeploymentUrl(data.serviceUrl, gameApiUrl);
  return { ...data, gameApiUrl };
}

const isOpsRequest = (message: unknown): message is OpsRequest =>
  isJsonRecord(message) && message.type === 'ops-request' && typeof message.id === 'string';

/**
 * Answers the console's requests on `channel` with the main window's current sessions; returns the function
 * that closes the channel.
 */
export function serveOperationsBridge(
  getSessions: () => readonly OperationsSession[],
  channel: OperationsChannel,
): () => void {
  const answer = async (message: OpsRequest): Promise<OpsResponse> => {
    try {
      const sessions = getSessions();
      if (message.method === 'list')
        return { type: 'ops-response', id: message.id, value: operatorEntries(sessions) };
      const session = sessions.find((each) => each.id === message.sessionId);
      const value = await relay(session, message.method, message.params);
      return { type: 'ops-response', id: message.id, value };
    } catch (error) {
      return { type: 'ops-response', id: message.id, error: errorText(error) };
    }
  };
  const stop = channel.listen((message) => {
    if (!isOpsRequest(message)) return;
    void answer(message).then((response) => {
      try {
        channel.post(response);
      } catch {
        // A closed channel: the console waits out its time limit.
      }
    });
  });
  return () => {
    stop();
    channel.close();
  };
}

interface Pending {
  readonly resolve: (value: unknown) => void;
  readonly reject: (error: Error) => void;
  readonly timer: unknown;
}

/** The console's end of the bridge: one promise per request, failed after 10 s without an answer. */
export class OperationsBridgeClient {
  private readonly pending = new Map<string, Pending>();
  private readonly stop: () => void;
  private closed = false;

  constructor(
    private readonly channel: OperationsChannel,
    private readonly clock: Timers = platformTimers,
    private readonly newId: () => string = () => crypto.randomUUID(),
  ) {
    this.stop = channel.listen((message) => this.received(message));
  }

  /** Sends `method` to the main window; gives the value it answers with, or fails with its error. */
  request(
    method: BridgeMethod,
    sessionId = '',
    params?: Readonly<Record<string, unknown>>,
  ): Promise<unknown> {
    if (this.closed) return Promise.reject(new Error(DEPLOYMENT_WINDOW_CLOSED));
    const id = this.newId();
    return new Promise((resolve, reject) => {
      const timer = this.clock.setTimeout(() => {
        this.pending.delete(id);
        reject(new Error(MAIN_CLIENT_SILENT));
      }, BRIDGE_TIMEOUT_MS);
      this.pending.set(id, { resolve, reject, timer });
      const message: OpsRequest = {
        type: 'ops-request',
        id,
        method,
        sessionId,
        ...(params ? { params } : {}),
      };
      try {
        this.channel.post(message);
      } catch {
        // A closed channel: nothing will answer, and the time limit says so.
      }
    });
  }

  close(): void {
    if (this.closed) return;
    this.closed = true;
    this.stop();
    this.channel.close();
    const waiting = [...this.pending.values()];
    this.pending.clear();
    for (const each of waiting) {
      this.clock.clearTimeout(each.timer);
      each.reject(new Error(DEPLOYMENT_WINDOW_CLOSED));
    }
  }

  private received(message: unknown): void {
    if (!isJsonRecord(message) || message.type !== 'ops-response' || typeof message.id !== 'string') return;
    const waiting = this.pending.get(message.id);
    if (!waiting) return;
    this.pending.delete(message.id);
    this.clock.clearTimeout(waiting.timer);
    if (typeof message.error === 'string') waiting.reject(new Error(message.error));
    else waiting.resolve(message.value);
  }
}
