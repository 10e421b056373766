/**
 * The engine interface's frames: one JSON object per WebSocket message, each with a `type`. Reading a
 * message gives either a frame whose required fields have been checked or the protocol error that ends the
 * connection. Byte-string encodings of texts and data are undone here, so the session only sees text.
 */
import { decodeByteString, decodeByteStrings, decodeFieldEncodings, latin1Bytes } from './byteStrings';
import { parseInspectionRef } from './engineInspectionRef';
import type { InspectionRef } from './gameLine';
import type { EngineFeatures, FeatureStatus } from './sessionData';
import { decodeUtf8 } from './utf8Stream';
import { isJsonRecord } from '../common/jsonShape';

const INVALID_JSON = 'The engine sent invalid JSON.';
const INVALID_MESSAGE = 'The engine sent an invalid message.';
const UNSUPPORTED_VERSION = 'This engine uses an unsupported API version.';
const UNSUPPORTED_MESSAGE = 'The engine sent an unsupported message.';

export type EngineFrame =
  | { readonly type: 'hello'; readonly features: EngineFeatures }
  | {
      readonly type: 'text';
      /** Decoded, except a whole-frame byte string (`byteString`), which `ByteStringStream` decodes. */
      readonly text: string;
      /** The text came as valid `textSegments`. */
      readonly segmented: boolean;
      readonly byteString?: true;
      readonly inspectionRef?: InspectionRef;
    }
  | { readonly type: 'prompt'; readonly text: string; readonly password: boolean }
  | { readonly type: 'event'; readonly package: string; readonly data: unknown }
  | {
      readonly type: 'response';
      readonly id: string;
      readonly ok: boolean;
      readonly method: unknown;
      readonly error: unknown;
      /** The message as sent, for `responseData`. */
      readonly message: Readonly<Record<string, unknown>>;
    }
  | { readonly type: 'error'; readonly error?: string };

type EngineMessage = { readonly frame: EngineFrame } | { readonly protocolError: string };

const BYTE_STRING = 'c-byte-string';
const BYTE_STRINGS = 'c-byte-strings';
const FEATURE_STATUSES: ReadonlySet<string> = new Set<FeatureStatus>([
  'implemented',
  'partial',
  'not-ported',
]);

const isTextList = (value: unknown): value is string[] =>
  Array.isArray(value) && value.every((entry) => typeof entry === 'string');

/** The features whose entry is a record with a known status; a detail is kept when it is text. */
export function engineFeatures(value: unknown): EngineFeatures {
  const features: Record<string, EngineFeatures[string]> = {};
  if (!isJsonRecord(value)) return features;
  for (const [name, entry] of Object.entries(value)) {
    if (!isJsonRecord(entry) || typeof entry.status !== 'string' || !FEATURE_STATUSES.has(entry.status))
      continue;
    const status = entry.status as FeatureStatus;
    Object.defineProperty(features, name, {
      value: typeof entry.detail === 'string' ? { status, detail: entry.detail } : { status },
      enumerable: true,
    });
  }
  return features;
}

/** The joined segments, or undefined unless every segment is a text in a known encoding. */
function segmentText(value: unknown): string | undefined {
  if (!Array.isArray(value) || value.length === 0) return undefined;
  let text = '';
  for (const segment of value) {
    if (!isJsonRecord(segment) || typeof segment.text !== 'string') return undefined;
    if (segment.encoding === BYTE_STRING) text += decodeByteString(segment.text);
    else if (segment.encoding === 'unicode') text += segment.text;
    else return undefined;
  }
  return text;
}

function textFrame(message: Readonly<Record<string, unknown>>): EngineFrame | undefined {
  if (typeof message.text !== 'string') return undefined;
  const segments = segmentText(message.textSegments);
  if (segments !== undefined) {
    const inspectionRef = parseInspectionRef(message.inspectionRef);
    return inspectionRef === undefined
      ? { type: 'text', text: segments, segmented: true }
      : { type: 'text', text: segments, segmented: true, inspectionRef };
  }
  return message.textEncoding === BYTE_STRING
    ? { type: 'text', text: message.text, segmented: false, byteString: true }
    : { type: 'text', text: message.text, segmented: false };
}

/** The longest UTF-8 sequence that can be cut off: a four-byte sequence missing its last byte. */
const MAX_CUT_SEQUENCE = 3;

/**
 * Decodes the byte strings of successive text frames as one stream. The engine writes raw C buffers, so a
 * frame may end inside a UTF-8 sequence whose last bytes open the next frame; that cut-off sequence is
 * held back and decoded with the next byte-string frame. Anything else that arrives first takes the held
 * bytes as they are (`flush`), one Latin-1 character each, as an unfinished sequence is decoded anyway.
 */
