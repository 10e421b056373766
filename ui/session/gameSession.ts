/**
 * One character window's connection to the game. The session owns the transport, turns what arrives into
 * styled lines (`lines`) and into the character's current state (`data`), sends commands through its
 * queue, and tells the rest of the client about every change through listener registrations, each of
 * which returns its own unsubscribe function.
 *
 * "telnet" sessions speak telnet and GMCP through the host's loopback bridge; "direct" and "development"
 * sessions speak the engine interface's JSON frames over a WebSocket (`EngineProtocol`). Both deliver the
 * same GMCP packages to one dispatch.
 *
 * Every connect and every close raises `generation`. Transport callbacks, queued commands and their
 * pauses, and engine answers carry the generation they were made under and do nothing once it has moved.
 */
import { clientName, clientVersion } from '../foundation/clientIdentity';
import { AnsiParser, type PartialLine, type PartialTail } from './ansiParser';
import { isCharacterName } from './characterNames';
import { CommandQueue } from './commandQueue';
import { parseStarRoute } from './directions';
import { parseWait, splitOnSeparator, typedLines } from './commandSplitting';
import { engineApiUrl } from './engineEndpoints';
import { EngineProtocol } from './engineProtocol';
import { CONNECTION_CLOSED } from './engineRequests';
import {
  commandEchoLine,
  disconnectedLine,
  gmcpTooLargeLine,
  type GameLine,
  type LineList,
} from './gameLine';
import { gmcpOutcome, type ProgressEvent } from './gameSessionGmcp';
import { Listeners } from '../common/listeners';
import type { JsonValue } from './gmcpMessage';
import { PackedLines } from './packedLines';
import { maskSecrets } from './secrets';
import { idleSessionData, patchSessionData, type SessionData, type SessionDataPatch } from './sessionData';
import { TelnetCodec } from './telnetCodec';
import { openTransport, type SessionTarget, type Transport, type TransportHandlers } from './transport';

/** The scrollback a session keeps. */
const MAX_LINES = 200_000;
/**
 * The newest lines the scrollback keeps unpacked: a trigger's highlight after a wait, or the game's later
 * prompt mark, still lands on its line unless this many lines came in between.
 */
const LOOSE_LINES = 2_000;

/** The window size reported to a telnet game; it stays so for the whole connection. */
const TELNET_WIDTH = 100;
const TELNET_HEIGHT = 40;

const LOOK = /^\s*(?:l|lo|loo|look)\s*$/i;
const ROUTE_ALIAS = /^alias\s+[^*\s]+\s+(.+)$/is;

/** Opens a session's transport; the client's own `openTransport` unless a test or benchmark brings one. */
type TransportOpener = (target: SessionTarget, handlers: TransportHandlers) => Transport;

/** After a typed "look", the room text it brings is shown everywhere instead of being hidden as room lines. */
type RoomReveal = 'no' | 'waiting' | 'showing';

export class GameSession {
  /**
   * The command separator, one character; empty turns stacking off. The owner copies the player's
   * setting here whenever preferences change.
   */
  separator = ';';
  /** Alias expansion: the commands one typed command stands for. */
  expander: ((command: string) => string[]) | undefined;
  /** Takes typed builder commands; returns true when it handled the text. */
  commandInterceptor: ((text: string) => boolean) | undefined;
  /** Runs automation's client commands as they come up in the queue; returns true when it handled one. */
  queuedClientCommand: ((command: string, stillValid?: () => boolean) => boolean) | undefined;

