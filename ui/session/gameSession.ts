/**
 * One character window's connection to the game. The session owns the transport, turns what arrives into
 * styled lines (`lines`) and into the character's current state (`data`), sends commands through its
 * queue, and tells the rest of the client about every change through listener registrations, each of
 * which returns its own unsubscribe function.
 *
 * "telnet" sessions speak telnet and GMCP through the host's loopback bridge; "direct" and "development"
 * sessions speak the engine interface's JSON frames over a WebSocket. Both deliver the same GMCP packages
 * to one dispatch.
 *
 * Every connect and every close raises `generation`. Transport callbacks, queued commands and their
 * pauses, and engine answers carry the generation they were made under and do nothing once it has moved.
 */
import { clientName, clientVersion } from '../shell/clientIdentity';
import { AnsiParser, type PartialLine } from './ansiParser';
import { isRecord } from './byteStrings';
import { CommandQueue } from './commandQueue';
import { parseStarRoute } from '../map/directions';
import { parseWait, splitOnSeparator } from './commandSplitting';
import { engineApiUrl } from './engineEndpoints';
import {
  ByteStringStream,
  inputFrame,
  readEngineMessage,
  requestFrame,
  responseData,
  type EngineFrame,
} from './engineFrames';
import { CONNECTION_CLOSED, EngineRequests } from './engineRequests';
import {
  commandEchoLine,
  disconnectedLine,
  engineErrorLine,
  gmcpTooLargeLine,
  type GameLine,
} from './gameLine';
import { gmcpOutcome, type ProgressEvent } from './gameSessionGmcp';
import { Listeners } from './gameSessionListeners';
import type { JsonValue } from './gmcpMessage';
import { maskSecrets } from './secrets';
import {
  idleSessionData,
  patchSessionData,
  type EngineFeatures,
  type SessionData,
  type SessionDataPatch,
} from './sessionData';
import { TelnetCodec } from './telnetCodec';
import { openTransport, type SessionTarget, type Transport, type TransportHandlers } from './transport';

/** The scrollback a session keeps. */
export const MAX_LINES = 200_000;
/** Trimming waits for this many lines more, so it happens once per so many lines, not on every batch. */
const TRIM_SLACK = 2_000;

/** The window size reported to a telnet game; it stays so for the whole connection. */
const TELNET_WIDTH = 100;
const TELNET_HEIGHT = 40;

export const ENGINE_NOT_CONNECTED = 'The direct engine API is not connected.';
export const RESPONSE_METHOD_MISMATCH = 'The engine response method did not match the request.';
export const REQUEST_REJECTED = 'The engine rejected the request.';

const LOOK = /^\s*(?:l|lo|loo|look)\s*$/i;
const ROUTE_ALIAS = /^alias\s+[^*\s]+\s+(.+)$/is;
const LOGIN_NAME = /^[A-Za-z]{2,20}$/;
const LINE_BREAK = /\r?\n/;

const utf8 = new TextDecoder();

