/**
 * The telnet side of one game connection: strips telnet commands from the received bytes, answers option
 * negotiation, unframes and frames GMCP, decodes the text and encodes command lines.
 *
 * The game speaks a byte-oriented dialect: text is UTF-8 with stray single bytes tolerated, prompts end in
 * GA or EOR, password entry is announced with the ECHO option, and out-of-band data travels as GMCP. The
 * client never offers an option on its own. It answers a negotiation request only when the request changes
 * the option's state, so that a game repeating a request (or answering our answers) cannot make the client
 * talk without end; subnegotiation requests are answered each time.
 */
import { latin1Bytes } from './byteStrings';
import { gmcpPayload, parseGmcpPayload, type JsonValue } from './gmcpMessage';
import { decodeUtf8 } from './utf8Stream';

/** Telnet command bytes. */
const enum TelnetCommand {
  IAC = 255,
  DONT = 254,
  DO = 253,
  WONT = 252,
  WILL = 251,
  SB = 250,
  GA = 249,
  SE = 240,
  EOR = 239,
}

/** Telnet options the codec knows. */
const enum TelnetOption {
  ECHO = 1,
  TTYPE = 24,
  EOR = 25,
  NAWS = 31,
  GMCP = 201,
}

const enum TerminalType {
  IS = 0,
  SEND = 1,
}

/** The longest subnegotiation kept, option byte included; a longer GMCP message is dropped. */
const MAX_SUBNEGOTIATION = 1 << 20;

const CR = 13;
const LF = 10;
const NUL = 0;

const enum State {
  Data,
  Iac,
  Will,
  Wont,
  Do,
  Dont,
  Sb,
  SbIac,
}

/** What the codec reports, in stream order. */
export interface TelnetEvents {
  /** Decoded game text in pieces of any length; a piece may end inside a line. */
  text(text: string): void;
  /** One GMCP message; `data` is absent when the message is only a package name. */
  gmcp(pkg: string, data?: JsonValue): void;
  /** The game marked the end of a prompt (GA or EOR). */
  prompt(): void;
  /** True when the game takes over echoing (a password is asked for), false when it gives it back. */
  echo(on: boolean): void;
  /** Bytes to write to the connection; everything one received chunk brings about comes in one call. */
  send(bytes: Uint8Array): void;
  /** A GMCP message longer than `MAX_SUBNEGOTIATION` arrived and was dropped. */
  gmcpTooLarge(): void;
}

/** Read when needed, so the owner may hand over a live record. */
interface TelnetOptions {
  readonly clientName: string;
  readonly clientVersion: string;
  /** Channel talk arrives only as "Comm.Channel" data, not as game text. */
  readonly channelsAsData: boolean;
  /** The window size reported by NAWS. */
  readonly width: number;
  readonly height: number;
}

/** The options the client lets the game perform, and the ones it performs when the game asks. */
const ACCEPTED_FROM_GAME: ReadonlySet<number> = new Set([
  TelnetOption.GMCP,
  TelnetOption.EOR,
  TelnetOption.ECHO,
]);
const OFFERED_TO_GAME: ReadonlySet<number> = new Set([TelnetOption.TTYPE, TelnetOption.NAWS]);

/** The client features announced in the hello sequence. */
const SUPPORTED_PACKAGES: JsonValue = [
  'Char 1',
  'Room 1',
  'Group 1',
  'Comm.Channel 1',
  'Combat 1',
  'Client.Media 1',
];

/** `head`, then `body` with every byte 255 doubled, then `tail`. */
function frame(head: readonly number[], body: Uint8Array, tail: readonly number[]): Uint8Array {
  let doubled = 0;
  for (const byte of body) if (byte === TelnetCommand.IAC) doubled += 1;
  const bytes = new Uint8Array(head.length + body.length + doubled + tail.length);
  bytes.set(head);
  let at = head.length;
  if (doubled === 0) {
    bytes.set(body, at);
    at += body.length;
  } else {
    for (const byte of body) {
      bytes[at++] = byte;
      if (byte === TelnetCommand.IAC) bytes[at++] = byte;
    }
  }
  bytes.set(tail, at);
  return bytes;
}

