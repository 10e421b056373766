/**
 * The one road for the game's builder requests ("Builder." packages). A client belongs to one view and one
 * session connection: its requests run one after another, each with an id from the window's counter and an
 * 8-second limit; answers are matched by the echoed id, or, from a telnet game that echoes none, taken by
 * the single request waiting on that session.
 */
import {
  clearNeedsReconnect,
  isUncorrelated,
  learnEchoesIds,
  markNeedsReconnect,
  needsReconnect,
  takeTurn,
  type BuilderSession,
} from './builderSession';
import type { JsonValue } from '../gmcpMessage';
import { isJsonRecord } from '../../common/jsonShape';

export const RECONNECT_BEFORE_BUILDING = 'Reconnect the character before building.';
export const NO_ANSWER_TRY_AGAIN = 'The game did not answer. Please try again; your draft is kept.';
export const NO_ANSWER_RECONNECT =
  'The game did not answer. Reconnect this character before building; your draft is kept.';
export const BUILDER_CONNECTION_CLOSED =
  'The connection closed. Your draft is kept; reconnect before building.';
export const BUILDER_FEATURE_UNSUPPORTED = 'The engine does not support this builder feature.';
export const GAME_DID_NOT_ANSWER = 'The game did not answer.';

/** How long one builder request waits for its answer. */
export const BUILDER_TIMEOUT_MS = 8000;

/** One answer package of a request. */
export interface BuilderPackage {
  readonly pkg: string;
  readonly data: Record<string, unknown>;
}

/** An engine request's reply: its data and the events it carries. */
export interface DirectReply {
  readonly data: Record<string, unknown>;
  readonly events: readonly BuilderPackage[];
}

/** Looks at every package of a request so far; undefined keeps waiting, a value resolves, a throw rejects. */
export type ReplyCollector<T> = (packages: readonly BuilderPackage[]) => T | undefined;

let builderRequestCounter = 1;

const hasRequestId = (data: unknown): data is Record<string, unknown> & { request_id: number } =>
  isJsonRecord(data) && typeof data.request_id === 'number';

function packageOf(pkg: string, data: unknown): BuilderPackage {
  if (hasRequestId(data) && isJsonRecord(data.payload)) return { pkg, data: data.payload };
  return { pkg, data: isJsonRecord(data) ? data : {} };
}

const text = (value: unknown): string => (value === undefined || value === null ? '' : String(value));

export class BuilderClient {
  private queue: Promise<unknown> = Promise.resolve();
  private waiting: ((p: BuilderPackage) => void) | null = null;
  private readonly off: () => void;
  private readonly offData: () => void;
  private cancel: (() => void) | null = null;
  private generation = 0;
  private disposed = false;
  private correlated = false;
  private activeRequestId = 0;

  constructor(readonly session: BuilderSession) {
    this.off = session.onGmcp((pkg, data) => this.received(pkg, data));
    this.offData = session.onData(() => {
      if (session.data.state === 'connected') return;
      clearNeedsReconnect(session);
      this.generation += 1;
      this.cancel?.();
    });
  }

  get isDisposed(): boolean {
    return this.disposed;
  }

  dispose(): void {
    if (this.disposed) return;
    this.disposed = true;
    this.generation += 1;
    if (this.waiting !== null && isUncorrelated(this.session) && !this.correlated)
      markNeedsReconnect(this.session);
    this.cancel?.();
    this.off();
    this.offData();
  }

  private received(pkg: string, data: unknown): void {
    if (!pkg.startsWith('Builder.')) return;
    const id = hasRequestId(data) ? data.request_id : undefined;
    if (id !== undefined) {
      this.correlated = true;
      learnEchoesIds(this.session);
    }
    const ours = id !== undefined ? id === this.activeRequestId : !this.correlated;
    if (ours && this.activeRequestId !== 0) this.waiting?.(packageOf(pkg, data));
  }

  /** Sends `pkg` with `params` and resolves with what `collector` makes of its answers. */
  ask<T>(pkg: string, params: Readonly<Record<string, JsonValue>>, collector: ReplyCollector<T>): Promise<T> {
    const generation = this.generation;
    const start = () => this.start(pkg, params, collector, generation);
    const chained = this.queue.then(start, start);
    this.queue = chained.catch(() => undefined);
    return chained;
  }

