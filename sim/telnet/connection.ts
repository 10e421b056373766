import type { Socket } from 'node:net';
import type { ClientRecord, NegotiationName } from '../control/record';
import type { Injection, RawChannel, SimClient } from '../control/client';
import type { Game } from '../game/game';
import { PlayerSession } from '../game/session';
import type { Terminal } from '../game/terminal';
import { isJsonObject, parseJson, type JsonObject, type JsonValue } from '../json';
import { answerRequest, type RequestContext, type RequestOutcome } from '../requests';
import type { PublishedExports } from '../export/published';
import type { RequestRules } from '../requests/rules';
import type { LibraryPasses } from '../export/passes';
import {
  Command,
  concatBytes,
  decodeLatin1,
  encodeGameText,
  gmcpMessage,
  negotiation,
  Option,
  subnegotiation,
  TerminalType,
  type NegotiationCommand,
} from './bytes';
import { TelnetReader } from './reader';

/** Our side of an option: off, offered and waiting for the answer, or on. */
type OptionState = 'off' | 'offered' | 'on';

const negotiationNames: Record<NegotiationCommand, NegotiationName> = {
  [Command.WILL]: 'WILL',
  [Command.WONT]: 'WONT',
  [Command.DO]: 'DO',
  [Command.DONT]: 'DONT',
};

/** Options the game performs itself (answering DO) and options it asks the client for (answering WILL). */
const ourOptions: readonly number[] = [Option.GMCP, Option.EOR, Option.ECHO];
const theirOptions: readonly number[] = [Option.NAWS, Option.TTYPE];

/** GMCP packages that only describe the client; they are recorded, nothing more. */
const clientDescriptions = new Set([
  'Core.Hello',
  'Core.Supports.Set',
  'Core.Supports.Add',
  'Core.Supports.Remove',
]);

export interface TelnetClientDeps {
  game: Game;
  exports: PublishedExports;
  passes: LibraryPasses;
  rules: RequestRules;
  record: ClientRecord;
  closed: () => void;
  /** Prompts leave without IAC GA or EOR, as on games that mark none. */
  unmarkedPrompts?: boolean;
}

/**
 * One telnet connection. The game offers WILL GMCP, DO NAWS, DO TTYPE and WILL EOR at once and
 * keeps a small state per option so that an answer is never answered again (RFC 1143): an
 * acknowledgement of our own offer gets no reply, a refusal turns the option off, and an option
 * we do not know is refused once.
 */
export class TelnetClient implements Terminal, SimClient {
  readonly transport = 'telnet' as const;
  readonly kind = 'telnet' as const;
  readonly session: PlayerSession;
  readonly raw: RawChannel;
  private readonly reader: TelnetReader;
  private readonly ours = new Map<number, OptionState>();
  private readonly theirs = new Map<number, OptionState>();
  private pending: Uint8Array[] = [];
  private flushScheduled = false;
  private isOpen = true;
  markPrompts: boolean;

  constructor(
    readonly id: string,
    private readonly socket: Socket,
    private readonly deps: TelnetClientDeps,
  ) {
    this.markPrompts = !deps.unmarkedPrompts;
    this.session = new PlayerSession(id, deps.game, this);
    this.reader = new TelnetReader({
      line: (text) => this.line(text),
      negotiation: (command, option) => this.negotiation(command, option),
      subnegotiation: (option, payload) => this.subnegotiation(option, payload),
      command: () => {},
    });
    this.raw = {
      write: (piece) => this.writeRaw(piece),
      pauseReading: () => socket.pause(),
      resumeReading: () => socket.resume(),
      drop: (reset) => (reset ? socket.resetAndDestroy() : socket.destroy()),
    };
    socket.setNoDelay(true);
    socket.on('data', (chunk: Buffer) => {
      deps.record.bytes(chunk);
      this.reader.feed(chunk);
    });
    socket.on('error', () => {});
    socket.on('close', () => {
      this.isOpen = false;
      this.session.disconnected();
      deps.closed();
    });
  }

