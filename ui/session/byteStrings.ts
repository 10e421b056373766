/**
 * Text as the game's byte-oriented engine handles it. Outgoing telnet text is Latin-1, one byte per
 * character; the engine interface sends raw C strings as "byte strings", texts whose characters 0-255 stand
 * for bytes that are really UTF-8, and these helpers turn them back into the text they mean.
 */
import { decodeUtf8 } from './utf8Stream';
import { isJsonRecord } from '../common/jsonShape';

const QUESTION_MARK = 63;

/**
 * One byte per UTF-16 code unit: the unit itself below 256, else "?" (so a character outside the Basic
 * Multilingual Plane becomes two "?"). The only encoder for telnet output.
 */
export function latin1Bytes(text: string): Uint8Array {
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i += 1) {
    const unit = text.charCodeAt(i);
    bytes[i] = unit < 256 ? unit : QUESTION_MARK;
  }
  return bytes;
}

/**
 * Decodes a byte string: runs of characters up to U+00FF are taken as UTF-8 bytes (with the Latin-1
 * fallback of `decodeUtf8`); a character above U+00FF ends the run and is kept as it is.
 */
export function decodeByteString(text: string): string {
  let result = '';
  let runStart = 0;
  let runHasHighBytes = false;
  const endRun = (end: number) => {
    const run = text.slice(runStart, end);
    result += runHasHighBytes ? decodeUtf8(latin1Bytes(run)).text : run;
  };
  for (let i = 0; i < text.length; i += 1) {
    const unit = text.charCodeAt(i);
    if (unit < 0x80) continue;
    if (unit < 0x100) {
      runHasHighBytes = true;
      continue;
    }
    endRun(i);
    result += text[i];
    runStart = i + 1;
    runHasHighBytes = false;
  }
  endRun(text.length);
  return result;
}

/** Sets an own entry, so that a key such as "__proto__" is written as the entry it names. */
function setEntry(container: object, key: string | number, value: unknown): void {
  Object.defineProperty(container, key, { value, writable: true, enumerable: true, configurable: true });
}

/**
 * A copy of a value with every text mapped by `text`, through lists and the values (not the keys) of
 * records. It walks with a list of its own rather than by recursion, so that however deeply the game
 * nests its data, decoding it cannot run out of stack.
 */
function mapTexts(value: unknown, text: (value: string) => string): unknown {
  // Containers already copied whose entries are still the originals.
  const pending: (unknown[] | Record<string, unknown>)[] = [];
  const copy = (entry: unknown): unknown => {
    if (typeof entry === 'string') return text(entry);
    if (Array.isArray(entry)) {
      const list = entry.slice();
      pending.push(list);
      return list;
    }
    if (isJsonRecord(entry)) {
      const record: Record<string, unknown> = {};
      for (const [key, item] of Object.entries(entry)) setEntry(record, key, item);
      pending.push(record);
      return record;
    }
    return entry;
  };
  const root = copy(value);
  for (let container = pending.pop(); container !== undefined; container = pending.pop()) {
    if (Array.isArray(container)) {
      for (let i = 0; i < container.length; i += 1) container[i] = copy(container[i]);
    } else {
      for (const key of Object.keys(container)) setEntry(container, key, copy(container[key]));
    }
  }
  return root;
}

/**
 * Decodes every text inside a value with `decodeByteString`: through lists and through the values (not the
 * keys) of records. Other values come back unchanged.
 */
export function decodeByteStrings(value: unknown): unknown {
  return mapTexts(value, decodeByteString);
}

const deepCopy = (value: unknown): unknown => mapTexts(value, (text) => text);

const BYTE_STRING = 'c-byte-string';

/** The container and key that a path part names, or undefined when the part does not address an entry. */
function entryKey(container: unknown, part: string): string | number | undefined {
  if (Array.isArray(container)) {
    if (!/^\d+$/.test(part)) return undefined;
    const index = Number(part);
    return index < container.length ? index : undefined;
  }
  if (isJsonRecord(container)) return Object.hasOwn(container, part) ? part : undefined;
  return undefined;
}

function decodePath(root: unknown, path: string): void {
  const parts = path.split('.');
  let container = root;
  for (let p = 0; p < parts.length - 1; p += 1) {
    const key = entryKey(container, parts[p]);
    if (key === undefined) return;
    container = (container as Record<string | number, unknown>)[key];
  }
  const key = entryKey(container, parts[parts.length - 1]);
  if (key === undefined) return;
  const target = (container as Record<string | number, unknown>)[key];
  if (typeof target !== 'string') return;
  setEntry(container as object, key, decodeByteString(target));
}

/**
 * Decodes the texts that `encodings` (a record from dotted path to encoding) marks "c-byte-string". Path
 * parts index lists by number and records by key; a path that does not lead to a text is skipped. Works on
 * a deep copy, so the caller's value stays as it was; when the value is not a record or list, or the
 * encodings are not a record, the value itself comes back undecoded.
 */
export function decodeFieldEncodings(value: unknown, encodings: unknown): unknown {
  if (!(isJsonRecord(value) || Array.isArray(value)) || !isJsonRecord(encodings)) return value;
  const copy = deepCopy(value);
  for (const [path, encoding] of Object.entries(encodings)) {
    if (encoding === BYTE_STRING) decodePath(copy, path);
  }
  return copy;
}
