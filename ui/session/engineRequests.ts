/**
 * Requests to the engine that wait for their response: ids "r1", "r2", … for the life of the session
 * object (never reset by a reconnect), answers matched by id, not by order, and an 8-second limit.
 */

/** How long a request waits for its answer. */
const REQUEST_TIMEOUT_MS = 8000;

export const CONNECTION_CLOSED = 'The connection closed.';

/** The sentence for a request that got no answer in time. */
const noAnswer = (method: string) => `The engine did not answer ${method}.`;

interface PendingRequest {
  readonly method: string;
  /** The caller's own number, carried into the events of the answer as `request_id`. */
  readonly correlationId?: number;
  readonly resolve: (data: unknown) => void;
  readonly reject: (error: Error) => void;
}

interface Entry extends PendingRequest {
  readonly timer: ReturnType<typeof setTimeout>;
}

/** The requests of one session that still wait for an answer. */
export class EngineRequests {
  private readonly pending = new Map<string, Entry>();
  private nextNumber = 1;

  /**
   * Takes the next id, records the request with its time-out and hands the id to `send`. Resolves with
   * the answer's data; rejects with the sentence to show.
   */
  start(method: string, correlationId: number | undefined, send: (id: string) => void): Promise<unknown> {
    const id = `r${this.nextNumber++}`;
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.pending.delete(id);
        reject(new Error(noAnswer(method)));
      }, REQUEST_TIMEOUT_MS);
      this.pending.set(id, {
        method,
        ...(correlationId !== undefined && { correlationId }),
        resolve,
        reject,
        timer,
      });
      send(id);
    });
  }

  /** Forgets the request `id` and stops its timer; undefined for an id no longer waiting. */
  take(id: string): PendingRequest | undefined {
    const entry = this.pending.get(id);
    if (entry === undefined) return undefined;
    this.pending.delete(id);
    clearTimeout(entry.timer);
    return entry;
  }

  /** Fails every waiting request with `message` and forgets them all. */
  rejectAll(message: string): void {
    const entries = [...this.pending.values()];
    this.pending.clear();
    for (const entry of entries) {
      clearTimeout(entry.timer);
      entry.reject(new Error(message));
    }
  }
}