function twoBytes(value: number): [number, number] {
  const clamped = Math.max(0, Math.min(0xffff, Math.trunc(value)));
  return [clamped >> 8, clamped & 0xff];
}

/** A byte buffer that grows by doubling up to a fixed limit. */
class ByteBuffer {
  bytes: Uint8Array;
  length = 0;

  constructor(initial: number) {
    this.bytes = new Uint8Array(initial);
  }

  /** Appends `src[from, to)`; returns the number of bytes that did not fit under `limit`. */
  append(src: Uint8Array, from: number, to: number, limit = Infinity): number {
    const wanted = to - from;
    const room = Math.min(wanted, limit - this.length);
    if (room <= 0) return wanted;
    this.reserve(this.length + room);
    if (room < 16) {
      for (let i = 0; i < room; i += 1) this.bytes[this.length + i] = src[from + i];
    } else {
      this.bytes.set(src.subarray(from, from + room), this.length);
    }
    this.length += room;
    return wanted - room;
  }

  /** Appends one byte; returns 1 when it did not fit under `limit`, else 0. */
  push(byte: number, limit = Infinity): number {
    if (this.length >= limit) return 1;
    this.reserve(this.length + 1);
    this.bytes[this.length++] = byte;
    return 0;
  }

  private reserve(size: number): void {
    if (size <= this.bytes.length) return;
    let capacity = this.bytes.length * 2;
    while (capacity < size) capacity *= 2;
    const grown = new Uint8Array(capacity);
    grown.set(this.bytes.subarray(0, this.length));
    this.bytes = grown;
  }

  view(): Uint8Array {
    return this.bytes.subarray(0, this.length);
  }
}

/**
 * Where one side of an option stands: enabled, or refused once. An option never negotiated is off and
 * has been neither.
 */
type OptionState = 'on' | 'refused';

/** One connection's telnet codec; a new connection gets a new codec, so every flag starts cleared. */
export class TelnetCodec {
  private state = State.Data;
  /** The subnegotiation being collected, option byte first. */
  private readonly sb = new ByteBuffer(256);
  /** Bytes of the subnegotiation that did not fit under the limit. */
  private sbOverflow = 0;
  /** Data bytes not yet decoded into text. */
  private readonly pending = new ByteBuffer(4096);
  /** The options the game performs (its WILL and WONT), and the ones it asked us to perform (DO, DONT). */
  private readonly theirs = new Map<number, OptionState>();
  private readonly ours = new Map<number, OptionState>();
  /** Set by the first WILL GMCP of the connection; the hello sequence goes out once. */
  private helloSent = false;
  /**
   * While a chunk is being read, what the client writes waits here and leaves in one write when the
   * chunk is done, however many answers and commands it brought about.
   */
  private outbox: Uint8Array[] | undefined;

  constructor(
    private readonly events: TelnetEvents,
    private readonly options: TelnetOptions,
  ) {}

  /** Runs one received chunk through the state machine; an incomplete UTF-8 sequence at its end waits. */
  feed(chunk: Uint8Array): void {
    const outer = this.outbox === undefined;
    if (outer) this.outbox = [];
    try {
      this.read(chunk);
    } finally {
      if (outer) this.post();
    }
  }