  /** Backs `data`. */
  private sessionData: SessionData = idleSessionData;
  /** Backs `lines`. */
  private readonly keptLines = new PackedLines({ looseLines: LOOSE_LINES });
  private droppedLines = 0;
  /** Backs `generation`. */
  private generationNumber = 0;
  private transport: Transport | undefined;
  private telnet: TelnetCodec;
  private ansi = new AnsiParser();
  private readonly engine: EngineProtocol;
  private readonly commands = new CommandQueue();
  /** Backs `channelsInMud`. */
  private channelsInGameText = false;
  private revealRoom: RoomReveal = 'no';
  private adding = false;
  private waiting: GameLine[][] = [];
  /** When the chunk being handled reached the page; what it carries is dated by it. */
  private chunkReceivedAt: number | undefined;

  private readonly dataListeners = new Listeners<[]>();
  private readonly lineListeners = new Listeners<[batch: readonly GameLine[]]>();
  private readonly channelListeners = new Listeners<[data: unknown]>();
  private readonly combatListeners = new Listeners<[data: unknown, receivedAt: number]>();
  private readonly progressListeners = new Listeners<[event: ProgressEvent]>();
  private readonly partialListeners = new Listeners<[]>();
  private readonly gmcpListeners = new Listeners<[pkg: string, data: unknown]>();

  constructor(
    readonly id: string,
    readonly target: SessionTarget,
    private readonly open: TransportOpener = openTransport,
  ) {
    this.telnet = this.newCodec(this.generationNumber);
    this.engine = this.newEngineProtocol();
  }

  /** The session's data; replaced, never changed in place, on every update. */
  get data(): SessionData {
    return this.sessionData;
  }

  /** Every complete line, oldest first; at most `MAX_LINES` after each trim. */
  get lines(): LineList {
    return this.keptLines;
  }

  /** How many lines were trimmed away in total. */
  get dropped(): number {
    return this.droppedLines;
  }

  /** Rises at every connect and every close. */
  get generation(): number {
    return this.generationNumber;
  }

  /** True for the engine interface ("direct" and "development"). */
  get directApi(): boolean {
    return this.target !== 'telnet';
  }

  /** True while typed commands are being sent or wait on a pause. */
  get queuedCommands(): boolean {
    return this.commands.busy;
  }

  /** The engine address of the target; none for a local telnet session. */
  get gameApiUrl(): string | null {
    return this.directApi ? engineApiUrl(this.target) : null;
  }

  /** Channel talk shown in the game text as well as in the chat. */
  get channelsInMud(): boolean {
    return this.channelsInGameText;
  }

  /** The unfinished last line. */
  get partial(): PartialLine {
    return this.ansi.partial();
  }

  /** The unfinished last line's runs from `from` on, and which line they belong to. */
  partialTail(from: number): PartialTail {
    return this.ansi.partialTail(from);
  }

  /** The last `length` characters of the unfinished last line, read without copying all of it. */
  partialEnd(length: number): string {
    return this.ansi.partialEnd(length);
  }

  onData(listener: () => void): () => void {
    return this.dataListeners.add(listener);
  }

  /** Each delivered batch; earlier listeners may set a line's highlight before later ones see it. */
  onLines(listener: (batch: readonly GameLine[]) => void): () => void {
    return this.lineListeners.add(listener);
  }

  onPartial(listener: () => void): () => void {
    return this.partialListeners.add(listener);
  }

  /** "Comm.Channel" data. */
  onChannel(listener: (data: unknown) => void): () => void {
    return this.channelListeners.add(listener);
  }

  /**
   * "Combat.Event" data, with when it reached the page: two characters' reports of one hit are told apart
   * from two hits by that time, which a page busy between their turns would stretch.
   */
  onCombat(listener: (data: unknown, receivedAt: number) => void): () => void {
    return this.combatListeners.add(listener);
  }

  onProgress(listener: (event: ProgressEvent) => void): () => void {
    return this.progressListeners.add(listener);
  }

  /** Every package the session does not handle itself, and the checked media cues and stops. */
  onGmcp(listener: (pkg: string, data: unknown) => void): () => void {
    return this.gmcpListeners.add(listener);
  }

