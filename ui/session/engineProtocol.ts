/**
 * The engine interface as one session speaks it: the engine's hello, which makes the session connected;
 * text and prompt frames into the session's parser; events and the events inside responses into its
 * GMCP dispatch; requests matched with their responses; and the protocol errors that end the connection.
 */
import type { AnsiParser } from './ansiParser';
import {
  ByteStringStream,
  inputFrame,
  readEngineMessage,
  requestFrame,
  responseData,
  type EngineFrame,
} from './engineFrames';
import { CONNECTION_CLOSED, EngineRequests } from './engineRequests';
import { engineErrorLine, type GameLine } from './gameLine';
import type { JsonValue } from './gmcpMessage';
import type { EngineFeatures, SessionData, SessionDataPatch } from './sessionData';
import { isJsonRecord } from '../common/jsonShape';

const ENGINE_NOT_CONNECTED = 'The direct engine API is not connected.';
const RESPONSE_METHOD_MISMATCH = 'The engine response method did not match the request.';
const REQUEST_REJECTED = 'The engine rejected the request.';

/** What the engine interface needs of its session. */
interface EngineSession {
  data(): SessionData;
  /** The parser of the current connection. */
  parser(): AnsiParser;
  /** Channel talk shown in the game text as well as in the chat. */
  channelsInMud(): boolean;
  update(patch: SessionDataPatch): void;
  /** Adds lines to the session's lines; an empty batch is ignored. */
  addLines(lines: GameLine[]): void;
  /** Tells the partial-line listeners that the partial line may have changed. */
  partialChanged(): void;
  /** One package into the session's GMCP dispatch. */
  received(pkg: string, data: unknown): void;
  /** Writes one frame to the connection. */
  write(frame: string): void;
  /** The engine broke the protocol: the session closes with the message as its reason. */
  protocolError(message: string): void;
}

const utf8 = new TextDecoder();

/** One session's side of the engine interface; `connected` and `closed` frame each connection. */
export class EngineProtocol {
  /** The engine's hello was accepted on the current connection. */
  private ready = false;
  private readonly requests = new EngineRequests();
  private byteStrings = new ByteStringStream();

  constructor(private readonly session: EngineSession) {}

  /** A new connection opens: nothing of the last one is waited for any more. */
  connecting(): void {
    this.ready = false;
    this.requests.rejectAll(CONNECTION_CLOSED);
    this.byteStrings = new ByteStringStream();
  }

  /** The connection ended; every request still waiting fails with `message`. */
  closed(message: string): void {
    this.ready = false;
    this.requests.rejectAll(message);
  }

  /** One received message. */
  message(bytes: Uint8Array): void {
    const message = readEngineMessage(utf8.decode(bytes));
    if ('protocolError' in message) this.session.protocolError(message.protocolError);
    else this.frame(message.frame);
  }

  /** One command line as an "input" frame; dropped until the engine's hello is accepted. */
  input(line: string): void {
    if (this.ready) this.session.write(inputFrame(line));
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
    if (!this.ready || this.session.data().state !== 'connected') {
      return Promise.reject(new Error(ENGINE_NOT_CONNECTED));
    }
    return this.requests.start(method, correlationId, (id) =>
      this.session.write(requestFrame(id, method, params)),
    );
  }

  /**
   * A GMCP message as an engine request, without the data's `request_id`, which becomes the request's
   * correlation id. A failed request arrives, as if received, as "<family>.Error" {request_id, method,
   * message}.
   */
  gmcp(pkg: string, data?: JsonValue): void {
    let params: Record<string, unknown> = {};
    let requestId: unknown;
    if (isJsonRecord(data)) {
      ({ request_id: requestId, ...params } = data);
    }
    const correlationId = typeof requestId === 'number' ? requestId : undefined;
    this.request(pkg, params, correlationId).catch((error: unknown) => {
      const message = error instanceof Error ? error.message : String(error);
      this.session.received(`${pkg.split('.')[0]}.Error`, {
        ...(requestId !== undefined && { request_id: requestId }),
        method: pkg,
        message,
      });
    });
  }

  private frame(frame: EngineFrame): void {
    const { session } = this;
    const parser = session.parser();
    if (frame.type === 'text' && frame.byteString) {
      this.text(parser.push(this.byteStrings.decode(frame.text)));
      return;
    }
    // Bytes of a character cut off at the end of the last byte-string frame will not be completed now.
    const held = this.byteStrings.flush();
    if (held !== '') this.text(parser.push(held));
    switch (frame.type) {
      case 'hello':
        this.hello(frame.features);
        return;
      case 'text': {
        const hadPartial = parser.hasPartial;
        const lines = parser.push(frame.text);
        const [only] = lines;
        if (
          frame.inspectionRef !== undefined &&
          !hadPartial &&
          lines.length === 1 &&
          !parser.hasPartial &&
          only.text.trim() !== ''
        ) {
          only.inspectionRef = frame.inspectionRef;
        }
        this.text(lines);
        return;
      }
      case 'prompt': {
        const gamePrompt = session.data().status !== null && !frame.password && !parser.hasPartial;
        const lines = parser.push(frame.text);
        const prompt = parser.breakLine();
        if (prompt !== undefined) {
          if (gamePrompt) prompt.gamePrompt = true;
          lines.push(prompt);
        }
        session.addLines(lines);
        if (session.data().passwordPrompt !== frame.password)
          session.update({ passwordPrompt: frame.password });
        session.partialChanged();
        return;
      }
      case 'event':
        session.received(frame.package, frame.data);
        return;
      case 'response':
        this.response(frame);
        return;
      case 'error': {
        const lines: GameLine[] = [];
        const partial = parser.breakLine();
        if (partial !== undefined) lines.push(partial);
        lines.push(engineErrorLine(frame.error));
        this.text(lines);
        return;
      }
    }
  }

  /** The lines a frame completed, and the partial line it left. */
  private text(lines: GameLine[]): void {
    this.session.addLines(lines);
    this.session.partialChanged();
  }

  private hello(features: EngineFeatures): void {
    this.ready = true;
    this.session.update({ state: 'connected', closeReason: '', engineFeatures: features });
    this.request('Client.Options', {
      line_tags: true,
      media: true,
      channel_text: this.session.channelsInMud(),
      inspect_refs: features.inspection?.status === 'implemented',
    }).catch(() => undefined);
  }

  private response(frame: Extract<EngineFrame, { type: 'response' }>): void {
    const pending = this.requests.take(frame.id);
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
        correlationId !== undefined && isJsonRecord(event.data)
          ? { ...event.data, request_id: correlationId }
          : event.data;
      this.session.received(event.package, carried);
    }
    pending.resolve(data);
  }
}
