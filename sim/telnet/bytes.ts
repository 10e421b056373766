import type { JsonValue } from '../json';

/** Telnet command bytes (RFC 854, RFC 885 for EOR). */
export const Command = {
  SE: 240,
  NOP: 241,
  GA: 249,
  SB: 250,
  WILL: 251,
  WONT: 252,
  DO: 253,
  DONT: 254,
  IAC: 255,
  /** End of record, the prompt mark once the client agreed to the EOR option. */
  EOR: 239,
} as const;

/** Telnet options this game speaks. */
export const Option = {
  ECHO: 1,
  TTYPE: 24,
  EOR: 25,
  NAWS: 31,
  GMCP: 201,
} as const;

/** Subcommands of TTYPE (RFC 1091). */
export const TerminalType = { IS: 0, SEND: 1 } as const;

export type NegotiationCommand =
  typeof Command.WILL | typeof Command.WONT | typeof Command.DO | typeof Command.DONT;

const utf8 = new TextEncoder();

/** Doubles every 255 so that data can never be taken for a command. */
export function escapeIac(bytes: Uint8Array): Uint8Array {
  let count = 0;
  for (const byte of bytes) if (byte === Command.IAC) count++;
  if (count === 0) return bytes;
  const out = new Uint8Array(bytes.length + count);
  let at = 0;
  for (const byte of bytes) {
    out[at++] = byte;
    if (byte === Command.IAC) out[at++] = Command.IAC;
  }
  return out;
}

export function negotiation(command: NegotiationCommand, option: number): Uint8Array {
  return Uint8Array.of(Command.IAC, command, option);
}

/** IAC SB option payload IAC SE, with the payload's 255s doubled. */
export function subnegotiation(option: number, payload: Uint8Array): Uint8Array {
  const body = escapeIac(payload);
  const out = new Uint8Array(body.length + 5);
  out.set([Command.IAC, Command.SB, option]);
  out.set(body, 3);
  out.set([Command.IAC, Command.SE], body.length + 3);
  return out;
}

/** The GMCP text "Package json" (or the package alone), UTF-8 encoded as the game sends it. */
export function gmcpPayloadText(pkg: string, data?: JsonValue): string {
  return data === undefined ? pkg : `${pkg} ${JSON.stringify(data)}`;
}

export function gmcpMessage(pkg: string, data?: JsonValue): Uint8Array {
  return subnegotiation(Option.GMCP, utf8.encode(gmcpPayloadText(pkg, data)));
}

/** Game text as it goes on the wire: UTF-8, every line ending in CR LF, 255s doubled. */
export function encodeGameText(text: string): Uint8Array {
  return escapeIac(utf8.encode(text.replace(/\r?\n/g, '\r\n')));
}

/** Client input is Latin-1: one character per byte. */
export function decodeLatin1(bytes: Uint8Array): string {
  let text = '';
  for (let i = 0; i < bytes.length; i += 8192) {
    text += String.fromCharCode(...bytes.subarray(i, i + 8192));
  }
  return text;
}

export function concatBytes(parts: readonly Uint8Array[]): Uint8Array {
  let length = 0;
  for (const part of parts) length += part.length;
  const out = new Uint8Array(length);
  let at = 0;
  for (const part of parts) {
    out.set(part, at);
    at += part.length;
  }
  return out;
}

/** A growable byte buffer with a hard limit: bytes past the limit are refused. */
export class BoundedBytes {
  private bytes = new Uint8Array(64);
  private used = 0;

  constructor(private readonly limit: number) {}

  get length(): number {
    return this.used;
  }

  /** Appends one byte; false when the buffer is full and the byte was dropped. */
  push(byte: number): boolean {
    if (this.used >= this.limit) return false;
    if (this.used === this.bytes.length) {
      const grown = new Uint8Array(Math.min(this.limit, this.bytes.length * 2));
      grown.set(this.bytes);
      this.bytes = grown;
    }
    this.bytes[this.used++] = byte;
    return true;
  }

  /** The bytes so far (a view that the next push may overwrite). */
  view(): Uint8Array {
    return this.bytes.subarray(0, this.used);
  }

  clear(): void {
    this.used = 0;
  }
}
