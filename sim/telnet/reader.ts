import { BoundedBytes, Command, decodeLatin1, type NegotiationCommand } from './bytes';

/** What the reader finds in the client's byte stream, in stream order. */
export interface TelnetReaderEvents {
  /** One input line, decoded as Latin-1, without its line end and without control characters. */
  line(text: string): void;
  negotiation(command: NegotiationCommand, option: number): void;
  /** IAC SB option ... IAC SE, with doubled 255s undone. */
  subnegotiation(option: number, payload: Uint8Array): void;
  /** Any other IAC command (NOP, AYT, GA, ...). */
  command(command: number): void;
}

/** Longest input line kept; a longer line is cut, so a client cannot grow our memory. */
export const MAX_LINE_BYTES = 4096;
/** Longest subnegotiation kept; bytes beyond it are dropped and the cut message handled on SE. */
export const MAX_SUBNEGOTIATION_BYTES = 1 << 20;

const enum State {
  Data,
  Iac,
  Negotiate,
  Sb,
  SbIac,
}

/**
 * The server's half of the telnet byte stream: removes commands, collects subnegotiations and
 * cuts the rest into lines. Line ends are CR LF as the protocol says, but a bare LF, a bare CR and
 * CR NUL (what some terminals send) end a line too. State carries across chunks, so a command or a
 * CR LF split between two reads is handled as if it had come at once.
 */
export class TelnetReader {
  private state = State.Data;
  private negotiating: NegotiationCommand = Command.WILL;
  private readonly lineBytes = new BoundedBytes(MAX_LINE_BYTES);
  private readonly sb = new BoundedBytes(MAX_SUBNEGOTIATION_BYTES);
  private afterCr = false;

  constructor(private readonly events: TelnetReaderEvents) {}

  feed(chunk: Uint8Array): void {
    for (const byte of chunk) this.byte(byte);
  }

  private byte(byte: number): void {
    switch (this.state) {
      case State.Data:
        if (byte === Command.IAC) this.state = State.Iac;
        else this.dataByte(byte);
        return;
      case State.Iac:
        this.state = State.Data;
        if (byte === Command.IAC) this.dataByte(byte);
        else if (
          byte === Command.WILL ||
          byte === Command.WONT ||
          byte === Command.DO ||
          byte === Command.DONT
        ) {
          this.negotiating = byte;
          this.state = State.Negotiate;
        } else if (byte === Command.SB) {
          this.sb.clear();
          this.state = State.Sb;
        } else this.events.command(byte);
        return;
      case State.Negotiate:
        this.state = State.Data;
        this.events.negotiation(this.negotiating, byte);
        return;
      case State.Sb:
        if (byte === Command.IAC) this.state = State.SbIac;
        else this.sb.push(byte);
        return;
      case State.SbIac:
        if (byte === Command.IAC) {
          this.sb.push(byte);
          this.state = State.Sb;
        } else {
          this.state = State.Data;
          // Anything but SE after IAC inside a subnegotiation is a broken message: drop it.
          const body = this.sb.view();
          if (byte === Command.SE && body.length > 0) {
            this.events.subnegotiation(body[0] ?? 0, body.slice(1));
          }
          this.sb.clear();
        }
        return;
    }
  }

  private dataByte(byte: number): void {
    const afterCr = this.afterCr;
    this.afterCr = false;
    if (byte === 13) {
      this.endLine();
      this.afterCr = true;
      return;
    }
    if (byte === 10 || byte === 0) {
      if (!afterCr && byte === 10) this.endLine();
      return;
    }
    if (byte < 32 && byte !== 9) return;
    if (byte === 127) return;
    this.lineBytes.push(byte);
  }

  private endLine(): void {
    const text = decodeLatin1(this.lineBytes.view());
    this.lineBytes.clear();
    this.events.line(text);
  }
}