  get record(): ClientRecord {
    return this.deps.record;
  }

  get open(): boolean {
    return this.isOpen;
  }

  get gmcpEnabled(): boolean {
    return this.ours.get(Option.GMCP) === 'on';
  }

  start(): void {
    this.ours.set(Option.GMCP, 'offered');
    this.theirs.set(Option.NAWS, 'offered');
    this.theirs.set(Option.TTYPE, 'offered');
    this.ours.set(Option.EOR, 'offered');
    this.queue(
      concatBytes([
        negotiation(Command.WILL, Option.GMCP),
        negotiation(Command.DO, Option.NAWS),
        negotiation(Command.DO, Option.TTYPE),
        negotiation(Command.WILL, Option.EOR),
      ]),
    );
    this.session.start();
  }

  // --- Terminal -------------------------------------------------------------------------------

  text(text: string): void {
    this.queue(encodeGameText(text));
  }

  /** Telnet has no way to mark a line: the game text alone. */
  markedLine(line: string): void {
    this.text(line);
  }

  prompt(text: string, password: boolean): void {
    if (password && this.ours.get(Option.ECHO) !== 'on') {
      this.ours.set(Option.ECHO, 'offered');
      this.queue(negotiation(Command.WILL, Option.ECHO));
    }
    const mark = this.ours.get(Option.EOR) === 'on' ? Command.EOR : Command.GA;
    this.queue(
      this.markPrompts
        ? concatBytes([encodeGameText(text), Uint8Array.of(Command.IAC, mark)])
        : encodeGameText(text),
    );
  }

  passwordTaken(): void {
    const echo = this.ours.get(Option.ECHO);
    if (echo === 'on' || echo === 'offered') {
      this.ours.set(Option.ECHO, 'off');
      this.queue(negotiation(Command.WONT, Option.ECHO));
    }
    // The client did not echo the line end either.
    this.text('\n');
  }

  gmcp(pkg: string, data?: JsonValue): void {
    if (this.gmcpEnabled) this.queue(gmcpMessage(pkg, data));
  }

  close(): void {
    this.flush();
    this.socket.end();
  }

  // --- output ---------------------------------------------------------------------------------

  /** Output of one turn of the game leaves in one write. */
  private queue(bytes: Uint8Array): void {
    if (!this.isOpen) return;
    this.pending.push(bytes);
    if (this.flushScheduled) return;
    this.flushScheduled = true;
    setImmediate(() => this.flush());
  }

  private flush(): void {
    this.flushScheduled = false;
    if (this.pending.length === 0 || !this.isOpen || this.socket.destroyed) return;
    const bytes = concatBytes(this.pending);
    this.pending = [];
    this.socket.write(bytes);
  }

  private writeRaw(piece: Uint8Array | string): Promise<void> {
    this.flush();
    return new Promise((resolve, reject) => {
      if (this.socket.destroyed) return reject(new Error('The connection is closed.'));
      this.socket.write(typeof piece === 'string' ? Buffer.from(piece, 'utf8') : piece, (error) =>
        error ? reject(error) : resolve(),
      );
    });
  }

  inject(injection: Injection): void {
    if ('text' in injection) this.text(injection.text);
    else if ('line' in injection) this.text(`${injection.line}\n`);
    else if ('prompt' in injection) this.prompt(injection.prompt, injection.password ?? false);
    else if ('gmcp' in injection) this.queue(gmcpMessage(injection.gmcp, injection.data));
    else if ('bytes' in injection) this.queue(injection.bytes);
    else throw new Error('A raw frame can only be sent to an engine-interface client.');
  }

  // --- input ----------------------------------------------------------------------------------

  private line(text: string): void {
    this.record.line(text);
    this.session.input(text);
  }