/** Opens a session's transport; the client's own `openTransport` unless a test or benchmark brings one. */
export type TransportOpener = (target: SessionTarget, handlers: TransportHandlers) => Transport;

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

  private current: SessionData = idleSessionData;
  private readonly scrollback: GameLine[] = [];
  private droppedLines = 0;
  private connection = 0;
  private transport: Transport | undefined;
  private telnet: TelnetCodec;
  private ansi = new AnsiParser();
  private engineText = new ByteStringStream();
  private readonly commands = new CommandQueue();
  private readonly apiRequests = new EngineRequests();
  private directReady = false;
  private channelText = false;
  private revealRoom: RoomReveal = 'no';
  private adding = false;
  private waiting: GameLine[][] = [];

  private readonly dataListeners = new Listeners<[]>();
  private readonly lineListeners = new Listeners<[batch: readonly GameLine[]]>();
  private readonly channelListeners = new Listeners<[data: unknown]>();
  private readonly combatListeners = new Listeners<[data: unknown]>();
  private readonly progressListeners = new Listeners<[event: ProgressEvent]>();
  private readonly partialListeners = new Listeners<[]>();
  private readonly gmcpListeners = new Listeners<[pkg: string, data: unknown]>();

  constructor(
    readonly id: string,
    readonly target: SessionTarget,
    private readonly open: TransportOpener = openTransport,
  ) {
    this.telnet = this.newCodec(this.connection);
  }

  /** The session's data; replaced, never changed in place, on every update. */
  get data(): SessionData {
    return this.current;
  }

  /** Every complete line, oldest first; at most `MAX_LINES` after each trim. */
  get lines(): readonly GameLine[] {
    return this.scrollback;
  }

  /** How many lines were trimmed away in total. */
  get dropped(): number {
    return this.droppedLines;
  }

  /** Rises at every connect and every close. */
  get generation(): number {
    return this.connection;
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
    return this.channelText;
  }

  /** The unfinished last line. */
  get partial(): PartialLine {
    return this.ansi.partial();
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

  /** "Combat.Event" data. */
  onCombat(listener: (data: unknown) => void): () => void {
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
    this.current = patchSessionData(this.current, patch);
    this.dataListeners.emit();
  }

  /** Opens a new connection, unless one is open or opening. Lines, listeners and hooks are kept. */
  connect(): void {
    const { state } = this.current;
    if (state === 'connecting' || state === 'connected') return;
    const epoch = ++this.connection;
    this.commands.clear();
    this.telnet = this.newCodec(epoch);
    this.directReady = false;
    this.apiRequests.rejectAll(CONNECTION_CLOSED);
    this.ansi = new AnsiParser();
    this.engineText = new ByteStringStream();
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
    const live = () => this.connection === epoch;
    const transport = this.open(this.target, {
      open: () => {
        // The engine interface is connected only once its hello is accepted.
        if (live() && this.target === 'telnet') this.update({ state: 'connected' });
      },
      data: (bytes) => {
        if (!live()) return;
        if (this.target === 'telnet') this.telnet.feed(bytes);
        else this.engineMessage(bytes);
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
    if (on === this.channelText) return;
    this.channelText = on;
    this.gmcp('Client.Options', { channel_text: on });
  }

  /**
   * Sends typed text: split at line breaks and the separator, expanded, echoed with secrets masked, and
   * queued with "#wait" pauses honoured. The batch stays valid while this connection lasts and `stillValid`
   * (when given) holds. At a password prompt the text goes out as it is, unechoed.
   */
  send(text: string, note?: string, typed = false, stillValid?: () => boolean): void {
    if (this.current.state !== 'connected') return;
    if (this.current.passwordPrompt) {
      this.sendInput(text);
      return;
    }
    const loggedIn = this.current.status !== null;
    if (loggedIn && this.commandInterceptor?.(text)) return;
    let parts = loggedIn && this.isRouteAlias(text) ? [text] : this.splitTyped(text);
    const expand = this.expander;
    if (expand !== undefined)
      parts = parts.flatMap((part) => (parseWait(part) !== undefined ? [part] : expand(part)));
    const echo = parts.length > 0 ? parts.map(maskSecrets).join(this.separator || ';') : maskSecrets(text);
    this.addLines([commandEchoLine(echo, { ...(note !== undefined && { note }), typed })]);
    if (LOOK.test(text)) this.revealRoom = 'waiting';
    const epoch = this.connection;
    this.commands.enqueue(
      parts,
      (command) => {
        if (!this.queuedClientCommand?.(command, stillValid)) this.sendInput(command);
      },
      () => this.connection === epoch && this.current.state === 'connected' && (stillValid?.() ?? true),
    );
  }

  /** Sends lines exactly as given, one command each: no splitting, expansion or pauses ("#wait" is text). */
  sendLines(lines: readonly string[]): void {
    if (this.current.state !== 'connected') return;
    if (!this.current.passwordPrompt) {
      this.addLines(lines.map((line) => commandEchoLine(maskSecrets(line), { typed: true })));
    }
    const epoch = this.connection;
    this.commands.enqueue(
      lines,
      (line) => this.sendInput(line),
      () => this.connection === epoch && this.current.state === 'connected',
      false,
    );
  }

  /** Answers the game's name question: only while connected and not logged in, and only a plain name. */
  sendLoginName(name: string): void {
    if (this.current.state === 'connected' && this.current.status === null && LOGIN_NAME.test(name)) {
      this.sendInput(name);
    }
  }

  /** One raw command line; on the engine interface it is dropped until the engine's hello is accepted. */
  sendInput(line: string): void {
    if (this.target === 'telnet') this.telnet.sendLine(line);
    else if (this.directReady) this.transport?.sendText?.(inputFrame(line));
  }

  /**
   * Sends a GMCP message over telnet, or an engine request over the engine interface (without the data's
   * `request_id`, which becomes the request's correlation id). A failed request arrives, as if received,
   * as "<family>.Error" {request_id, method, message}. Does nothing unless connected.
   */
  gmcp(pkg: string, data?: JsonValue): void {
    if (this.current.state !== 'connected') return;
    if (this.target === 'telnet') {
      this.telnet.sendGmcp(pkg, data);
      return;
    }
    let params: Record<string, unknown> = {};
    let requestId: unknown;
    if (isRecord(data)) {
      ({ request_id: requestId, ...params } = data);
    }
    const correlationId = typeof requestId === 'number' ? requestId : undefined;
    this.request(pkg, params, correlationId).catch((error: unknown) => {
      const message = error instanceof Error ? error.message : String(error);
      this.received(`${pkg.split('.')[0]}.Error`, {
        ...(requestId !== undefined && { request_id: requestId }),
        method: pkg,
        message,
      });
    });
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
    const transport = this.transport;
    if (this.target === 'telnet' || !this.directReady || this.current.state !== 'connected' || !transport) {
      return Promise.reject(new Error(ENGINE_NOT_CONNECTED));
    }
    return this.apiRequests.start(method, correlationId, (id) =>
      transport.sendText?.(requestFrame(id, method, params)),
    );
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
    for (const line of lines) this.scrollback.push(line);
    if (this.scrollback.length > MAX_LINES + TRIM_SLACK) {
      const excess = this.scrollback.length - MAX_LINES;
      this.scrollback.splice(0, excess);
      this.droppedLines += excess;
    }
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
    const live = () => this.connection === epoch;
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
          if (live() && this.current.passwordPrompt !== on) this.update({ passwordPrompt: on });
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
        channelsAsData: !this.channelText,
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
    this.connection += 1;
    this.commands.clear();
    this.transport = undefined;
    this.directReady = false;
    this.apiRequests.rejectAll(CONNECTION_CLOSED);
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
    this.directReady = false;
    // Raised before the close, so the transport's own report of it is ignored.
    this.connection += 1;
    this.commands.clear();
    transport?.close();
    this.apiRequests.rejectAll(message);
    this.update({
      state: 'closed',
      closeReason: message,
      soundtrack: undefined,
      mediaSettings: undefined,
      scout: undefined,
    });
  }

  private engineMessage(bytes: Uint8Array): void {
    const message = readEngineMessage(utf8.decode(bytes));
    if ('protocolError' in message) this.protocolError(message.protocolError);
    else this.engineFrame(message.frame);
  }

  private engineFrame(frame: EngineFrame): void {
    if (frame.type === 'text' && frame.byteString) {
      this.pushText(this.engineText.decode(frame.text));
      return;
    }
    // Bytes of a character cut off at the end of the last byte-string frame will not be completed now.
    const held = this.engineText.flush();
    if (held !== '') this.pushText(held);
    switch (frame.type) {
      case 'hello':
        this.hello(frame.features);
        return;
      case 'text': {
        const hadPartial = this.ansi.hasPartial;
        const lines = this.ansi.push(frame.text);
        const [only] = lines;
        if (
          frame.inspectionRef !== undefined &&
          !hadPartial &&
          lines.length === 1 &&
          !this.ansi.hasPartial &&
          only.text.trim() !== ''
        ) {
          only.inspectionRef = frame.inspectionRef;
        }
        this.addLines(lines);
        this.partialListeners.emit();
        return;
      }
      case 'prompt': {
        const gamePrompt = this.current.status !== null && !frame.password && !this.ansi.hasPartial;
        const lines = this.ansi.push(frame.text);
        const prompt = this.ansi.breakLine();
        if (prompt !== undefined) {
          if (gamePrompt) prompt.gamePrompt = true;
          lines.push(prompt);
        }
        this.addLines(lines);
        if (this.current.passwordPrompt !== frame.password) this.update({ passwordPrompt: frame.password });
        this.partialListeners.emit();
        return;
      }
      case 'event':
        this.received(frame.package, frame.data);
        return;
      case 'response':
        this.response(frame);
        return;
      case 'error': {
        const batch: GameLine[] = [];
        const partial = this.ansi.breakLine();
        if (partial !== undefined) batch.push(partial);
        batch.push(engineErrorLine(frame.error));
        this.addLines(batch);
        this.partialListeners.emit();
        return;
      }
    }
  }

  private hello(features: EngineFeatures): void {
    this.directReady = true;
    this.update({ state: 'connected', closeReason: '', engineFeatures: features });
    this.request('Client.Options', {
      line_tags: true,
      media: true,
      channel_text: this.channelText,
      inspect_refs: features.inspection?.status === 'implemented',
    }).catch(() => undefined);
  }

  private response(frame: Extract<EngineFrame, { type: 'response' }>): void {
    const pending = this.apiRequests.take(frame.id);
    if (pending === undefined) return;
    if (frame.method !== pending.method) {
      pending.reject(new Error(RESPONSE_METHOD_MISMATCH));
      return;
    }
    if (!frame.ok) {
      const error = typeof frame.error === 'string' && frame.error !== '' ? frame.error : REQUEST_REJECTED;
      pending.reject(new Error(error));
      return;
    }
    const { data, events } = responseData(frame.message);
    const { correlationId } = pending;
    for (const event of events) {
      const carried =
        correlationId !== undefined && isRecord(event.data)
          ? { ...event.data, request_id: correlationId }
          : event.data;
      this.received(event.package, carried);
    }
    pending.resolve(data);
  }

  /** One GMCP package, from telnet, an engine event or an event inside an engine response. */
  private received(pkg: string, data: unknown): void {
    const outcome = gmcpOutcome(this.current, pkg, data, Date.now());
    if (outcome.patch !== undefined) this.update(outcome.patch);
    if ('channel' in outcome) this.channelListeners.emit(outcome.channel);
    if ('combat' in outcome) this.combatListeners.emit(outcome.combat);
    if (outcome.progress !== undefined) this.progressListeners.emit(outcome.progress);
    if (outcome.gmcp !== undefined) this.gmcpListeners.emit(outcome.gmcp.package, outcome.gmcp.data);
  }

  private splitTyped(text: string): string[] {
    return text.split(LINE_BREAK).flatMap((line) => splitOnSeparator(line, this.separator));
  }

  /** With "*" as separator, an alias definition whose body is a "*" route stays one command. */
  private isRouteAlias(text: string): boolean {
    if (this.separator !== '*') return false;
    const match = ROUTE_ALIAS.exec(text.trim());
    return match !== null && parseStarRoute(match[1]) !== null;
  }
}