  private read(chunk: Uint8Array): void {
    const end = chunk.length;
    let at = 0;
    while (at < end) {
      if (this.state === State.Data) {
        // Plain text is copied as a run up to the next IAC or NUL, the only data bytes with a meaning.
        let stop = at;
        while (stop < end && chunk[stop] !== TelnetCommand.IAC && chunk[stop] !== NUL) stop += 1;
        if (stop > at) this.pending.append(chunk, at, stop);
        if (stop < end && chunk[stop] === TelnetCommand.IAC) this.state = State.Iac;
        at = stop + 1;
      } else if (this.state === State.Sb) {
        // A subnegotiation body is copied as a run up to the next IAC.
        let stop = at;
        while (stop < end && chunk[stop] !== TelnetCommand.IAC) stop += 1;
        this.sbOverflow += this.sb.append(chunk, at, stop, MAX_SUBNEGOTIATION);
        if (stop < end) this.state = State.SbIac;
        at = stop + 1;
      } else {
        this.byte(chunk[at]);
        at += 1;
      }
    }
    this.flushText(false);
  }

  /** Sends one command line: Latin-1, every 255 doubled, ended by CR LF. */
  sendLine(text: string): void {
    this.write(frame([], latin1Bytes(text), [CR, LF]));
  }

  /** Sends one GMCP message, framed in IAC SB GMCP … IAC SE. */
  sendGmcp(pkg: string, data?: JsonValue): void {
    this.write(
      frame([TelnetCommand.IAC, TelnetCommand.SB, TelnetOption.GMCP], latin1Bytes(gmcpPayload(pkg, data)), [
        TelnetCommand.IAC,
        TelnetCommand.SE,
      ]),
    );
  }

  /** One byte in a state other than the two whose runs `feed` copies itself. */
  private byte(byte: number): void {
    switch (this.state) {
      case State.Iac:
        this.command(byte);
        return;
      case State.Will:
      case State.Wont:
      case State.Do:
      case State.Dont: {
        const request = this.state;
        this.state = State.Data;
        this.negotiate(request, byte);
        return;
      }
      case State.SbIac:
        if (byte === TelnetCommand.IAC) {
          this.sbOverflow += this.sb.push(byte, MAX_SUBNEGOTIATION);
          this.state = State.Sb;
        } else {
          // Anything but SE abandons the subnegotiation.
          this.state = State.Data;
          if (byte === TelnetCommand.SE) this.subnegotiation();
        }
        return;
    }
  }

  private command(byte: number): void {
    this.state = State.Data;
    switch (byte) {
      case TelnetCommand.IAC:
        this.pending.push(byte);
        return;
      case TelnetCommand.WILL:
        this.state = State.Will;
        return;
      case TelnetCommand.WONT:
        this.state = State.Wont;
        return;
      case TelnetCommand.DO:
        this.state = State.Do;
        return;
      case TelnetCommand.DONT:
        this.state = State.Dont;
        return;
      case TelnetCommand.SB:
        this.sb.length = 0;
        this.sbOverflow = 0;
        this.state = State.Sb;
        return;
      case TelnetCommand.EOR:
      case TelnetCommand.GA:
        this.flushText(true);
        this.events.prompt();
        return;
    }
  }

  private negotiate(request: State, option: number): void {
    switch (request) {
      case State.Will:
        if (!ACCEPTED_FROM_GAME.has(option)) {
          this.refuse(this.theirs, TelnetCommand.DONT, option);
        } else if (this.theirs.get(option) !== 'on') {
          this.theirs.set(option, 'on');
          this.reply(TelnetCommand.DO, option);
          this.enabled(option);
        }
        return;
      case State.Wont:
        if (this.theirs.get(option) === 'on') {
          this.theirs.delete(option);
          this.reply(TelnetCommand.DONT, option);
          if (option === TelnetOption.ECHO) this.echo(false);
        }
        return;
      case State.Do:
        if (!OFFERED_TO_GAME.has(option)) {
          this.refuse(this.ours, TelnetCommand.WONT, option);
        } else if (this.ours.get(option) !== 'on') {
          this.ours.set(option, 'on');
          this.reply(TelnetCommand.WILL, option);
          if (option === TelnetOption.NAWS) this.sendNaws();
        }
        return;
      case State.Dont:
        if (this.ours.get(option) === 'on') {
          this.ours.delete(option);
          this.reply(TelnetCommand.WONT, option);
        }
        return;
    }
  }