  /** Replaces `data` with a copy carrying the patch and tells the data listeners. */
  update(patch: SessionDataPatch): void {
    this.sessionData = patchSessionData(this.sessionData, patch);
    this.dataListeners.emit();
  }

  /** Opens a new connection, unless one is open or opening. Lines, listeners and hooks are kept. */
  connect(): void {
    const { state } = this.sessionData;
    if (state === 'connecting' || state === 'connected') return;
    const epoch = ++this.generationNumber;
    this.commands.clear();
    this.telnet = this.newCodec(epoch);
    this.engine.connecting();
    this.ansi = new AnsiParser();
    this.revealRoom = 'no';
    this.update({
      state: 'connecting',
      epoch,
      closeReason: '',
      passwordPrompt: false,
      vitals: null,
      status: null,
      room: null,
      group: null,
      affects: [],
      mobs: [],
      activeEffects: {},
      engineFeatures: undefined,
      soundtrack: undefined,
      mediaSettings: undefined,
      scout: undefined,
      combatActive: undefined,
    });
    const live = () => this.generationNumber === epoch;
    const transport = this.open(this.target, {
      open: () => {
        // The engine interface is connected only once its hello is accepted.
        if (live() && this.target === 'telnet') this.update({ state: 'connected' });
      },
      data: (bytes, receivedAt) => {
        if (!live()) return;
        this.chunkReceivedAt = receivedAt;
        try {
          if (this.target === 'telnet') this.telnet.feed(bytes);
          else this.engine.message(bytes);
        } finally {
          this.chunkReceivedAt = undefined;
        }
      },
      close: (reason) => {
        if (live()) this.closed(reason);
      },
    });
    if (live()) this.transport = transport;
  }

  /** Clears the queue and asks the transport to close; the state changes when the transport reports it. */
  disconnect(): void {
    this.commands.clear();
    this.transport?.close();
  }

  /** Channel talk in the game text too (on) or only in the chat (off); the game is told while connected. */
  setChannelsInMud(on: boolean): void {
    if (on === this.channelsInGameText) return;
    this.channelsInGameText = on;
    this.gmcp('Client.Options', { channel_text: on });
  }

  /**
   * Sends typed text: split at line breaks and the separator, expanded, echoed with secrets masked, and
   * queued with "#wait" pauses honoured. The batch stays valid while this connection lasts and `stillValid`
   * (when given) holds. At a password prompt the text goes out as it is, unechoed.
   */
  send(text: string, note?: string, typed = false, stillValid?: () => boolean): void {
    if (this.sessionData.state !== 'connected') return;
    if (this.sessionData.passwordPrompt) {
      this.sendInput(text);
      return;
    }
    const loggedIn = this.sessionData.status !== null;
    if (loggedIn && this.commandInterceptor?.(text)) return;
    let parts = loggedIn && this.isRouteAlias(text) ? [text] : this.splitTyped(text);
    const expand = this.expander;
    if (expand !== undefined)
      parts = parts.flatMap((part) => (parseWait(part) !== undefined ? [part] : expand(part)));
    const echo = parts.length > 0 ? parts.map(maskSecrets).join(this.separator || ';') : maskSecrets(text);
    this.echo([commandEchoLine(echo, { ...(note !== undefined && { note }), typed })]);
    if (LOOK.test(text)) this.revealRoom = 'waiting';
    const epoch = this.generationNumber;
    this.commands.enqueue(
      parts,
      (command) => {
        if (!this.queuedClientCommand?.(command, stillValid)) this.sendInput(command);
      },
      () =>
        this.generationNumber === epoch && this.sessionData.state === 'connected' && (stillValid?.() ?? true),
    );
  }

  /** Sends lines exactly as given, one command each: no splitting, expansion or pauses ("#wait" is text). */
  sendLines(lines: readonly string[]): void {
    if (this.sessionData.state !== 'connected') return;
    if (!this.sessionData.passwordPrompt) {
      this.echo(lines.map((line) => commandEchoLine(maskSecrets(line), { typed: true })));
    }
    const epoch = this.generationNumber;
    this.commands.enqueue(
      lines,
      (line) => this.sendInput(line),
      () => this.generationNumber === epoch && this.sessionData.state === 'connected',
      false,
    );
  }