export class ByteStringStream {
  private held = '';

  /** The text of one byte-string frame, without a cut-off sequence at its end. */
  decode(byteString: string): string {
    const text = this.held + byteString;
    let start = text.length;
    while (start > 0 && text.length - start < MAX_CUT_SEQUENCE) {
      const unit = text.charCodeAt(start - 1);
      if (unit < 0x80 || unit > 0xff) break;
      start -= 1;
    }
    const { rest } = decodeUtf8(latin1Bytes(text.slice(start)), true);
    this.held = text.slice(text.length - rest);
    return decodeByteString(text.slice(0, text.length - rest));
  }

  /** The held bytes as characters, and nothing held any more. */
  flush(): string {
    const held = this.held;
    this.held = '';
    return held;
  }
}

/** `data` with its byte strings decoded as the frame marks them. */
function decodedData(data: unknown, dataEncoding: unknown, fieldEncodings: unknown): unknown {
  return dataEncoding === BYTE_STRINGS ? decodeByteStrings(data) : decodeFieldEncodings(data, fieldEncodings);
}

function frameOf(message: Readonly<Record<string, unknown>>): EngineFrame | undefined {
  switch (message.type) {
    case 'text':
      return textFrame(message);
    case 'prompt':
      return typeof message.text === 'string' && typeof message.password === 'boolean'
        ? { type: 'prompt', text: message.text, password: message.password }
        : undefined;
    case 'event':
      return typeof message.package === 'string'
        ? {
            type: 'event',
            package: message.package,
            data: decodedData(message.data, message.dataEncoding, message.fieldEncodings),
          }
        : undefined;
    case 'response':
      return typeof message.id === 'string' && typeof message.ok === 'boolean'
        ? {
            type: 'response',
            id: message.id,
            ok: message.ok,
            method: message.method,
            error: message.error,
            message,
          }
        : undefined;
    case 'error':
      return typeof message.error === 'string' ? { type: 'error', error: message.error } : { type: 'error' };
    default:
      return undefined;
  }
}

/** Reads one received message (already decoded from UTF-8). */
export function readEngineMessage(text: string): EngineMessage {
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    return { protocolError: INVALID_JSON };
  }
  if (!isJsonRecord(value)) return { protocolError: INVALID_MESSAGE };
  if (value.type === 'hello') {
    if (value.version !== 1 || !isTextList(value.capabilities)) return { protocolError: UNSUPPORTED_VERSION };
    return { frame: { type: 'hello', features: engineFeatures(value.features) } };
  }
  const frame = frameOf(value);
  return frame === undefined ? { protocolError: UNSUPPORTED_MESSAGE } : { frame };
}

/** One event carried inside a response. */
interface ResponseEvent {
  readonly package: string;
  readonly data: unknown;
}

/**
 * The decoded data of a successful response, and the events it carries (each with a text package). Byte
 * strings marked for the whole data are decoded first; then a `contentEncodings` record inside the data
 * decodes its `content` (and the frame's `fieldEncodings` are not applied), else the frame's
 * `fieldEncodings` apply. Each event of an `events` list loses its own `fieldEncodings`, which decode its
 * `data`.
 */
export function responseData(message: Readonly<Record<string, unknown>>): {
  data: unknown;
  events: ResponseEvent[];
} {
  let data = message.data;
  if (message.dataEncoding === BYTE_STRINGS) data = decodeByteStrings(data);
  if (isJsonRecord(data) && isJsonRecord(data.contentEncodings)) {
    const { contentEncodings, ...rest } = data;
    data = { ...rest, content: decodeFieldEncodings(rest.content, contentEncodings) };
  } else {
    data = decodeFieldEncodings(data, message.fieldEncodings);
  }
  const events: ResponseEvent[] = [];
  if (isJsonRecord(data) && Array.isArray(data.events)) {
    const decodedEvents = data.events.map((event: unknown) => {
      if (!isJsonRecord(event)) return event;
      const { fieldEncodings, ...rest } = event;
      const decoded: Record<string, unknown> = {
        ...rest,
        data: decodeFieldEncodings(rest.data, fieldEncodings),
      };
      if (typeof decoded.package === 'string') events.push({ package: decoded.package, data: decoded.data });
      return decoded;
    });
    data = { ...data, events: decodedEvents };
  }
  return { data, events };
}

/** An "input" frame: one command line exactly as typed or queued. */
export function inputFrame(line: string): string {
  return JSON.stringify({ type: 'input', line });
}

/** A "request" frame. */
export function requestFrame(id: string, method: string, params: Readonly<Record<string, unknown>>): string {
  return JSON.stringify({ type: 'request', id, method, params });
}
