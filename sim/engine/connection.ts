import type { Socket } from 'node:net';
import type { WebSocket, RawData } from 'ws';
import type { Injection, RawChannel, SimClient } from '../control/client';
import type { ClientRecord } from '../control/record';
import type { PublishedExports } from '../export/published';
import type { RequestRules } from '../requests/rules';
import type { LibraryPasses } from '../export/passes';
import type { Game } from '../game/game';
import type { InspectionMark } from '../game/inspection';
import { PlayerSession } from '../game/session';
import type { Terminal } from '../game/terminal';
import { isJsonObject, parseJson, type JsonObject, type JsonValue } from '../json';
import { answerRequest, type RequestOutcome } from '../requests';

/** Status of one engine feature in the hello. */
export interface FeatureStatus {
  status: 'implemented' | 'partial' | 'not-ported';
  detail?: string;
}

export interface EngineClientDeps {
  game: Game;
  exports: PublishedExports;
  passes: LibraryPasses;
  rules: RequestRules;
  record: ClientRecord;
  capabilities: readonly string[];
  features: Readonly<Record<string, FeatureStatus>>;
  closed: () => void;
}

/** The text of the "error" frame for a frame the engine cannot read. */
export const INVALID_PACKET = 'invalid packet';

/**
 * One engine-interface connection: JSON frames over a WebSocket. The engine greets with "hello",
 * then speaks "text", "prompt" and "event" frames and answers "request" frames with "response";
 * a frame it cannot read gets an "error" frame and the connection stays open.
 */
export class EngineClient implements Terminal, SimClient {
  /** A prompt is a frame of its own kind, so it is always marked. */
  readonly markPrompts = true;
  readonly transport = 'engine' as const;
  readonly kind = 'engine' as const;
  readonly gmcpEnabled = true;
  readonly session: PlayerSession;
  readonly raw: RawChannel;
  private pendingText = '';
  private flushScheduled = false;

  constructor(
    readonly id: string,
    private readonly socket: WebSocket,
    tcp: Socket,
    private readonly deps: EngineClientDeps,
  ) {
    this.session = new PlayerSession(id, deps.game, this);
    this.raw = {
      write: (piece) => this.writeRaw(piece),
      pauseReading: () => socket.pause(),
      resumeReading: () => socket.resume(),
      drop: (reset) => (reset ? tcp.resetAndDestroy() : socket.terminate()),
    };
    socket.on('message', (data: RawData) => this.message(data));
    socket.on('error', () => {});
    socket.on('close', () => {
      this.session.disconnected();
      deps.closed();
    });
  }

  get record(): ClientRecord {
    return this.deps.record;
  }

  get open(): boolean {
    return this.socket.readyState === this.socket.OPEN;
  }

  start(): void {
    const features: JsonObject = {};
    for (const [name, { status, detail }] of Object.entries(this.deps.features)) {
      features[name] = detail === undefined ? { status } : { status, detail };
    }
    this.frame({ type: 'hello', version: 1, capabilities: [...this.deps.capabilities], features });
    this.session.start();
  }

  // --- Terminal -------------------------------------------------------------------------------

  /** Text of one turn of the game leaves as one "text" frame. */
  text(text: string): void {
    this.pendingText += text;
    if (this.flushScheduled) return;
    this.flushScheduled = true;
    setImmediate(() => this.flushText());
  }

  /** A marked line leaves as a text frame of its own, so the mark covers exactly that line. */
  markedLine(line: string, mark: InspectionMark): void {
    this.frame({
      type: 'text',
      text: line,
      textSegments: [{ text: line, encoding: 'unicode' }],
      inspectionRef: mark,
    });
  }

  prompt(text: string, password: boolean): void {
    this.frame({ type: 'prompt', text, password });
  }

  passwordTaken(): void {}

  gmcp(pkg: string, data?: JsonValue): void {
    this.frame(data === undefined ? { type: 'event', package: pkg } : { type: 'event', package: pkg, data });
  }

  close(): void {
    this.flushText();
    this.socket.close(1000);
  }

  // --- output ---------------------------------------------------------------------------------

  private flushText(): void {
    this.flushScheduled = false;
    if (this.pendingText === '') return;
    const text = this.pendingText;
    this.pendingText = '';
    this.send(JSON.stringify({ type: 'text', text }));
  }

  /** Every frame keeps its place after the text written before it. */
  private frame(frame: JsonObject): void {
    this.flushText();
    this.send(JSON.stringify(frame));
  }

  private send(text: string): void {
    if (this.socket.readyState === this.socket.OPEN) this.socket.send(text);
  }

  private writeRaw(piece: Uint8Array | string): Promise<void> {
    this.flushText();
    return new Promise((resolve, reject) => {
      if (this.socket.readyState !== this.socket.OPEN) return reject(new Error('The connection is closed.'));
      this.socket.send(piece, { binary: typeof piece !== 'string' }, (error) =>
        error ? reject(error) : resolve(),
      );
    });
  }

  inject(injection: Injection): void {
    if ('text' in injection) this.text(injection.text);
    else if ('line' in injection) this.text(`${injection.line}\n`);
    else if ('prompt' in injection) this.prompt(injection.prompt, injection.password ?? false);
    else if ('gmcp' in injection) this.gmcp(injection.gmcp, injection.data);
    else if ('frame' in injection) {
      this.flushText();
      this.send(typeof injection.frame === 'string' ? injection.frame : JSON.stringify(injection.frame));
    } else throw new Error('Raw bytes can only be sent to a telnet client.');
  }

  // --- input ----------------------------------------------------------------------------------

  /** A binary frame is read as UTF-8 text, like a text frame. */
  private message(data: RawData): void {
    const bytes = Array.isArray(data) ? Buffer.concat(data) : Buffer.from(data as ArrayBuffer);
    const text = bytes.toString('utf8');
    const value = parseJson(text);
    this.record.frame(value === undefined ? { text } : { text, value });
    if (!isJsonObject(value)) return this.frame({ type: 'error', error: INVALID_PACKET });
    if (value['type'] === 'input' && typeof value['line'] === 'string') {
      this.record.line(value['line']);
      this.session.input(value['line']);
      return;
    }
    if (
      value['type'] === 'request' &&
      typeof value['id'] === 'string' &&
      typeof value['method'] === 'string'
    ) {
      const params = value['params'];
      if (params !== undefined && !isJsonObject(params))
        return this.frame({ type: 'error', error: INVALID_PACKET });
      return this.request(value['id'], value['method'], params ?? {});
    }
    this.frame({ type: 'error', error: INVALID_PACKET });
  }

  private request(id: string, method: string, params: JsonObject): void {
    const context = {
      game: this.deps.game,
      session: this.session,
      transport: 'engine' as const,
      exports: this.deps.exports,
      passes: this.deps.passes,
      rules: this.deps.rules,
    };
    answerRequest(context, method, params, (outcome) => this.respond(id, method, outcome));
  }

  private respond(id: string, method: string, outcome: RequestOutcome): void {
    if (!outcome.ok) return this.frame({ type: 'response', id, ok: false, method, error: outcome.error });
    let data: JsonValue = outcome.data ?? {};
    if (outcome.events) {
      const events = outcome.events.map((event) => ({ package: event.package, data: event.data }));
      data = isJsonObject(data) ? { ...data, events } : { events };
    }
    this.frame({ type: 'response', id, ok: true, method, data });
  }
}
