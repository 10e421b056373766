import type { Transport } from '../game/terminal';
import type { JsonValue } from '../json';
import { concatBytes } from '../telnet/bytes';

export type NegotiationName = 'WILL' | 'WONT' | 'DO' | 'DONT';

export interface RecordedGmcp {
  package: string;
  /** Absent when the message had no payload or its payload was not JSON (then `malformed`). */
  data?: JsonValue;
  malformed?: boolean;
}

export interface RecordedFrame {
  /** The frame as received. */
  text: string;
  /** The parsed frame; absent when it was not JSON. */
  value?: JsonValue;
}

/** Everything one client sent, as a test reads it back. */
export interface ClientRecording {
  id: string;
  kind: Transport;
  /** Every byte received (telnet), up to `MAX_RECORDED_BYTES`. */
  bytes: Uint8Array;
  /** How many bytes arrived in all, recorded or not. */
  byteCount: number;
  bytesTruncated: boolean;
  /** Input lines: telnet lines, or the `line` of engine "input" frames. */
  lines: string[];
  gmcp: RecordedGmcp[];
  frames: RecordedFrame[];
  negotiations: { command: NegotiationName; option: number }[];
  terminalType?: string;
  windowSize?: { width: number; height: number };
}

/** Recorded bytes are capped so that a flooding client cannot exhaust the simulator's memory. */
export const MAX_RECORDED_BYTES = 16 << 20;
const MAX_RECORDED_ENTRIES = 100_000;

export class ClientRecord {
  private readonly chunks: Uint8Array[] = [];
  private byteCount = 0;
  private received = 0;
  private truncated = false;
  private readonly lines: string[] = [];
  private readonly gmcp: RecordedGmcp[] = [];
  private readonly frames: RecordedFrame[] = [];
  private readonly negotiations: { command: NegotiationName; option: number }[] = [];
  private terminalType: string | undefined;
  private windowSize: { width: number; height: number } | undefined;

  constructor(
    readonly id: string,
    readonly kind: Transport,
    private readonly changed: () => void,
  ) {}

  /** Bytes received so far, recorded or not (cheaper than a snapshot). */
  get receivedBytes(): number {
    return this.received;
  }

  bytes(chunk: Uint8Array): void {
    this.received += chunk.length;
    const room = MAX_RECORDED_BYTES - this.byteCount;
    if (chunk.length > room) this.truncated = true;
    if (room > 0) {
      const kept = chunk.slice(0, room);
      this.chunks.push(kept);
      this.byteCount += kept.length;
    }
    this.changed();
  }

  private push<T>(list: T[], entry: T): void {
    if (list.length < MAX_RECORDED_ENTRIES) list.push(entry);
    this.changed();
  }

  line(text: string): void {
    this.push(this.lines, text);
  }

  gmcpMessage(entry: RecordedGmcp): void {
    this.push(this.gmcp, entry);
  }

  frame(entry: RecordedFrame): void {
    this.push(this.frames, entry);
  }

  negotiation(command: NegotiationName, option: number): void {
    this.push(this.negotiations, { command, option });
  }

  setTerminalType(name: string): void {
    this.terminalType = name;
    this.changed();
  }

  setWindowSize(width: number, height: number): void {
    this.windowSize = { width, height };
    this.changed();
  }

  snapshot(): ClientRecording {
    const recording: ClientRecording = {
      id: this.id,
      kind: this.kind,
      bytes: concatBytes(this.chunks),
      byteCount: this.received,
      bytesTruncated: this.truncated,
      lines: [...this.lines],
      gmcp: [...this.gmcp],
      frames: [...this.frames],
      negotiations: [...this.negotiations],
    };
    if (this.terminalType !== undefined) recording.terminalType = this.terminalType;
    if (this.windowSize) recording.windowSize = { ...this.windowSize };
    return recording;
  }
}
