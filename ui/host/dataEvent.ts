/**
 * The bytes of one connection's "net-data" events, read straight from the payload's JSON text. The host
 * writes every payload as `{"id":<id>,"bytes":[<n>,<n>,...]}` with no blanks; parsing that into a value
 * builds an array of 16,384 numbers per read only to copy it into bytes, which was most of the page's work
 * in a flood. The scanner below writes the digits into a byte array as it meets them. Text of any other
 * shape takes the slow road through `JSON.parse`, so the reader never depends on the host's spacing.
 */
import { isJsonRecord } from '../common/jsonShape';
import { fromByteArray } from './bridge';

/** What a reader makes of one payload. */
export type DataEventBytes =
  /** The event belongs to another connection. */
  | { readonly kind: 'other' }
  /** The event is this connection's but its bytes are not a list of integers 0 to 255: it is dropped. */
  | { readonly kind: 'malformed' }
  | { readonly kind: 'bytes'; readonly bytes: Uint8Array };

const OTHER: DataEventBytes = { kind: 'other' };
const MALFORMED: DataEventBytes = { kind: 'malformed' };

const enum Char {
  Zero = 48,
  Comma = 44,
  Close = 93,
  Brace = 125,
}

/** The most one read brings; a longer list grows the scratch space. */
const READ_SIZE = 16384;
/** Digits land here first, so the result is one exactly sized copy: the only garbage of a read. */
let scratch = new Uint8Array(READ_SIZE);

/** A character's value as a digit: 0 to 9 for "0" to "9", anything else (NaN past the end) for the rest. */
function digit(text: string, at: number): number {
  return text.charCodeAt(at) - Char.Zero;
}

const COMMA = Char.Comma - Char.Zero;
const CLOSE = Char.Close - Char.Zero;

/**
 * The byte list that starts at `from` (just after its "["), ending in "]" and then "}" as the last
 * character; null when the text strays from the host's shape in any way.
 *
 * It reads a number at a time, one to three digits and the character after them, rather than a character
 * at a time with a count of digits: measured in WebKitGTK that takes half the time, and this is the page's
 * busiest loop in a flood.
 */
function scanByteList(text: string, from: number): Uint8Array | null {
  if (text.charCodeAt(from) === Char.Close) {
    return from + 2 === text.length && text.charCodeAt(from + 1) === Char.Brace ? new Uint8Array(0) : null;
  }
  let count = 0;
  for (let at = from; ;) {
    let value = digit(text, at);
    if (!(value >= 0 && value <= 9)) return null;
    let next = digit(text, ++at);
    if (next >= 0 && next <= 9) {
      value = value * 10 + next;
      next = digit(text, ++at);
      if (next >= 0 && next <= 9) {
        value = value * 10 + next;
        next = digit(text, ++at);
      }
    }
    if (value > 255) return null;
    if (count === scratch.length) {
      const grown = new Uint8Array(scratch.length * 2);
      grown.set(scratch);
      scratch = grown;
    }
    scratch[count] = value;
    count += 1;
    at += 1;
    if (next === COMMA) continue;
    return next === CLOSE && at + 1 === text.length && text.charCodeAt(at) === Char.Brace
      ? scratch.slice(0, count)
      : null;
  }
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
  const bytes = fromByteArray(payload.bytes);
  return bytes === null ? MALFORMED : { kind: 'bytes', bytes };
}

const ID_START = '{"id":"'.length;

/**
 * Whether a payload in the host's shape belongs to a connection other than `id`, told by its id alone
 * without reading its bytes. An id with escapes in its text, or text of another shape, is left to the reader.
 */
export function isOtherConnection(id: string, text: string): boolean {
  if (!text.startsWith('{"id":"')) return false;
  const idEnd = text.indexOf('","bytes":[', ID_START);
  if (idEnd <= 0) return false;
  const otherId = text.slice(ID_START, idEnd);
  return !otherId.includes('\\') && otherId !== id;
}

/** Makes the reader of connection `id`'s "net-data" payloads. */
export function dataEventReader(id: string): (payloadText: string) => DataEventBytes {
  const head = `{"id":${JSON.stringify(id)},"bytes":[`;
  return (text) => {
    if (text.startsWith(head)) {
      const bytes = scanByteList(text, head.length);
      return bytes === null ? parsedPayload(id, text) : { kind: 'bytes', bytes };
    }
    return isOtherConnection(id, text) ? OTHER : parsedPayload(id, text);
  };
}
