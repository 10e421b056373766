/**
 * The bytes of one connection's "net-data" events, read straight from the payload's JSON text. The host
 * writes every payload as `{"id":<id>,"bytes":"<text>"}` with no blanks, the bytes as a JSON string whose
 * every character's code (0 to 255) is one byte: game text is mostly printable ASCII, so a read's text is
 * little more than its size, where a list of numbers was nearly four times it. `JSON.parse` would make an
 * object and a string only to copy the string into bytes; the scanner below writes each character into a
 * byte array as it meets it, escapes included. Text of any other shape takes the slow road through
 * `JSON.parse`, so the reader never depends on the host's spacing, and a list of integers 0 to 255 (what
 * the host's stand-ins send) is read there too.
 */
import { isJsonRecord } from '../common/jsonShape';
import { fromByteArray } from './bridge';

/** What a reader makes of one payload. */
export type DataEventBytes =
  /** The event belongs to another connection. */
  | { readonly kind: 'other' }
  /** The event is this connection's but its bytes are neither characters 0 to 255 nor a list of integers 0 to 255: it is dropped. */
  | { readonly kind: 'malformed' }
  | { readonly kind: 'bytes'; readonly bytes: Uint8Array };

const OTHER: DataEventBytes = { kind: 'other' };
const MALFORMED: DataEventBytes = { kind: 'malformed' };

const enum Char {
  Quote = 34,
  Backslash = 92,
  Space = 32,
  Brace = 125,
  LowerU = 117,
}

/** The most one read brings; a longer text grows the scratch space. */
const READ_SIZE = 16384;
/** Bytes land here first, so the result is one exactly sized copy: the only garbage of a read. */
let scratch = new Uint8Array(READ_SIZE);

/** The byte each one-character escape after a backslash stands for, by the character's code; 0 for none. */
const SHORT_ESCAPES = new Uint8Array(128);
for (const [letter, byte] of [
  ['"', 34],
  ['\\', 92],
  ['/', 47],
  ['b', 8],
  ['f', 12],
  ['n', 10],
  ['r', 13],
  ['t', 9],
] as const) {
  SHORT_ESCAPES[letter.charCodeAt(0)] = byte;
}

/** A hex digit's value; -1 for any other character (and past the end). */
function hexDigit(code: number): number {
  if (code >= 48 && code <= 57) return code - 48;
  const lower = code | 0x20;
  return lower >= 97 && lower <= 102 ? lower - 87 : -1;
}

/**
 * The bytes of the JSON string that starts at `from` (just after its opening quote), ending in a quote
 * and then "}" as the last character; null when the text strays from the host's shape in any way,
 * including a character past 255 or an escape that stands for one.
 */
function scanByteString(text: string, from: number): Uint8Array | null {
  const end = text.length;
  let count = 0;
  for (let at = from; at < end;) {
    let code = text.charCodeAt(at);
    at += 1;
    if (code === Char.Quote) {
      return at + 1 === end && text.charCodeAt(at) === Char.Brace ? scratch.slice(0, count) : null;
    }
    if (code === Char.Backslash) {
      const escape = text.charCodeAt(at);
      at += 1;
      if (escape === Char.LowerU) {
        // Only \u00XX stands for a byte.
        if (text.charCodeAt(at) !== 48 || text.charCodeAt(at + 1) !== 48) return null;
        const high = hexDigit(text.charCodeAt(at + 2));
        const low = hexDigit(text.charCodeAt(at + 3));
        if (high < 0 || low < 0) return null;
        code = high * 16 + low;
        at += 4;
      } else {
        code = escape < 128 ? SHORT_ESCAPES[escape] : 0;
        if (code === 0) return null;
      }
    } else if (code < Char.Space || code > 255) {
      return null;
    }
    if (count === scratch.length) {
      const grown = new Uint8Array(scratch.length * 2);
      grown.set(scratch);
      scratch = grown;
    }
    scratch[count] = code;
    count += 1;
  }
  return null;
}

/** A string's characters as bytes; null when one is past 255. */
function fromByteString(text: string): Uint8Array | null {
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i += 1) {
    const code = text.charCodeAt(i);
    if (code > 255) return null;
    bytes[i] = code;
  }
  return bytes;
}

/** Any payload text, read the slow way. */
function parsedPayload(id: string, text: string): DataEventBytes {
  let payload: unknown;
  try {
    payload = JSON.parse(text);
  } catch {
    return OTHER;
  }
  if (!isJsonRecord(payload) || payload.id !== id) return OTHER;
  const bytes =
    typeof payload.bytes === 'string' ? fromByteString(payload.bytes) : fromByteArray(payload.bytes);
  return bytes === null ? MALFORMED : { kind: 'bytes', bytes };
}

const ID_START = '{"id":"'.length;

/**
 * Whether a payload in the host's shape belongs to a connection other than `id`, told by its id alone
 * without reading its bytes. An id with escapes in its text, or text of another shape, is left to the reader.
 */
export function isOtherConnection(id: string, text: string): boolean {
  if (!text.startsWith('{"id":"')) return false;
  const idEnd = text.indexOf('","bytes":', ID_START);
  if (idEnd <= 0) return false;
  const otherId = text.slice(ID_START, idEnd);
  return !otherId.includes('\\') && otherId !== id;
}

/** Makes the reader of connection `id`'s "net-data" payloads. */
export function dataEventReader(id: string): (payloadText: string) => DataEventBytes {
  const head = `{"id":${JSON.stringify(id)},"bytes":"`;
  return (text) => {
    if (text.startsWith(head)) {
      const bytes = scanByteString(text, head.length);
      return bytes === null ? parsedPayload(id, text) : { kind: 'bytes', bytes };
    }
    return isOtherConnection(id, text) ? OTHER : parsedPayload(id, text);
  };
}
