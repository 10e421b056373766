/**
 * The byte pipe under one game session, as the session and each kind of pipe see it.
 */

/** "telnet": a local game through the host; "direct": the live game; "development": the development server. */
export type SessionTarget = 'telnet' | 'direct' | 'development';

/** What a transport reports, in the order open, data…, close; `close` comes at most once, also without open. */
export interface TransportHandlers {
  /** The pipe is up. */
  open(): void;
  /**
   * One received chunk, with when it reached the page (milliseconds since the epoch). A chunk can wait for
   * its turn behind others, so the time it is handled says little of when the game sent it.
   */
  data(bytes: Uint8Array, receivedAt: number): void;
  /** The pipe is gone; the reason is a sentence, possibly empty. */
  close(reason: string): void;
}

export interface Transport {
  /** Writes a chunk of bytes. */
  send(bytes: Uint8Array): void;
  /** Writes one text frame; only the engine interface's WebSocket has it. */
  readonly sendText?: (text: string) => void;
  /** Asks for the pipe to be closed; the end arrives through the handlers' `close`. */
  close(): void;
}

/** A transport that never opened: it reports `reason` right after the current task and ignores calls. */
export function refusedTransport(handlers: TransportHandlers, reason: string): Transport {
  setTimeout(() => handlers.close(reason), 0);
  return { send: () => undefined, close: () => undefined };
}