  /** Answers the game's name question: only while connected and not logged in, and only a plain name. */
  sendLoginName(name: string): void {
    if (this.sessionData.state === 'connected' && this.sessionData.status === null && isCharacterName(name)) {
      this.sendInput(name);
    }
  }

  /** One raw command line; on the engine interface it is dropped until the engine's hello is accepted. */
  sendInput(line: string): void {
    if (this.target === 'telnet') this.telnet.sendLine(line);
    else this.engine.input(line);
  }

  /**
   * Sends a GMCP message over telnet, or an engine request over the engine interface (without the data's
   * `request_id`, which becomes the request's correlation id). A failed request arrives, as if received,
   * as "<family>.Error" {request_id, method, message}. Does nothing unless connected.
   */
  gmcp(pkg: string, data?: JsonValue): void {
    if (this.sessionData.state !== 'connected') return;
    if (this.target === 'telnet') this.telnet.sendGmcp(pkg, data);
    else this.engine.gmcp(pkg, data);
  }

  /**
   * Asks the engine and waits for its answer (8 s at most). Resolves with the decoded data; rejects with
   * the sentence to show.
   */
  request(
    method: string,
    params: Readonly<Record<string, unknown>> = {},
    correlationId?: number,
  ): Promise<unknown> {
    return this.engine.request(method, params, correlationId);
  }

  /** Lets a paused command batch that is no longer valid give way to the next. */
  resumeIfCommandInvalid(): void {
    this.commands.resumeIfInvalid();
  }

  /**
   * The only way lines enter `lines`. A batch that arrives while another is being delivered (a listener
   * added lines) waits and is delivered next, in arrival order, to every listener.
   */
  addLines(batch: GameLine[]): void {
    if (batch.length === 0) return;
    if (this.adding) {
      this.waiting.push(batch);
      return;
    }
    this.adding = true;
    try {
      for (let next: GameLine[] | undefined = batch; next !== undefined; next = this.waiting.shift()) {
        this.deliver(next);
      }
    } finally {
      this.adding = false;
      this.waiting = [];
    }
  }

  private deliver(batch: GameLine[]): void {
    const lines = this.revealRoom === 'no' ? batch : batch.map((line) => this.revealed(line));
    this.keptLines.push(lines);
    this.droppedLines += this.keptLines.keepNewest(MAX_LINES);
    this.lineListeners.emit(lines);
  }

  /** Room lines after a typed "look" lose their tag, up to the first line after them that is not one. */
  private revealed(line: GameLine): GameLine {
    if (this.revealRoom === 'no') return line;
    if (line.tag === 'room') {
      this.revealRoom = 'showing';
      const { tag: _room, ...untagged } = line;
      return untagged;
    }
    if (this.revealRoom === 'showing') this.revealRoom = 'no';
    return line;
  }

  private newCodec(epoch: number): TelnetCodec {
    const live = () => this.generationNumber === epoch;
    return new TelnetCodec(
      {
        text: (text) => {
          if (live()) this.pushText(text);
        },
        gmcp: (pkg, data) => {
          if (live()) this.received(pkg, data);
        },
        prompt: () => {
          if (!live()) return;
          const line = this.ansi.breakLine();
          if (line !== undefined) this.addLines([line]);
          this.partialListeners.emit();
        },
        echo: (on) => {
          if (live() && this.sessionData.passwordPrompt !== on) this.update({ passwordPrompt: on });
        },
        send: (bytes) => {
          if (live()) this.transport?.send(bytes);
        },
        gmcpTooLarge: () => {
          if (live()) this.addLines([gmcpTooLargeLine()]);
        },
      },
      {
        clientName,
        clientVersion,
        channelsAsData: !this.channelsInGameText,
        width: TELNET_WIDTH,
        height: TELNET_HEIGHT,
      },
    );
  }