  private negotiation(command: NegotiationCommand, option: number): void {
    this.record.negotiation(negotiationNames[command], option);
    const reply = (answer: NegotiationCommand) => this.queue(negotiation(answer, option));
    switch (command) {
      case Command.DO: {
        const state = this.ours.get(option) ?? 'off';
        if (state === 'offered') this.ours.set(option, 'on');
        else if (state === 'off') {
          // The client asks us to start something. GMCP and EOR are fine; echoing is ours to choose.
          if (ourOptions.includes(option) && option !== Option.ECHO) {
            this.ours.set(option, 'on');
            reply(Command.WILL);
          } else reply(Command.WONT);
        }
        return;
      }
      case Command.DONT: {
        const state = this.ours.get(option) ?? 'off';
        this.ours.set(option, 'off');
        if (state === 'on') reply(Command.WONT);
        return;
      }
      case Command.WILL: {
        const state = this.theirs.get(option) ?? 'off';
        if (state === 'on') return;
        if (!theirOptions.includes(option)) return reply(Command.DONT);
        this.theirs.set(option, 'on');
        if (state === 'off') reply(Command.DO);
        if (option === Option.TTYPE)
          this.queue(subnegotiation(Option.TTYPE, Uint8Array.of(TerminalType.SEND)));
        return;
      }
      case Command.WONT: {
        const state = this.theirs.get(option) ?? 'off';
        this.theirs.set(option, 'off');
        if (state === 'on') reply(Command.DONT);
        return;
      }
    }
  }

  private subnegotiation(option: number, payload: Uint8Array): void {
    if (option === Option.NAWS && payload.length === 4) {
      this.record.setWindowSize(
        ((payload[0] ?? 0) << 8) | (payload[1] ?? 0),
        ((payload[2] ?? 0) << 8) | (payload[3] ?? 0),
      );
    } else if (option === Option.TTYPE && payload[0] === TerminalType.IS) {
      this.record.setTerminalType(decodeLatin1(payload.subarray(1)));
    } else if (option === Option.GMCP) {
      this.clientGmcp(decodeLatin1(payload));
    }
  }

  /** A GMCP message from the client: Latin-1 text "Package json". */
  private clientGmcp(text: string): void {
    const space = text.indexOf(' ');
    const pkg = space < 0 ? text : text.slice(0, space);
    let data: JsonValue | undefined;
    if (space >= 0) {
      data = parseJson(text.slice(space + 1));
      if (data === undefined) {
        this.record.gmcpMessage({ package: pkg, malformed: true });
        return;
      }
    }
    this.record.gmcpMessage(data === undefined ? { package: pkg } : { package: pkg, data });
    if (clientDescriptions.has(pkg)) return;
    this.request(pkg, data);
  }

  /**
   * A request over GMCP: its answer packages go back as GMCP, each carrying the request's
   * `request_id`. A refusal comes back as "<family>.Error" when the message asked for an answer
   * (it carried a `request_id`); other unknown packages are ignored, as games do.
   */
  private request(pkg: string, data: JsonValue | undefined): void {
    const params: JsonObject = isJsonObject(data) ? { ...data } : {};
    const requestId = params['request_id'];
    delete params['request_id'];
    const context: RequestContext = {
      game: this.deps.game,
      session: this.session,
      transport: 'telnet',
      exports: this.deps.exports,
      passes: this.deps.passes,
      rules: this.deps.rules,
    };
    answerRequest(context, pkg, params, (outcome) => this.answer(pkg, requestId, outcome));
  }

  /** An answer's packages as GMCP, carrying the request id unless the game plays one that echoes none. */
  private answer(pkg: string, requestId: JsonValue | undefined, outcome: RequestOutcome): void {
    const withId = (payload: JsonValue): JsonValue =>
      typeof requestId === 'number' && !this.deps.rules.uncorrelated && isJsonObject(payload)
        ? { request_id: requestId, ...payload }
        : payload;
    if (!outcome.ok) {
      if (typeof requestId !== 'number') return;
      const family = pkg.split('.')[0] ?? pkg;
      this.gmcp(`${family}.Error`, withId({ method: pkg, message: outcome.error }));
      return;
    }
    for (const event of outcome.events ?? []) this.gmcp(event.package, withId(event.data));
  }
}
