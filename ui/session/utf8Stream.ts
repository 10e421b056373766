/**
 * UTF-8 decoding that never rejects: the game's text is UTF-8, but old areas still hold stray Latin-1
 * bytes, so every byte that does not begin a well-formed sequence shows as the Latin-1 character of the
 * same value instead of a replacement mark.
 */

/** Decoded text and the number of bytes at the end of the input that still wait for the rest of a sequence. */
export interface DecodedBytes {
  readonly text: string;
  readonly rest: number;
}

// The WHATWG decoder accepts exactly the well-formed sequences of RFC 3629 (no overlongs, no surrogates,
// nothing above U+10FFFF), so valid input — nearly all input — is decoded natively; only input with a
// fault takes the byte-by-byte path below. A leading byte-order mark is text like any other.
const strictUtf8 = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true });

/** Length of the sequence a lead byte begins; 0 when the byte cannot begin a multi-byte sequence. */
function sequenceLength(lead: number): number {
  if (lead >= 0xc2 && lead <= 0xdf) return 2;
  if (lead >= 0xe0 && lead <= 0xef) return 3;
  if (lead >= 0xf0 && lead <= 0xf4) return 4;
  return 0;
}

/** Whether `byte` may follow `lead` as the second byte of a well-formed sequence. */
function validSecond(lead: number, byte: number): boolean {
  switch (lead) {
    case 0xe0:
      return byte >= 0xa0 && byte <= 0xbf;
    case 0xed:
      return byte >= 0x80 && byte <= 0x9f;
    case 0xf0:
      return byte >= 0x90 && byte <= 0xbf;
    case 0xf4:
      return byte >= 0x80 && byte <= 0x8f;
    default:
      return byte >= 0x80 && byte <= 0xbf;
  }
}

/**
 * How many bytes of a well-formed sequence start at `at` and are present before `end` without a fault:
 * the full length when the sequence is complete, less when it is cut off by `end`, 0 when it is broken.
 */
function wellFormedPrefix(bytes: Uint8Array, at: number, end: number): { length: number; complete: boolean } {
  const length = sequenceLength(bytes[at]);
  if (length === 0) return { length: 0, complete: false };
  let k = 1;
  for (; k < length && at + k < end; k += 1) {
    const byte = bytes[at + k];
    const fits = k === 1 ? validSecond(bytes[at], byte) : byte >= 0x80 && byte <= 0xbf;
    if (!fits) return { length: 0, complete: false };
  }
  return { length: k, complete: k === length };
}

/** Where the input stops being decodable now: before a sequence cut off by the end, else the end. */
function decodableEnd(bytes: Uint8Array): number {
  const end = bytes.length;
  for (let at = end - 1; at >= 0 && at >= end - 3; at -= 1) {
    const byte = bytes[at];
    if (byte >= 0x80 && byte <= 0xbf) continue;
    const prefix = wellFormedPrefix(bytes, at, end);
    return prefix.length > 0 && !prefix.complete ? at : end;
  }
  return end;
}

const CHUNK = 8192;

/** The byte-by-byte decoding for input that holds at least one fault. */
function decodeLenient(bytes: Uint8Array): string {
  const units = new Uint16Array(bytes.length);
  let count = 0;
  let at = 0;
  while (at < bytes.length) {
    const lead = bytes[at];
    if (lead < 0x80) {
      units[count++] = lead;
      at += 1;
      continue;
    }
    const prefix = wellFormedPrefix(bytes, at, bytes.length);
    if (!prefix.complete) {
      // Decoding resumes at the very next byte, which may itself become a Latin-1 character.
      units[count++] = lead;
      at += 1;
      continue;
    }
    let point = lead & (0xff >> (prefix.length + 1));
    for (let k = 1; k < prefix.length; k += 1) point = (point << 6) | (bytes[at + k] & 0x3f);
    if (point >= 0x10000) {
      point -= 0x10000;
      units[count++] = 0xd800 | (point >> 10);
      units[count++] = 0xdc00 | (point & 0x3ff);
    } else {
      units[count++] = point;
    }
    at += prefix.length;
  }
  let text = '';
  for (let from = 0; from < count; from += CHUNK) {
    text += String.fromCharCode(...units.subarray(from, Math.min(count, from + CHUNK)));
  }
  return text;
}

/**
 * Decodes UTF-8 in which every byte that does not begin a well-formed sequence stands for its Latin-1
 * character. In streaming mode a sequence cut off by the end of the input, valid so far, is left undecoded
 * and counted in `rest` so the caller can put it in front of the next bytes; otherwise each of its bytes
 * becomes a Latin-1 character.
 */
export function decodeUtf8(bytes: Uint8Array, streaming = false): DecodedBytes {
  const end = streaming ? decodableEnd(bytes) : bytes.length;
  const body = end === bytes.length ? bytes : bytes.subarray(0, end);
  if (body.length === 0) return { text: '', rest: bytes.length - end };
  let text: string;
  try {
    text = strictUtf8.decode(body);
  } catch {
    text = decodeLenient(body);
  }
  return { text, rest: bytes.length - end };
}
