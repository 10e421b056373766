import type { PlayerSession } from '../game/session';
import type { Transport } from '../game/terminal';
import type { JsonValue } from '../json';
import type { ClientRecord } from './record';

/** Something a test makes the game send to one client. */
export type Injection =
  /** Game text as it is (add "\n" to end a line). */
  | { text: string }
  /** One line of game text. */
  | { line: string }
  | { prompt: string; password?: boolean }
  | { gmcp: string; data?: JsonValue }
  /** Raw bytes on the telnet stream, unescaped. */
  | { bytes: Uint8Array }
  /** A raw engine frame: an object is sent as JSON, a string exactly as it is. */
  | { frame: JsonValue };

/** The transport's unprotected side, used to misbehave on purpose. */
export interface RawChannel {
  /** Sends what the game queued, then exactly this piece; resolves once it is handed to the system. */
  write(piece: Uint8Array | string): Promise<void>;
  pauseReading(): void;
  resumeReading(): void;
  /** Ends the connection at once, without a goodbye; with `reset` as a TCP reset. */
  drop(reset: boolean): void;
}

/** One connected client, as the control interface sees it. */
export interface SimClient {
  readonly id: string;
  readonly kind: Transport;
  readonly record: ClientRecord;
  readonly session: PlayerSession;
  readonly open: boolean;
  readonly raw: RawChannel;
  /**
   * Whether prompts are marked as prompts (telnet IAC GA or EOR). Many games mark none; a telnet client
   * can be told to play such a game, while an engine prompt is always a frame of its own.
   */
  markPrompts: boolean;
  inject(injection: Injection): void;
}

/** A client's summary in the list of clients. */
export interface ClientInfo {
  id: string;
  kind: Transport;
  open: boolean;
  phase: string;
  character: string | null;
}

export function clientInfo(client: SimClient): ClientInfo {
  return {
    id: client.id,
    kind: client.kind,
    open: client.open,
    phase: client.session.phase,
    character: client.session.character?.name ?? null,
  };
}