  /** Game text into the parser: the lines it completes are delivered, and the partial line has changed. */
  private pushText(text: string): void {
    this.addLines(this.ansi.push(text));
    this.partialListeners.emit();
  }

  /** The transport closed: one red line with the reason, and the state "closed". */
  private closed(reason: string): void {
    this.generationNumber += 1;
    this.commands.clear();
    this.transport = undefined;
    this.engine.closed(CONNECTION_CLOSED);
    const batch: GameLine[] = [];
    const partial = this.ansi.breakLine();
    if (partial !== undefined) batch.push(partial);
    batch.push(disconnectedLine(reason));
    this.addLines(batch);
    this.partialListeners.emit();
    this.update({
      state: 'closed',
      closeReason: reason,
      passwordPrompt: false,
      soundtrack: undefined,
      mediaSettings: undefined,
      scout: undefined,
    });
  }

  /**
   * The engine broke the protocol: the connection ends with the message as its reason, without a
   * disconnect line; the partial line stays pending.
   */
  private protocolError(message: string): void {
    const transport = this.transport;
    this.transport = undefined;
    // Raised before the close, so the transport's own report of it is ignored.
    this.generationNumber += 1;
    this.commands.clear();
    transport?.close();
    this.engine.closed(message);
    this.update({
      state: 'closed',
      closeReason: message,
      soundtrack: undefined,
      mediaSettings: undefined,
      scout: undefined,
    });
  }

  private newEngineProtocol(): EngineProtocol {
    return new EngineProtocol({
      // Read when needed, so that the protocol always sees the current data and parser.
      data: () => this.sessionData,
      parser: () => this.ansi,
      channelsInMud: () => this.channelsInGameText,
      update: (patch) => this.update(patch),
      addLines: (lines) => this.addLines(lines),
      partialChanged: () => this.partialListeners.emit(),
      received: (pkg, data) => this.received(pkg, data),
      write: (frame) => this.transport?.sendText?.(frame),
      protocolError: (message) => this.protocolError(message),
    });
  }

  /**
   * Adds the echo of what was sent. A partial line with text is broken off first: a game that does not
   * mark its prompts leaves the prompt pending, and the echo belongs after it, with the reply on a line
   * of its own.
   */
  private echo(lines: GameLine[]): void {
    const prompt = this.ansi.breakLine();
    this.addLines(prompt === undefined ? lines : [prompt, ...lines]);
    if (prompt !== undefined) this.partialListeners.emit();
  }

  /** One GMCP package, from telnet, an engine event or an event inside an engine response. */
  private received(pkg: string, data: unknown): void {
    const receivedAt = this.chunkReceivedAt ?? Date.now();
    const outcome = gmcpOutcome(this.sessionData, pkg, data, receivedAt);
    if (outcome.patch !== undefined) this.update(outcome.patch);
    if ('channel' in outcome) this.channelListeners.emit(outcome.channel);
    if ('combat' in outcome) this.combatListeners.emit(outcome.combat, receivedAt);
    if (outcome.progress !== undefined) this.progressListeners.emit(outcome.progress);
    if (outcome.gmcp !== undefined) this.gmcpListeners.emit(outcome.gmcp.package, outcome.gmcp.data);
  }

  private splitTyped(text: string): string[] {
    return typedLines(text).flatMap((line) => splitOnSeparator(line, this.separator));
  }

  /** With "*" as separator, an alias definition whose body is a "*" route stays one command. */
  private isRouteAlias(text: string): boolean {
    if (this.separator !== '*') return false;
    const match = ROUTE_ALIAS.exec(text.trim());
    return match !== null && parseStarRoute(match[1]) !== null;
  }
}