  private refusal(generation: number): Error | undefined {
    const session = this.session;
    const stale =
      this.disposed ||
      needsReconnect(session) ||
      this.generation !== generation ||
      session.data.state !== 'connected';
    return stale ? new Error(RECONNECT_BEFORE_BUILDING) : undefined;
  }

  private async start<T>(
    pkg: string,
    params: Readonly<Record<string, JsonValue>>,
    collector: ReplyCollector<T>,
    generation: number,
  ): Promise<T> {
    const refused = this.refusal(generation);
    if (refused) throw refused;
    const endTurn = isUncorrelated(this.session) ? await takeTurn(this.session) : undefined;
    try {
      const late = this.refusal(generation);
      if (late) throw late;
      return await this.send(pkg, params, collector);
    } finally {
      endTurn?.();
    }
  }

  private send<T>(
    pkg: string,
    params: Readonly<Record<string, JsonValue>>,
    collector: ReplyCollector<T>,
  ): Promise<T> {
    const requestId = builderRequestCounter++;
    this.activeRequestId = requestId;
    return new Promise<T>((resolve, reject) => {
      const packages: BuilderPackage[] = [];
      const finish = () => {
        clearTimeout(timer);
        this.waiting = null;
        this.cancel = null;
        this.activeRequestId = 0;
      };
      const timer = setTimeout(() => {
        const uncorrelated = isUncorrelated(this.session) && !this.correlated;
        if (uncorrelated) {
          markNeedsReconnect(this.session);
          this.generation += 1;
        }
        finish();
        reject(new Error(uncorrelated ? NO_ANSWER_RECONNECT : NO_ANSWER_TRY_AGAIN));
      }, BUILDER_TIMEOUT_MS);
      this.cancel = () => {
        finish();
        reject(new Error(BUILDER_CONNECTION_CLOSED));
      };
      this.waiting = (p) => {
        if (p.pkg === 'Builder.Error') {
          finish();
          const message = text(p.data.message);
          reject(new Error(message !== '' ? message : BUILDER_FEATURE_UNSUPPORTED));
          return;
        }
        packages.push(p);
        let result: T | undefined;
        try {
          result = collector(packages);
        } catch (error) {
          finish();
          reject(error instanceof Error ? error : new Error(String(error)));
          return;
        }
        if (result === undefined) return;
        finish();
        resolve(result);
      };
      this.session.gmcp(pkg, { ...params, request_id: requestId });
    });
  }

  /**
   * An engine request straight through the session's `request`, outside the queue: gives the reply's
   * events. `refusal` is the sentence for a session that cannot ask; `engineOnly` also refuses telnet.
   */
  async direct(
    method: string,
    params: Readonly<Record<string, unknown>>,
    refusal: string,
    engineOnly = false,
  ): Promise<DirectReply> {
    const request = this.session.request;
    if (request === undefined || (engineOnly && !this.session.directApi)) throw new Error(refusal);
    return directReply(await request.call(this.session, method, params));
  }
}

/** An engine reply as its data and the events it carries. */
export function directReply(reply: unknown): DirectReply {
  const data = isJsonRecord(reply) ? reply : {};
  const events = Array.isArray(data.events) ? (data.events as unknown[]) : [];
  return {
    data,
    events: events.flatMap((event) =>
      isJsonRecord(event) && typeof event.package === 'string'
        ? [{ pkg: event.package, data: isJsonRecord(event.data) ? event.data : {} }]
        : [],
    ),
  };
}

/** The first package named `pkg`, or undefined. */
export function findPackage(packages: readonly BuilderPackage[], pkg: string): BuilderPackage | undefined {
  return packages.find((p) => p.pkg === pkg);
}

/** A reply's message as text, or `fallback` when it has none. */
export function messageOf(data: Record<string, unknown> | undefined, fallback: string): string {
  const message = text(data?.message);
  return message !== '' ? message : fallback;
}