  /** The game now performs `option`. */
  private enabled(option: number): void {
    if (option === TelnetOption.GMCP && !this.helloSent) {
      this.helloSent = true;
      this.sendHello();
    } else if (option === TelnetOption.ECHO) {
      this.echo(true);
    }
  }

  /** Text before the change reaches the session first. */
  private echo(on: boolean): void {
    this.flushText(true);
    this.events.echo(on);
  }

  /** Refuses an option once; asking again for what was refused changes nothing and gets no answer. */
  private refuse(side: Map<number, OptionState>, answer: TelnetCommand, option: number): void {
    if (side.get(option) === 'refused') return;
    side.set(option, 'refused');
    this.reply(answer, option);
  }

  private reply(command: TelnetCommand, option: number): void {
    this.write(Uint8Array.of(TelnetCommand.IAC, command, option));
  }

  /** Writes now, or when the chunk being read is done. */
  private write(bytes: Uint8Array): void {
    if (this.outbox === undefined) this.events.send(bytes);
    else this.outbox.push(bytes);
  }

  /** Sends what the chunk brought about, in one write. */
  private post(): void {
    const pieces = this.outbox ?? [];
    this.outbox = undefined;
    if (pieces.length === 0) return;
    if (pieces.length === 1) {
      this.events.send(pieces[0]);
      return;
    }
    let size = 0;
    for (const piece of pieces) size += piece.length;
    const bytes = new Uint8Array(size);
    let at = 0;
    for (const piece of pieces) {
      bytes.set(piece, at);
      at += piece.length;
    }
    this.events.send(bytes);
  }

  private sendHello(): void {
    const { clientName, clientVersion, channelsAsData } = this.options;
    this.sendGmcp('Core.Hello', { client: clientName, version: clientVersion });
    this.sendGmcp('Core.Supports.Set', SUPPORTED_PACKAGES);
    if (channelsAsData) this.sendGmcp('Client.Options', { channel_text: false });
    this.sendGmcp('Client.Options', { line_tags: true, media: true });
  }

  private sendNaws(): void {
    const size = Uint8Array.of(...twoBytes(this.options.width), ...twoBytes(this.options.height));
    this.write(
      frame([TelnetCommand.IAC, TelnetCommand.SB, TelnetOption.NAWS], size, [
        TelnetCommand.IAC,
        TelnetCommand.SE,
      ]),
    );
  }

  private subnegotiation(): void {
    const sb = this.sb.view();
    const option = sb[0];
    if (option === TelnetOption.GMCP) {
      if (this.sbOverflow > 0) {
        this.flushText(true);
        this.events.gmcpTooLarge();
        return;
      }
      const message = parseGmcpPayload(decodeUtf8(sb.subarray(1)).text);
      if (message === undefined) return;
      // Text received before the message reaches the session first.
      this.flushText(true);
      this.events.gmcp(message.package, message.data);
    } else if (option === TelnetOption.TTYPE && sb[1] === TerminalType.SEND) {
      this.write(
        frame(
          [TelnetCommand.IAC, TelnetCommand.SB, TelnetOption.TTYPE, TerminalType.IS],
          latin1Bytes(this.options.clientName.toUpperCase()),
          [TelnetCommand.IAC, TelnetCommand.SE],
        ),
      );
    }
  }

  /** Decodes the pending bytes; unless `final`, a sequence cut off at the end waits for more bytes. */
  private flushText(final: boolean): void {
    if (this.pending.length === 0) return;
    const { text, rest } = decodeUtf8(this.pending.view(), !final);
    const bytes = this.pending.bytes;
    bytes.copyWithin(0, this.pending.length - rest, this.pending.length);
    this.pending.length = rest;
    if (text !== '') this.events.text(text);
  }
}
